#pragma once
// A punch: the value swings out by `amount` and back, `vibrations` times, each swing smaller
// than the last, and ends exactly where it started. Elasticity (0..1) is how far a swing goes
// past the start on the way back: 0 only ever moves towards `amount`, 1 swings as far back.

#include <glm/glm.hpp>

#include "platform/tween/ValueTween.h"

namespace bh {

class PunchTween final : public Tween {
public:
    PunchTween(TweenGetter<glm::vec3> get, TweenSetter<glm::vec3> set, const glm::vec3& amount, float duration,
               int vibrations, float elasticity);

protected:
    void begin() override;
    void render(const TweenPoint& point) override;

private:
    TweenGetter<glm::vec3> get_;
    TweenSetter<glm::vec3> set_;
    glm::vec3 amount_;
    int vibrations_;
    float elasticity_;
    glm::vec3 start_{0.0f};
};

}  // namespace bh
