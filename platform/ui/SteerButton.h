#pragma once
// A steer-left or steer-right button: held, it steers that way (the buttons' steering source).

#include "platform/ui/HoldControl.h"

namespace bh {

template <class C>
class ComponentType;

enum class SteerSide { Left, Right };

class SteerButton : public HoldControl {
public:
    static void describe(ComponentType<SteerButton>& t);

    SteerSide side() const { return side_; }
    void setSide(SteerSide side) { side_ = side; }

protected:
    // Also drawn pressed while the keys or a pad steer its way.
    bool looksPressed() const override;
    void publish(DrivingControls& controls, bool held) override;

private:
    SteerSide side_ = SteerSide::Left;
};

}  // namespace bh
