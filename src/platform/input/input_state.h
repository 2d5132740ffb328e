// The touch-input layer: virtual keys with "held" and "pressed this frame", a movement stick
// (two axes in -1..1), a look delta (degrees this frame) and the fire/ascend/descend controls.
// Fed by on-screen controls, by keyboard and mouse in a window, and by headless scripts; a key is
// held while any source holds it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/math.h"

namespace deepreef {

enum class VirtualKey : std::uint8_t {
    Pause,         // P
    NextView,      // L
    SwitchCamera,  // V
    Fire,
    Ascend,
    Descend,
    Count
};

enum class InputSourceKind : std::uint8_t { Keyboard, Touch, Script, Count };

// "P", "L", "V", "fire", "ascend", "descend".
std::optional<VirtualKey> ParseVirtualKey(std::string_view name);
std::string_view VirtualKeyName(VirtualKey key);

class InputState {
public:
    void SetHeld(VirtualKey key, InputSourceKind source, bool held);
    // Starts a frame: keys that went down since the last frame (even if already released) read
    // as pressed this frame; the look delta collected since then becomes this frame's.
    void BeginFrame();

    bool held(VirtualKey key) const { return heldNow_[Index(key)]; }
    bool pressedThisFrame(VirtualKey key) const { return pressed_[Index(key)]; }

    void SetStick(InputSourceKind source, vec2 axes);
    vec2 stick() const;
    void AddLook(vec2 degrees) { lookPending_ += degrees; }
    vec2 look() const { return look_; }
    void Clear();

private:
    static std::size_t Index(VirtualKey key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(VirtualKey::Count);
    static constexpr std::size_t kSources = static_cast<std::size_t>(InputSourceKind::Count);

    std::array<std::array<bool, kSources>, kKeys> bySource_{};
    std::array<bool, kKeys> wentDown_{};
    std::array<bool, kKeys> heldNow_{};
    std::array<bool, kKeys> pressed_{};
    std::array<vec2, kSources> sticks_{};
    vec2 lookPending_{0};
    vec2 look_{0};
};

// Game-code access to the running runtime's input.
struct Input {
    static bool GetKey(VirtualKey key);
    static bool GetKeyDown(VirtualKey key);
    static vec2 Stick();
    static vec2 Look();
};

}  // namespace deepreef
