#pragma once
// A tween of one value, read through a getter and written through a setter on every update:
// the generic path that transforms, anchored UI positions and alphas all go through.

#include <concepts>
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Color.h"
#include "platform/tween/Tween.h"

namespace bh {

// The value types a tween can drive; quaternions turn along the shortest arc (slerp).
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                    std::same_as<T, glm::quat> || std::same_as<T, Color>;

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

template <Tweenable T>
class ValueTween final : public Tween {
public:
    // Without `from`, the getter is read when the tween starts (after its delay).
    ValueTween(TweenGetter<T> get, TweenSetter<T> set, std::optional<T> from, const T& to, float duration);

protected:
    void begin() override;
    void render(const TweenPoint& point) override;

private:
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    bool fromGiven_;
    T from_;
    T to_;
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<glm::quat>;
extern template class ValueTween<Color>;

}  // namespace bh
