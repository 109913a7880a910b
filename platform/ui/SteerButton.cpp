/*
 * Supplies the steering side, its text form for loading, and the lit state of a hold-to-steer
 * button. Input goes out through publish into the DrivingControls, while looksPressed reads
 * shownSteer back from them, so the button can light without a finger on it.
 */
#include "platform/ui/SteerButton.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace bh {

namespace {
constexpr float kShownFrom = 0.05f;  // the keys' share of lock from which a steer button lights
}  // namespace

// Must stay ahead of describe: a specialization has to be declared before the first use that would
// instantiate the template.
template <>
struct FieldCodec<SteerSide> {
    static const char* typeName() { return "steer side"; }
    static std::string read(const nlohmann::json& j, SteerSide& out, LoadContext&) {
        static const EnumNames<SteerSide, 2> names{{{"Left", SteerSide::Left}, {"Right", SteerSide::Right}}};
        return readEnumName(j, out, names);
    }
};

void SteerButton::describe(ComponentType<SteerButton>& t) {
    t.field("interactable", &SteerButton::interactable_)
        .field("targetGraphic", &SteerButton::targetGraphic_)
        .field("normalColor", &SteerButton::normalColor_)
        .field("pressedColor", &SteerButton::pressedColor_)
        .field("disabledColor", &SteerButton::disabledColor_)
        .field("side", &SteerButton::side_)
        .op("setInteractable", &SteerButton::setInteractable);
}

bool SteerButton::looksPressed() const {
    if (isPressed()) return true;
    const auto* controls = runtime().services().find<DrivingControls>();
    if (!controls) return false;
    // Negative is left, and the threshold itself does not count: -0.2 lights only the left button,
    // 0.05 lights neither.
    return side_ == SteerSide::Left ? controls->shownSteer < -kShownFrom : controls->shownSteer > kShownFrom;
}

// The conditional yields the chosen member itself, so one assignment writes that side and leaves
// the other untouched.
void SteerButton::publish(DrivingControls& controls, bool held) {
    (side_ == SteerSide::Left ? controls.steerLeft : controls.steerRight) = held;
}

}  // namespace bh
