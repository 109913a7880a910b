/*
 * Feeds the input state from SDL and makes it available as a service. Each frame drains SDL's
 * event queue, translates the events it knows into the engine's own keys, drawable pixels and
 * units of g, and injects them; a single update then takes them in, so they count in the same
 * frame. Without SDL nothing is polled, and update works only on events injected directly. The
 * runtime has to outlive this object, whose destructor still reaches for its services.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "platform/core/Runtime.h"

namespace bh {

namespace {

// Scancodes name physical key positions, so the driving keys keep their places on any keyboard
// layout. The ranges are mapped by offset (D is 3 after A), which needs the letters, digits 1 to 9
// and function keys of Key to run in SDL's order without gaps.
std::optional<Key> keyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL numbers 0 after 9, so it falls outside the range handled above.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

// Buttons without a case, such as the guide button and the stick clicks, give nullopt and are
// dropped by the caller.
std::optional<GamepadButton> buttonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

// Picks only the axis; the caller scales the value and turns the sign of the stick's y.
std::optional<GamepadAxis> axisFromSdl(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// Window points to drawable pixels (they differ on high-DPI screens).
glm::vec2 toPixels(Uint32 windowId, float x, float y, bool normalised) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // The event's window may be unknown or already gone; the current GL window then stands in, and
    // with neither the coordinates pass through unchanged.
    if (!w) w = SDL_GL_GetCurrentWindow();
    if (!w) return {x, y};
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &pw, &ph);
    // Finger positions arrive as 0..1 of the window, so they scale straight by the drawable size:
    // 0.5 of 1920 pixels is 960.
    if (normalised) return {x * static_cast<float>(pw), y * static_cast<float>(ph)};
    // A window 800 points wide with 1600 drawable pixels turns x = 100 into 200. The max avoids
    // dividing by zero for a window without size.
    return {x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
}

}  // namespace

InputSystem::InputSystem(Runtime& runtime, bool useSdl) : runtime_(runtime), useSdl_(useSdl) {
    runtime_.services().provide<Input>(input_);
    if (useSdl_) {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            // Only the first accelerometer is opened. If there is none, sensor_ stays unset and
            // the input state goes on deriving tilt from its horizontal axis.
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                sensor_ = SDL_SensorOpen(i);
                break;
            }
        }
    }
}

InputSystem::~InputSystem() {
    // The sensor has to be closed before its subsystem shuts down.
    if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    if (useSdl_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    // Another input state may have been provided since; only our own registration is withdrawn, so
    // the newer one survives.
    if (runtime_.services().find<Input>() == &input_) runtime_.services().withdraw<Input>();
}

void InputSystem::beginFrame() {
    if (useSdl_) pollSdl();
    // Real time is used, so the axes go on ramping while the game is paused with a time scale of
    // 0.
    input_.update(runtime_.time().unscaledDeltaTime());
}

// Reads until SDL's queue is empty. An event taken here is gone from that queue, so types without
// a case below are dropped.
void InputSystem::pollSdl() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat while a key is held is not a new press.
                if (e.key.repeat) break;
                if (auto k = keyFromScancode(e.key.keysym.scancode)) input_.inject(KeyChange{*k, e.type == SDL_KEYDOWN});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches also arrive as mouse events; they are taken as fingers instead.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                const glm::vec2 p = toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
                if (e.type == SDL_MOUSEBUTTONDOWN) input_.inject(PointerDown{kMouseSource, p});
                else input_.inject(PointerUp{kMouseSource, p});
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const glm::vec2 p = toPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false);
                // A drag with the left button moves the mouse's touch; without it there is no
                // touch, and only the pointer position changes.
                if (e.motion.state & SDL_BUTTON_LMASK) input_.inject(PointerMove{kMouseSource, p});
                else input_.inject(MouseMove{p});
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Flipped (natural) scrolling reports the opposite sign; undoing it keeps positive
                // as away from the user. The precise value keeps fractions of a notch from smooth
                // wheels and touchpads.
                input_.inject(WheelScroll{e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const glm::vec2 p = toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
                const PointerSource src = static_cast<PointerSource>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) input_.inject(PointerDown{src, p});
                else if (e.type == SDL_FINGERMOTION) input_.inject(PointerMove{src, p});
                else input_.inject(PointerUp{src, p});
                break;
            }
            // SDL sends a controller's events only once it is open. The handle need not be kept:
            // here `which` is a device index, but on removal it is an instance id that finds the
            // controller again.
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The pad's last state would hold a trigger or a button down for good; a pad
                // plugged in again is opened by its own added event.
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
                padRemoved(input_);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (auto a = axisFromSdl(e.caxis.axis)) {
                    float v = static_cast<float>(e.caxis.value) / 32767.0f;
                    // SDL's stick y grows downwards; ours grows up, as the axes do.
                    if (*a == GamepadAxis::LeftY || *a == GamepadAxis::RightY) v = -v;
                    // The raw range is uneven: -32768 / 32767 is slightly below -1, so the clamp
                    // is needed. Triggers run from 0 to 32767 and come out as 0..1.
                    input_.inject(GamepadAxisChange{*a, std::clamp(v, -1.0f, 1.0f)});
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto b = buttonFromSdl(e.cbutton.button)) input_.inject(GamepadButtonChange{*b, e.type == SDL_CONTROLLERBUTTONDOWN});
                break;
            case SDL_SENSORUPDATE:
                // Readings from a sensor other than the accelerometer opened in the constructor
                // are ignored.
                if (sensor_ && e.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(sensor_))) {
                    // SDL reports m/s² with gravity included; the game counts in g.
                    const float g = SDL_STANDARD_GRAVITY;
                    // A sideways reading of about 4.9 m/s² becomes 0.5 g, which tilt() treats as
                    // full lock.
                    input_.inject(AccelerometerReading{{e.sensor.data[0] / g, e.sensor.data[1] / g, e.sensor.data[2] / g}});
                }
                break;
            default: break;
        }
    }
}

}  // namespace bh
