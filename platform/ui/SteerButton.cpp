/*
 * Binds the steer button's settings to content and passes the held state from HoldControl to the
 * left or right steering channel.
 */
#include "platform/ui/SteerButton.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace bh {

template <>
struct FieldCodec<SteerSide> {
    static const char* typeName() { return "steer side"; }
    static std::string read(const nlohmann::json& j, SteerSide& out, LoadContext&) {
        // These names are the spellings offered to content; the array size has to grow with the
        // list.
        static const EnumNames<SteerSide, 2> names{{{"Left", SteerSide::Left}, {"Right", SteerSide::Right}}};
        return readEnumName(j, out, names);
    }
};

// Lists the inherited Selectable fields next to its own side, as each control's describe must.
void SteerButton::describe(ComponentType<SteerButton>& t) {
    t.field("interactable", &SteerButton::interactable_)
        .field("targetGraphic", &SteerButton::targetGraphic_)
        .field("normalColor", &SteerButton::normalColor_)
        .field("pressedColor", &SteerButton::pressedColor_)
        .field("disabledColor", &SteerButton::disabledColor_)
        .field("side", &SteerButton::side_)
        .op("setInteractable", &SteerButton::setInteractable);
}

// Writes its own side and leaves the other alone, so with both buttons held both channels are set.
void SteerButton::publish(DrivingControls& controls, bool held) {
    (side_ == SteerSide::Left ? controls.steerLeft : controls.steerRight) = held;
}

}  // namespace bh
