/*
 * Translates SDL events into DesktopControls calls. PollInput empties the queue without blocking,
 * while WaitForForeground blocks on it during the background; both pass events through Handle,
 * which changes the background state that the wait checks. Handle reads the window's sizes afresh
 * for each event, so positions follow a resize. The held orientation is stored, since size events
 * do not carry it.
 */
#include "platform/app/event_pump.h"

#include <optional>

#include <SDL.h>

#include "platform/app/gl_window.h"

namespace deepreef {
namespace {

// Keycodes follow the keyboard layout, so the letters count and not their places on the board.
// Other keys give nothing and Handle drops them.
std::optional<DesktopKey> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
        case SDLK_UP:
            return DesktopKey::Up;
        case SDLK_s:
        case SDLK_DOWN:
            return DesktopKey::Down;
        case SDLK_a:
        case SDLK_LEFT:
            return DesktopKey::Left;
        case SDLK_d:
        case SDLK_RIGHT:
            return DesktopKey::Right;
        case SDLK_SPACE:
            return DesktopKey::Ascend;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return DesktopKey::Descend;
        case SDLK_p:
            return DesktopKey::Pause;
        case SDLK_l:
            return DesktopKey::NextView;
        case SDLK_v:
            return DesktopKey::SwitchCamera;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return DesktopKey::Back;
        default:
            return std::nullopt;
    }
}

// Fingers get small numbers while they are down, so pointer ids stay small.
int FingerSlot(SDL_FingerID id) {
    // The unsigned cast keeps the remainder within 0 to 63 even for a negative id; id 130 gives 2.
    return static_cast<int>(static_cast<std::uint64_t>(id) % 64);
}

}  // namespace

void EventPump::Handle(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    // At least 1, as a closed window reports 0 and the window size is a divisor below.
    const glm::ivec2 window = glm::max(window_->windowSize(), glm::ivec2(1));
    const glm::ivec2 drawable = glm::max(window_->drawableSize(), glm::ivec2(1));
    // With an 800 by 600 window on a 1600 by 1200 framebuffer the factor is 2, and a click at
    // (100, 50) becomes (200, 100).
    const vec2 toPixels = vec2(drawable) / vec2(window);
    switch (e.type) {
        case SDL_QUIT:
            controls_.CloseWindow();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            controls_.EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            controls_.EnterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                controls_.EnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                controls_.EnterForeground();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                controls_.Resize(drawable.x, drawable.y, held_);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Without this, holding Back down would ask the advert again with each repeat.
            if (e.key.repeat == 0) {
                if (const std::optional<DesktopKey> key = KeyOf(e.key.keysym.sym))
                    controls_.Key(*key, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are skipped, since the finger events
            // already deliver them.
            if (e.button.which != SDL_TOUCH_MOUSEID &&
                (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)) {
                controls_.Mouse(
                    e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                    e.type == SDL_MOUSEBUTTONDOWN, vec2(e.button.x, e.button.y) * toPixels);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                controls_.MouseMove(vec2(e.motion.x, e.motion.y) * toPixels,
                                    vec2(e.motion.xrel, e.motion.yrel) * toPixels);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // SDL gives finger positions as 0 to 1 of the window, so they scale by the framebuffer
            // size itself: 0.5 of 1600 is 800.
            controls_.Touch(FingerSlot(e.tfinger.fingerId), phase,
                            vec2(e.tfinger.x, e.tfinger.y) * vec2(drawable));
            break;
        }
        default:
            break;
    }
}

void EventPump::SetHeldOrientation(ScreenOrientation held) {
    held_ = held;
    const glm::ivec2 drawable = window_->drawableSize();
    // A closed window has size 0, which Resize ignores; held_ still serves the next size event.
    controls_.Resize(drawable.x, drawable.y, held_);
}

void EventPump::PollInput(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) Handle(&e);
}

void EventPump::WaitForForeground(Runtime& runtime) {
    SDL_Event e;
    // The conditions are tested before each wait, so the event that brings the app back or asks to
    // quit ends the loop without another sleep. A failed wait ends it too.
    while (controls_.inBackground() && !runtime.quitRequested() && SDL_WaitEvent(&e) != 0)
        Handle(&e);
}

}  // namespace deepreef
