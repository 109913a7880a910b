/*
 * Binds the pedal's settings to content and turns the held state that HoldControl reports into 1
 * or 0 on the throttle or brake channel.
 */
#include "platform/ui/Pedal.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Graphic.h"

namespace bh {

template <>
struct FieldCodec<PedalKind> {
    static const char* typeName() { return "pedal kind"; }
    static std::string read(const nlohmann::json& j, PedalKind& out, LoadContext&) {
        static const EnumNames<PedalKind, 2> names{{{"Throttle", PedalKind::Throttle}, {"Brake", PedalKind::Brake}}};
        return readEnumName(j, out, names);
    }
};

// The fields inherited from Selectable are listed here too, because each control's describe has to
// name them itself.
void Pedal::describe(ComponentType<Pedal>& t) {
    t.field("interactable", &Pedal::interactable_)
        .field("targetGraphic", &Pedal::targetGraphic_)
        .field("normalColor", &Pedal::normalColor_)
        .field("pressedColor", &Pedal::pressedColor_)
        .field("disabledColor", &Pedal::disabledColor_)
        .field("kind", &Pedal::kind_)
        .op("setInteractable", &Pedal::setInteractable);
}

// Runs from HoldControl::sync when the held state changes, and leaves the other pedal's channel
// untouched.
void Pedal::publish(DrivingControls& controls, bool held) {
    (kind_ == PedalKind::Throttle ? controls.throttle : controls.brake) = held ? 1.0f : 0.0f;
}

}  // namespace bh
