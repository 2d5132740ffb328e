#include "platform/app/gl_window.h"

#include <SDL.h>

#include "platform/log/log.h"

#include "platform/render/driver_allocations.h"

namespace deepreef {

struct GlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

GlWindow::GlWindow() : impl_(std::make_unique<Impl>()) {}
GlWindow::~GlWindow() {
    Close();
}

bool GlWindow::isOpen() const {
    return impl_->window != nullptr;
}

bool GlWindow::Open(const WindowOptions& options) {
    Close();
    const DriverAllocationsIgnored driverLoading;
    // Touches go to the game as touches; they must not also arrive as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: cannot start the video system: ") + SDL_GetError());
        return false;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (impl_->window == nullptr) {
        Log::Error(std::string("window: cannot open a window with an OpenGL ES 3.0 context: ") +
                   SDL_GetError());
        Close();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (impl_->context == nullptr) {
        Log::Error(std::string("window: cannot create an OpenGL ES 3.0 context: ") +
                   SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    int r = 0, g = 0, b = 0, a = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    if (r != 8 || g != 8 || b != 8 || a != 8) {
        Log::Warning("window: the driver gave a " + std::to_string(r) + "/" + std::to_string(g) +
                     "/" + std::to_string(b) + "/" + std::to_string(a) +
                     " colour buffer instead of 8-bit RGBA");
    }
    // Where the driver refuses vsync, or its swaps do not wait, the frame pacer keeps the pace.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

void GlWindow::Close() {
    if (impl_->context != nullptr) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
    // The video system stays up for the rest of the process: quitting it unloads the GL driver,
    // which then leaves behind allocations it only frees while loaded (the leak checker reports
    // them), and a later window would load it all again.
    *impl_ = Impl{};
}

glm::ivec2 GlWindow::drawableSize() const {
    glm::ivec2 size(0);
    if (impl_->window != nullptr) SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::windowSize() const {
    glm::ivec2 size(0);
    if (impl_->window != nullptr) SDL_GetWindowSize(impl_->window, &size.x, &size.y);
    return size;
}

float GlWindow::displayRate() const {
    SDL_DisplayMode mode{};
    if (impl_->window == nullptr || SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
    return static_cast<float>(mode.refresh_rate);
}

void GlWindow::Swap() {
    if (impl_->window != nullptr) SDL_GL_SwapWindow(impl_->window);
}

}  // namespace deepreef
