/*
 * Gathers input from keyboard, touch and script and hands it to game code frame by frame. Sources
 * write through SetHeld, HoldByTouch, SetStick and AddLook; BeginFrame turns what has gathered
 * into key and look values that stay fixed for the frame, while the stick is read live. Pointer
 * events take their own way through PointerQueue, which also keeps captures and a replayed drag.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <string>

#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

// Indexed by VirtualKey, so the names must keep the enumerators' order: index 3 is both "fire" and
// VirtualKey::Fire.
constexpr std::array<std::string_view, static_cast<std::size_t>(VirtualKey::Count)> kKeyNames = {
    "P", "L", "V", "fire", "ascend", "descend", "back"};

}  // namespace

std::optional<VirtualKey> ParseVirtualKey(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<VirtualKey>(i);
    }
    return std::nullopt;
}

std::string_view VirtualKeyName(VirtualKey key) {
    return kKeyNames[static_cast<std::size_t>(key)];
}

void PointerQueue::Push(const PointerEvent& event) {
    // Only the newest event is compared, which keeps the order among pointers: moves of pointers
    // 1, 2, 1 stay three events. Coming before the capacity test, a merging move still fits a full
    // queue.
    if (count_ > 0) {
        PointerEvent& last = events_[count_ - 1];
        if (event.phase == PointerPhase::Move && last.phase == PointerPhase::Move &&
            last.id == event.id) {
            last.position = event.position;
            return;
        }
    }
    if (count_ == kMaxEvents) {
        Log::Warning("pointer event queue is full; an event of pointer " +
                     std::to_string(event.id) + " is dropped");
        return;
    }
    events_[count_++] = event;
}

PointerCapture* PointerQueue::FindCapture(int id) {
    for (PointerCapture& c : captures_) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

PointerCapture* PointerQueue::AddCapture(int id, Handle handler, vec2 position) {
    PointerCapture* slot = FindCapture(id);
    // Free slots carry id -1, so the same search finds one. Looking for `id` first keeps a pointer
    // from holding two slots.
    if (slot == nullptr) slot = FindCapture(-1);
    if (slot != nullptr) *slot = {id, handler, position};
    return slot;
}

void PointerQueue::ReleaseCapture(int id) {
    if (PointerCapture* c = FindCapture(id)) *c = {};
}

void PointerQueue::BeginDrag(int id, vec2 from, vec2 to, double now, double seconds) {
    if (drag_.id >= 0) Push({drag_.id, PointerPhase::Up, drag_.to});
    drag_ = {id, from, to, now, seconds};
    Push({id, PointerPhase::Down, from});
}

void PointerQueue::StepDrag(double now) {
    if (drag_.id < 0) return;
    // A drag of 0.5 seconds begun at 2.0 has t = 0.2 at 2.1 and is a fifth of the way along.
    // Without a duration t is 1 at once, which sends the last move and the up together.
    const double t = drag_.seconds > 0 ? (now - drag_.start) / drag_.seconds : 1.0;
    if (t <= 0) return;
    const vec2 at = glm::mix(drag_.from, drag_.to, static_cast<float>(std::min(t, 1.0)));
    Push({drag_.id, PointerPhase::Move, at});
    if (t >= 1.0 - 1e-9) {
        Push({drag_.id, PointerPhase::Up, drag_.to});
        drag_ = {};
    }
}

void InputState::SetHeld(VirtualKey key, InputSourceKind source, bool held) {
    auto& sources = bySource_[Index(key)];
    // A key goes down when its first source takes it; a second source joining is no new press.
    const bool wasHeld = std::any_of(sources.begin(), sources.end(), [](bool b) { return b; });
    sources[static_cast<std::size_t>(source)] = held;
    // Stays set when the key is released, so BeginFrame still sees a tap that began and ended
    // between two frames.
    if (held && !wasHeld) wentDown_[Index(key)] = true;
}

void InputState::HoldByTouch(VirtualKey key, bool held) {
    int& holds = touchHolds_[Index(key)];
    // Two on-screen keys count 2, and the first release leaves 1, still held. Stopping at 0 keeps
    // an unmatched release from swallowing the next press.
    holds = std::max(0, holds + (held ? 1 : -1));
    SetHeld(key, InputSourceKind::Touch, holds > 0);
}

void InputState::BeginFrame() {
    for (std::size_t k = 0; k < kKeys; ++k) {
        const bool any =
            std::any_of(bySource_[k].begin(), bySource_[k].end(), [](bool b) { return b; });
        // A tap shorter than a frame still counts as held for the frame that sees it.
        pressed_[k] = wentDown_[k];
        heldNow_[k] = any || wentDown_[k];
        wentDown_[k] = false;
    }
    look_ = lookPending_;
    lookPending_ = vec2(0);
}

void InputState::SetStick(InputSourceKind source, vec2 axes) {
    sticks_[static_cast<std::size_t>(source)] = glm::clamp(axes, vec2(-1), vec2(1));
}

vec2 InputState::stick() const {
    vec2 sum(0);
    for (const vec2& s : sticks_) sum += s;
    // Sources add up per axis: 1 and 0.5 give 1, while 1 and -1 cancel out.
    return glm::clamp(sum, vec2(-1), vec2(1));
}

void InputState::Clear() {
    *this = InputState();
}

bool Input::GetKey(VirtualKey key) {
    return Current<InputState>().held(key);
}
bool Input::GetKeyDown(VirtualKey key) {
    return Current<InputState>().pressedThisFrame(key);
}
vec2 Input::Stick() {
    return Current<InputState>().stick();
}
vec2 Input::Look() {
    return Current<InputState>().look();
}

}  // namespace deepreef
