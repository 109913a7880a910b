/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and handle rects.
 * Presses and drags become a 0..1 position along the slider's canvas rect, which is mapped to a
 * value and goes through set(). That method constrains, stores, redraws and then notifies, and the
 * changes to the range or to whole numbers pass through it as well. Loading and
 * setValueWithoutNotify leave the event out.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace bh {

template <>
struct FieldCodec<SliderDirection> {
    static const char* typeName() { return "slider direction"; }
    static std::string read(const nlohmann::json& j, SliderDirection& out, LoadContext&) {
        using D = SliderDirection;
        static const EnumNames<D, 4> names{{{"LeftToRight", D::LeftToRight},
                                            {"RightToLeft", D::RightToLeft},
                                            {"BottomToTop", D::BottomToTop},
                                            {"TopToBottom", D::TopToBottom}}};
        return readEnumName(j, out, names);
    }
};

// Loading writes these members without the setters, so onCreate has to constrain the value and
// place the rects afterwards.
void Slider::describe(ComponentType<Slider>& t) {
    t.field("interactable", &Slider::interactable_)
        .field("targetGraphic", &Slider::targetGraphic_)
        .field("normalColor", &Slider::normalColor_)
        .field("pressedColor", &Slider::pressedColor_)
        .field("disabledColor", &Slider::disabledColor_)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fillRect_)
        .field("handleRect", &Slider::handleRect_)
        .field("onValueChanged", &Slider::onValueChanged_)
        .op("setValue", &Slider::setValue)
        .op("setNormalizedValue", &Slider::setNormalizedValue)
        .op("setInteractable", &Slider::setInteractable);
}

void Slider::onCreate() {
    // The base call starts watching the target graphic; without it targetGraphic() would return
    // null and the tint would not show.
    Selectable::onCreate();
    // A value read from content may lie outside the range: bring it in without an event.
    value_ = constrain(value_);
    updateVisuals();
}

float Slider::constrain(float v) const {
    // The ends may be given in reverse, with minValue above maxValue, but std::clamp requires the
    // lower bound first.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float next = constrain(v);
    // Compared after constraining: in a range of 0..10, setting 12 on a slider already at 10
    // changes nothing and runs no event.
    const bool changed = next != value_;
    value_ = next;
    updateVisuals();
    // Comes last, so a listener that reads value() or the rects finds them up to date.
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

// The current value is constrained again and may change with an event: 0.2 becomes 0.5 when the
// minimum rises to 0.5. Even an unchanged value needs the redraw, because its share of the range
// is different.
void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

float Slider::normalizedValue() const {
    // A range without length would divide by zero; it counts as being at the minimum.
    if (maxValue_ == minValue_) return 0.0f;
    // Reversed ranges work because both differences change sign: from 10 to 0, a value of 2.5
    // gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    n = std::clamp(n, 0.0f, 1.0f);
    // In a range of 10..20, 0.25 gives 12.5, which setValue rounds to 13 for whole numbers.
    setValue(minValue_ + (maxValue_ - minValue_) * n);
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

// Runs on the press as well as on drags, so the value jumps to the finger at once.
void Slider::followPointer(const PointerEvent& e) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->canvasRect();
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const float length = horizontal ? r.width() : r.height();
    if (length <= 0.0f) return;
    // Both the position and the rect are in canvas units: x 150 on a rect from 100 to 300 gives
    // 0.25. A finger beyond the ends gives a number outside 0..1, which setNormalizedValue clamps.
    float n = horizontal ? (e.position.x - r.min.x) / length : (e.position.y - r.min.y) / length;
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (fillRect_) {
        glm::vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // The fill grows from the edge where minValue sits: at 0.25 it spans 0..0.25, or 0.75..1
        // when reversed.
        if (reversed) lo[axis] = 1.0f - n;
        else hi[axis] = n;
        fillRect_->setAnchors(lo, hi);
    }
    if (handleRect_) {
        glm::vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // Equal anchors make a point on this axis, so the handle's length along it comes from its
        // sizeDelta alone.
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handleRect_->setAnchors(lo, hi);
    }
}

}  // namespace bh
