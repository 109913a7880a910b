#pragma once
// The engine pieces the game runs on, chosen for this run: a window with GL, sound and real
// input, or their headless stand-ins that draw and play nothing.

#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace bh {
class Runtime;
class Window;
class RenderBackend;
class RenderSystem;
class AudioBackend;
class AudioSystem;
class InputSystem;
}  // namespace bh

namespace bh::app {

class Platform {
public:
    // Opens what this run uses and registers the input system, which must come first in the
    // frame. Without a display (and no screenshot asked for) it says so and runs headless.
    Platform(Runtime& runtime, const Options& options, std::ostream& out);
    // Registers sound and drawing, which come after every other system of the frame.
    void addOutputSystems();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    bool windowed() const { return window_ != nullptr; }
    InputSystem& input() { return *input_; }
    RenderSystem& render() { return *render_; }
    AudioSystem& audio() { return *audio_; }
    // The window was closed or the system asked the game to quit.
    bool quitRequested() const;

private:
    Runtime& runtime_;
    std::unique_ptr<Window> window_;
    bool renderAdded_ = false;  // the renderer runs every frame only with a window
    std::unique_ptr<RenderBackend> renderBackend_;
    std::unique_ptr<AudioBackend> audioBackend_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RenderSystem> render_;
};

}  // namespace bh::app
