#pragma once
// A value between minValue and maxValue, set by pressing and dragging along the slider's rect.
// A fill rect and a handle rect, when given, are anchored to show the value.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace bh {

template <class C>
class ComponentType;

// Where minValue sits: LeftToRight has it at the left edge.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    static void describe(ComponentType<Slider>& t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);

    float value() const { return value_; }
    // Clamps (and rounds, for whole numbers); onValueChanged runs when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    Event<float>& onValueChanged() { return onValueChanged_; }

    RectTransform* fillRect() const { return fillRect_; }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_; }
    void setHandleRect(RectTransform* r);

    void onCreate() override;

protected:
    void pressStarted(const PointerEvent& e) override { followPointer(e); }
    void dragged(const PointerEvent& e) override { followPointer(e); }

private:
    float constrain(float v) const;
    void set(float v, bool notify);
    void followPointer(const PointerEvent& e);
    void updateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    RectTransform* fillRect_ = nullptr;
    RectTransform* handleRect_ = nullptr;
    Event<float> onValueChanged_;
};

}  // namespace bh
