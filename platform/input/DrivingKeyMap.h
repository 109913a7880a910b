#pragma once
// The desktop keys for driving. The README and the pause menu list them from `describe`, so the
// text never drifts from what the keys do.
//
//   Throttle      W, Up            Brake / reverse  S, Down
//   Steer left    A, Left          Steer right      D, Right
//   Handbrake     Space            Horn             H
//   Lights        L                Camera           C
//   Pause         Escape, P

#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace bh {

class Input;

enum class DriveAction { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Horn, Lights, Camera, Pause, Count };

class DrivingKeyMap {
public:
    DrivingKeyMap();

    const std::vector<Key>& keys(DriveAction action) const { return keys_[static_cast<std::size_t>(action)]; }
    void setKeys(DriveAction action, std::vector<Key> keys) { keys_[static_cast<std::size_t>(action)] = std::move(keys); }
    static const char* actionName(DriveAction action);

    // Held this frame (any of its keys, or its gamepad button).
    bool held(const Input& input, DriveAction action) const;
    // Pressed this frame.
    bool pressed(const Input& input, DriveAction action) const;

    // One line per action: "Throttle: W / Up".
    std::vector<std::string> describe() const;

private:
    std::vector<std::vector<Key>> keys_;
};

}  // namespace bh
