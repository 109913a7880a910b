/*
 * Picks an SDL video driver, opens a window and makes a GL context for it, undoing the earlier
 * steps when one fails. open() goes through driver hint, video start, GL attributes, window and
 * context in that order, as each relies on the one before. The destructor releases them in
 * reverse.
 */
#include "platform/render/Window.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>

namespace bh {

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
}

}  // namespace

bool Window::displayAvailable() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    const bool display = displayAvailable();
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER overrides both the display check and the offscreen
    // fallback, leaving the choice to SDL.
    if (!display && !options.allowOffscreen && !(forced && *forced)) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    // SDL reads this hint while starting video, so it has to be set first.
    if (!display && !(forced && *forced)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // GL attributes are global to SDL and take effect when the window and context are created; the
    // reset drops what an earlier window asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->gles_ = options.gles;
    // Asks SDL which driver it really started, since the offscreen one can also come from
    // SDL_VIDEODRIVER.
    w->offscreen_ = std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "offscreen") == 0;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // With no window_ the destructor skips this call, so video is released here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string(options.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // glGetString needs a current context, so this follows SDL_GL_MakeCurrent.
    w->description_ = glString(GL_VERSION) + ", " + glString(GL_RENDERER);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Pairs with the SDL_InitSubSystem in open(). SDL counts these calls, so video stays up while
    // another window is open.
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() {
    // Offscreen surfaces have nothing to show; finishing keeps frame timing honest there.
    if (offscreen_) glFinish();
    else SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

}  // namespace bh
