/*
 * Drives one value from a start to an end. begin settles the start value, then render turns the
 * playhead's progress into a blend and hands it to the setter. The blend overloads supply the
 * mixing for each type, and the instantiations at the end back the extern declarations in the
 * header.
 */
#include "platform/tween/ValueTween.h"

namespace bh {

namespace {

// Unclamped, so that back and elastic curves overshoot.
float blend(float a, float b, float p) { return a + (b - a) * p; }
glm::vec2 blend(const glm::vec2& a, const glm::vec2& b, float p) { return a + (b - a) * p; }
glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float p) { return a + (b - a) * p; }
glm::quat blend(const glm::quat& a, const glm::quat& b, float p) { return glm::slerp(a, b, p); }
Color blend(const Color& a, const Color& b, float p) {
    return {blend(a.r, b.r, p), blend(a.g, b.g, p), blend(a.b, b.b, p), blend(a.a, b.a, p)};
}

}  // namespace

// Without `from`, from_ holds a copy of `to` until begin replaces it; if the getter is empty as
// well, the tween rests on its target.
template <Tweenable T>
ValueTween<T>::ValueTween(TweenGetter<T> get, TweenSetter<T> set, std::optional<T> from, const T& to, float duration)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      fromGiven_(from.has_value()),
      from_(from.value_or(to)),
      to_(to) {}

template <Tweenable T>
void ValueTween<T>::begin() {
    if (!fromGiven_ && get_) from_ = get_();
}

template <Tweenable T>
void ValueTween<T>::render(const TweenPoint& point) {
    // Calling an empty std::function would throw. Progress may pass 1: from 2 to 10 at 1.1, the
    // blend writes 10.8.
    if (!set_) return;
    // The ends are written as given, so that a finished tween sits exactly on its target.
    if (point.progress == 0.0f) set_(from_);
    else if (point.progress == 1.0f) set_(to_);
    else set_(blend(from_, to_, point.progress));
}

template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::quat>;
template class ValueTween<Color>;

}  // namespace bh
