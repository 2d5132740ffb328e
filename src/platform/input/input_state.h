// The touch-input layer: virtual keys with "held" and "pressed this frame", a movement stick
// (two axes in -1..1), a look delta (degrees this frame) and the fire/ascend/descend controls.
// Fed by on-screen controls, by keyboard and mouse in a window, and by headless scripts; a key is
// held while any source holds it. Touch and mouse pointers reach the UI through a queue of
// pointer events that the UI's hit testing drains each frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/handles/handle.h"
#include "platform/math/math.h"

namespace deepreef {

enum class VirtualKey : int {  // int-sized so that content can name keys
    Pause,                     // P
    NextView,                  // L
    SwitchCamera,              // V
    Fire,
    Ascend,
    Descend,
    Back,  // the phone's back key (Escape on desktop)
    Count
};

enum class InputSourceKind : std::uint8_t { Keyboard, Touch, Script, Count };

// "P", "L", "V", "fire", "ascend", "descend", "back".
[[nodiscard]] std::optional<VirtualKey> ParseVirtualKey(std::string_view name);
[[nodiscard]] std::string_view VirtualKeyName(VirtualKey key);

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// One touch or mouse event in screen pixels (origin at the top-left corner, y down).
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    vec2 position{0};
};

// Which handler took a pointer that is down, and where the pointer was last seen.
struct PointerCapture {
    int id = -1;  // -1: a free slot
    Handle handler;
    vec2 lastPosition{0};
};

// The pointer events of one frame in order, the captures of the pointers that are down, and a
// straight drag replayed over time for scripts. Fixed capacity: nothing allocates per frame.
class PointerQueue {
public:
    static constexpr std::size_t kMaxEvents = 64;
    static constexpr std::size_t kMaxPointers = 10;

    // Queues an event. A move right after a move of the same pointer replaces it; when the queue
    // is full the event is dropped with a warning.
    void Push(const PointerEvent& event);
    std::span<const PointerEvent> events() const { return {events_.data(), count_}; }
    void ClearEvents() { count_ = 0; }

    [[nodiscard]] PointerCapture* FindCapture(int id);
    // A free capture slot for `id` (nullptr when kMaxPointers pointers are already held).
    PointerCapture* AddCapture(int id, Handle handler, vec2 position);
    void ReleaseCapture(int id);

    // Replays a drag of pointer `id` from `from` to `to` over `seconds` from time `now`: the
    // down at once, then a move each frame (StepDrag) and the up at `to` when the time is over.
    // A drag still running is ended first.
    void BeginDrag(int id, vec2 from, vec2 to, double now, double seconds);
    // Queues this frame's part of a replayed drag.
    void StepDrag(double now);

private:
    struct Drag {
        int id = -1;  // -1: no drag
        vec2 from{0};
        vec2 to{0};
        double start = 0;
        double seconds = 0;
    };

    std::array<PointerEvent, kMaxEvents> events_{};
    std::size_t count_ = 0;
    std::array<PointerCapture, kMaxPointers> captures_{};
    Drag drag_;
};

class InputState {
public:
    void SetHeld(VirtualKey key, InputSourceKind source, bool held);
    // On-screen keys: several may stand for the same key, which stays held while any of them is.
    // Each call with true must be matched by one with false.
    void HoldByTouch(VirtualKey key, bool held);
    // Starts a frame: keys that went down since the last frame (even if already released) read
    // as pressed this frame; the look delta collected since then becomes this frame's.
    void BeginFrame();

    bool held(VirtualKey key) const { return heldNow_[Index(key)]; }
    bool pressedThisFrame(VirtualKey key) const { return pressed_[Index(key)]; }

    void SetStick(InputSourceKind source, vec2 axes);
    vec2 stick() const;
    void AddLook(vec2 degrees) { lookPending_ += degrees; }
    vec2 look() const { return look_; }
    PointerQueue& pointers() { return pointers_; }
    void Clear();

private:
    static std::size_t Index(VirtualKey key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(VirtualKey::Count);
    static constexpr std::size_t kSources = static_cast<std::size_t>(InputSourceKind::Count);

    std::array<std::array<bool, kSources>, kKeys> bySource_{};
    std::array<int, kKeys> touchHolds_{};
    std::array<bool, kKeys> wentDown_{};
    std::array<bool, kKeys> heldNow_{};
    std::array<bool, kKeys> pressed_{};
    std::array<vec2, kSources> sticks_{};
    vec2 lookPending_{0};
    vec2 look_{0};
    PointerQueue pointers_;
};

// Game-code access to the current runtime's input.
struct Input {
    [[nodiscard]] static bool GetKey(VirtualKey key);
    [[nodiscard]] static bool GetKeyDown(VirtualKey key);
    static vec2 Stick();
    static vec2 Look();
};

}  // namespace deepreef
