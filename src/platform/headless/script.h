// Headless run scripts: a text file, one command a line, '#' starts a comment. The commands of
// the session itself:
// clang-format off
//     at T press PATH            use a control at once (fires a Button's bindings; unlike a touch
//                                it does not wait for the button to settle)
//     at T press-any             press one of the buttons a touch could use now, picked by the seed
//     at T slide PATH VALUE      set a Slider's value (fires its change bindings)
//     at T key K                 virtual key K pressed for one frame (P, L, V, fire, ascend,
//                                descend, back: the phone's back key; an advert takes it first)
//     at T hold K SECONDS        virtual key K held for SECONDS
//     at T stick X Y SECONDS     the movement stick held at X, Y (-1..1) for SECONDS
//     at T look DX DY            one look delta in degrees
//     at T place PATH X Y Z      set an object's world position
//     at T place PATH at OTHER   move an object onto another object's position
// clang-format on
// T is in seconds of game time. The modules offer further commands (touches, the device, the
// services), which the session collects into its table when it starts.
// PATH selects one object: "a/b/c" (a path from a scene root), "NAME" (unique among active
// objects), "tag:TAG" (the first active object with that tag), or "op:Type.Operation" /
// "op:Type.Operation=ARG" (the active control bound to that operation, with that argument).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/script_command.h"

namespace deepreef {

class SceneManager;
class SceneObject;

// The commands a script may use, by verb.
using ScriptCommandTable = std::map<std::string, ScriptCommandRule, std::less<>>;

// Parses a script; on a fault returns false with "script:LINE: what is wrong" in `error`.
[[nodiscard]] bool ParseScript(std::string_view text, const ScriptCommandTable& table,
                               std::vector<ScriptCommand>& commands, std::string& error);
// Parses one command without "at T" (harness use), for time `time`.
[[nodiscard]] bool ParseCommand(std::string_view text, const ScriptCommandTable& table, double time,
                                int line, ScriptCommand& command, std::string& error);

// Resolves a PATH among `scenes`' active objects; "" on success, else what is wrong.
[[nodiscard]] std::string SelectObject(const SceneManager& scenes, std::string_view path,
                                       SceneObject*& out);

}  // namespace deepreef
