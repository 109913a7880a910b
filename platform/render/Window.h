#pragma once
// The game's window with its GL context: OpenGL 3.3 core (or OpenGL ES 3.0, the mobile
// target), functions through libepoxy. On a machine without a display SDL may still give an
// offscreen EGL surface; the game only takes one when asked (tests and screenshot runs do).

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace bh {

struct WindowOptions {
    std::string title = "Backhaul";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    bool gles = false;            // ask for OpenGL ES 3.0 instead of GL 3.3 core
    bool allowOffscreen = false;  // with no display, render offscreen instead of failing
};

class Window {
public:
    // Null with `error` saying why (no display, no GL 3.3) when no window can be made.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    // True when an X11 or Wayland display is there to open a window on.
    static bool displayAvailable();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the GL surface in pixels (may differ from the window's on high-DPI screens).
    glm::ivec2 drawableSize() const;
    void swap();
    // Makes this window's GL context the current one (with several windows open).
    void makeCurrent();
    void setFullscreen(bool on);
    bool offscreen() const { return offscreen_; }
    bool gles() const { return gles_; }
    // "4.5 (Core Profile) Mesa …, llvmpipe …".
    const std::string& glDescription() const { return description_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool gles_ = false;
    std::string description_;
};

}  // namespace bh
