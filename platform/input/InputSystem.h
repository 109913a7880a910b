#pragma once
// Feeds the Input state at the start of every frame: SDL's events (keys, mouse, touches,
// gamepads, the accelerometer) when SDL's video is running, then whatever tests injected. It
// provides the Input to the runtime's services while it lives.
//
// The caller owns it and adds it to the runtime before the other systems.

#include <string>

#include "platform/core/FrameSystem.h"
#include "platform/input/Input.h"

namespace bh {

class Runtime;

class InputSystem : public FrameSystem {
public:
    // `useSdl` false: injected events only (headless runs and tests).
    InputSystem(Runtime& runtime, bool useSdl);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    Input& input() { return input_; }
    // The window's close button or the system asked the game to quit.
    bool quitRequested() const { return quit_; }

    void beginFrame() override;
    // A pad went away: its buttons and axes let go (a trigger held as it was unplugged would
    // stay pressed). A pad plugged in again is opened as it arrives.
    static void padRemoved(Input& input) { input.releaseGamepad(); }

private:
    void pollSdl();

    Runtime& runtime_;
    Input input_;
    bool useSdl_;
    bool quit_ = false;
    void* sensor_ = nullptr;
};

}  // namespace bh
