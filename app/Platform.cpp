/*
 * Picks a real or a null backend for drawing and for sound, then builds the input, audio and
 * render systems on top of them. The window decides the rest: without one, sound is not tried
 * either and input is told so. Construction registers input at once, while audio and rendering
 * wait for addOutputSystems(), so the caller can register its own systems in between. The runtime
 * is held by reference and must outlive this object.
 */
#include "app/Platform.h"

#include <ostream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/render/GlBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace bh::app {

Platform::Platform(Runtime& runtime, const Options& o, std::ostream& out) : runtime_(runtime) {
    bool wantWindow = !o.headless;
    const bool picture = o.screenshot.has_value() || o.gallery.has_value();
    // A run that takes pictures skips this check, because its window may open offscreen.
    if (wantWindow && !picture && !Window::displayAvailable()) {
        out << "No display was found, so the game runs headless.\n";
        wantWindow = false;
    }
    if (wantWindow) {
        WindowOptions wo;
        wo.fullscreen = o.fullscreen;
        wo.allowOffscreen = picture;
        wo.vsync = !o.fixedDelta;
        std::string error;
        window_ = Window::open(wo, error);
        if (window_) {
            renderBackend_ = GlBackend::create(window_->gles(), error);
            // A window without a GL backend is dropped, so from here on a non-null window_ also
            // means real drawing.
            if (!renderBackend_) window_.reset();
        }
        if (!window_) out << "The window could not be opened (" << error << "), so the game runs headless.\n";
    }
    if (!renderBackend_) renderBackend_ = std::make_unique<NullRenderBackend>();

    if (window_) {
        std::string error;
        audioBackend_ = MixerAudioBackend::open(error);
        if (!audioBackend_) out << "No sound: " << error << '\n';
    }
    if (!audioBackend_) audioBackend_ = std::make_unique<NullAudioBackend>();

    input_ = std::make_unique<InputSystem>(runtime, window_ != nullptr);
    audio_ = std::make_unique<AudioSystem>(runtime, *audioBackend_);
    render_ = std::make_unique<RenderSystem>(runtime, *renderBackend_, window_.get());
    runtime.services().provide<RenderSystem>(*render_);
    runtime.addSystem(*input_);
}

void Platform::addOutputSystems() {
    runtime_.addSystem(*audio_);
    // Without a window nothing is ever shown or captured: the frame is not gathered and the
    // interface not painted, which is most of a headless frame's cost.
    if (window_) {
        runtime_.addSystem(*render_);
        renderAdded_ = true;
    }
}

// Systems leave the runtime before the members holding them die. Members then go in reverse order
// of declaration: systems, backends, and the window last.
Platform::~Platform() {
    runtime_.removeSystem(*input_);
    runtime_.removeSystem(*audio_);
    if (renderAdded_) runtime_.removeSystem(*render_);
    runtime_.services().withdraw<RenderSystem>();
    runtime_.services().withdraw<AudioSystem>();
}

bool Platform::quitRequested() const { return input_->quitRequested(); }

}  // namespace bh::app
