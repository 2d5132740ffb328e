// The game's window with its OpenGL ES 3.0 context (SDL2). The context asks for exactly 8 bits
// per colour channel and alpha and a 24-bit depth buffer, so that read-back pixels are plain
// RGBA bytes on every driver. A hidden window serves screenshots; with SDL's offscreen video
// driver no display is needed at all.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace deepreef {

struct WindowOptions {
    std::string title = "Deep Reef";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class GlWindow {
public:
    GlWindow();
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window and makes its context current; false, with an error line saying why.
    [[nodiscard]] bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const;

    // Pixels of the framebuffer (what the renderer draws into) and of the window (what mouse
    // positions are in); they differ on high-density screens.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // The refresh rate of the display the window is on, in frames per second; 0 when the
    // driver does not say (SDL's offscreen driver).
    float displayRate() const;
    void Swap();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace deepreef
