#pragma once
// What the devices say this frame: touches (and the mouse as a finger), keys, named axes, the
// mouse wheel, a gamepad and the tilt of the device. Raw events queue up as they arrive and are
// taken in once at the start of each frame (update), so every component of a frame sees the same
// state. Tests inject events (or fix an axis) and step frames.
//
// Reached through the runtime's services: runtime().service<Input>().

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualAxis.h"

namespace bh {

class Input {
public:
    Input();

    // Queues a raw event; it counts from the next update.
    void inject(const InputEvent& event) { queue_.push_back(event); }
    // Takes in the queued events; `dt` is the frame's real seconds (axes smooth over it).
    void update(float dt);

    // Touches, in the order the fingers came down. Ended and cancelled ones are listed for the
    // frame they ended in, then dropped.
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    const Touch* findTouch(int fingerId) const;
    glm::vec2 mousePosition() const { return mouse_; }

    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    bool anyKeyDown() const;
    bool gamepadButton(GamepadButton b) const { return padHeld_[static_cast<std::size_t>(b)]; }
    bool gamepadButtonDown(GamepadButton b) const { return padDown_[static_cast<std::size_t>(b)]; }
    float gamepadAxis(GamepadAxis a) const { return padAxes_[static_cast<std::size_t>(a)]; }

    // A named axis, -1..1 (0 for a name that is not defined).
    float axis(std::string_view name) const;
    // The same without smoothing: -1, 0 or 1 from keys, the gamepad beyond its dead zone.
    float axisRaw(std::string_view name) const;
    // The axis without its keys: the gamepad beyond its dead zone, or the override while one is
    // set. The driving keys ramp their own steering; this is what steers at once.
    float axisAnalog(std::string_view name) const;
    // Fixes an axis to a value until cleared with nullopt (tests, the on-screen controls).
    void setAxisOverride(std::string_view name, std::optional<float> value);
    void defineAxis(const VirtualAxis& axis);
    const VirtualAxis* findAxis(std::string_view name) const;

    // Acceleration in g, as a phone in landscape reports it: tilting right makes x positive.
    // Without an accelerometer the keys of "Horizontal" tilt a pretend device.
    glm::vec3 acceleration() const;
    bool hasAccelerometer() const { return hasAccelerometer_; }
    // Steering from tilt, -1..1: half a g sideways is full lock.
    float tilt() const;

private:
    struct AxisState {
        VirtualAxis def;
        float value = 0.0f;
        float raw = 0.0f;
        float analog = 0.0f;
        std::optional<float> override;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    void apply(const InputEvent& e, std::vector<InputEvent>& deferred);
    int freeFingerId() const;
    Touch* touchFromSource(PointerSource source);
    float keyDirection(const VirtualAxis& a) const;
    float padValue(const VirtualAxis& a) const;

    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<PointerSource> sources_;  // parallel to touches_
    glm::vec2 mouse_{0.0f};
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<bool, kButtons> padHeld_{}, padDown_{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes_{};
    float wheel_ = 0.0f;
    glm::vec3 accel_{0.0f, 0.0f, -1.0f};
    bool hasAccelerometer_ = false;
    friend class InputSystem;  // a pad unplugged lets go of its buttons and axes
    void releaseGamepad();
    std::map<std::string, AxisState, std::less<>> axes_;
};

}  // namespace bh
