/*
 * Maps driving actions to keyboard keys and, for some actions, one fixed gamepad button. Queries
 * try the keys first and then the button, and hold no state of their own, so the answer is that of
 * the Input passed in. Keys can be replaced through setKeys, while the button table is fixed.
 */
#include "platform/input/DrivingKeyMap.h"

#include <optional>

#include "platform/input/Input.h"

namespace bh {

namespace {
std::optional<GamepadButton> padButton(DriveAction a) {
    switch (a) {
        case DriveAction::Handbrake: return GamepadButton::X;
        case DriveAction::Horn: return GamepadButton::B;
        case DriveAction::Lights: return GamepadButton::Y;
        case DriveAction::Camera: return GamepadButton::RightShoulder;
        case DriveAction::Pause: return GamepadButton::Start;
        // Throttle, brake and steering have no button here, so for them held and pressed answer
        // from the keys alone.
        default: return std::nullopt;
    }
}
}  // namespace

// One slot per action, indexed by the enum value; Count must stay last for the size to cover them
// all. The slots must exist before setKeys writes to them.
DrivingKeyMap::DrivingKeyMap() : keys_(static_cast<std::size_t>(DriveAction::Count)) {
    setKeys(DriveAction::Throttle, {Key::W, Key::Up});
    setKeys(DriveAction::Brake, {Key::S, Key::Down});
    setKeys(DriveAction::SteerLeft, {Key::A, Key::Left});
    setKeys(DriveAction::SteerRight, {Key::D, Key::Right});
    setKeys(DriveAction::Handbrake, {Key::Space});
    setKeys(DriveAction::Horn, {Key::H});
    setKeys(DriveAction::Lights, {Key::L});
    setKeys(DriveAction::Camera, {Key::C});
    setKeys(DriveAction::Pause, {Key::Escape, Key::P});
}

const char* DrivingKeyMap::actionName(DriveAction action) {
    switch (action) {
        case DriveAction::Throttle: return "Throttle";
        case DriveAction::Brake: return "Brake / reverse";
        case DriveAction::SteerLeft: return "Steer left";
        case DriveAction::SteerRight: return "Steer right";
        case DriveAction::Handbrake: return "Handbrake";
        case DriveAction::Horn: return "Horn";
        case DriveAction::Lights: return "Lights";
        case DriveAction::Camera: return "Camera";
        case DriveAction::Pause: return "Pause";
        // Listed instead of a default, so compilers that check enum switches can point out a new
        // action without a name.
        case DriveAction::Count: break;
    }
    return "?";
}

bool DrivingKeyMap::held(const Input& input, DriveAction action) const {
    for (Key k : keys(action))
        if (input.key(k)) return true;
    const auto b = padButton(action);
    // The optional is tested first, because an action without a button has nothing to dereference.
    return b && input.gamepadButton(*b);
}

bool DrivingKeyMap::pressed(const Input& input, DriveAction action) const {
    for (Key k : keys(action))
        if (input.keyDown(k)) return true;
    const auto b = padButton(action);
    return b && input.gamepadButtonDown(*b);
}

std::vector<std::string> DrivingKeyMap::describe() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        std::string line = std::string(actionName(static_cast<DriveAction>(i))) + ": ";
        // The separator goes before every key but the first, giving "Pause: " followed by the
        // names of Escape and P joined by " / ". An action with no keys keeps just its label, and
        // gamepad buttons are not listed.
        for (std::size_t k = 0; k < keys_[i].size(); ++k) line += (k ? " / " : "") + std::string(keyName(keys_[i][k]));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace bh
