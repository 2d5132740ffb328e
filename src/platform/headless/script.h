// Headless run scripts: a text file, one command a line, '#' starts a comment:
//     at T press PATH            use a control as a touch would (fires a Button's bindings)
//     at T slide PATH VALUE      set a Slider's value (fires its change bindings)
//     at T key K                 virtual key K pressed for one frame (P, L, V, fire, ascend,
//     descend) at T hold K SECONDS        virtual key K held for SECONDS at T stick X Y SECONDS the
//     movement stick held at X, Y (-1..1) for SECONDS at T look DX DY            one look delta in
//     degrees at T place PATH X Y Z      set an object's world position at T place PATH at OTHER
//     move an object onto another object's position
// T is in seconds of game time. Other modules add commands (RegisterScriptCommand).
// PATH selects one object: "a/b/c" (a path from a scene root), "NAME" (unique among active
// objects), "tag:TAG" (the first active object with that tag), or "op:Type.Operation" /
// "op:Type.Operation=ARG" (the active control bound to that operation, with that argument).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

class Runtime;
class SceneObject;
class HeadlessSession;

struct ScriptCommand {
    double time = 0;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ScriptCommandRule {
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    // Checks the arguments when the script is read ("" when fine).
    std::function<std::string(const std::vector<std::string>& args)> check;
    // Carries the command out in the frame's input phase ("" when fine, else what went wrong,
    // which stops the run).
    std::function<std::string(HeadlessSession& session, const ScriptCommand& command)> run;
};

void RegisterScriptCommand(std::string verb, ScriptCommandRule rule);
const ScriptCommandRule* FindScriptCommand(std::string_view verb);

// Parses a script; on a fault returns false with "script:LINE: what is wrong" in `error`.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, std::string& error);
// Parses one command without "at T" (harness use), for time `time`.
bool ParseCommand(std::string_view text, double time, int line, ScriptCommand& command,
                  std::string& error);

// Helpers for command checks.
bool ParseNumber(std::string_view text, double& value);
std::string NumberProblem(const std::vector<std::string>& args, std::size_t first,
                          std::size_t count);

// Resolves a PATH; "" on success, else what is wrong.
std::string SelectObject(Runtime& runtime, std::string_view path, SceneObject*& out);

}  // namespace deepreef
