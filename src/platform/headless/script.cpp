/*
 * Reads headless scripts into timed commands and finds the scene objects that selectors name.
 * ParseScript strips comments, checks the "at T" part of each line and gives the rest to
 * ParseCommand, which looks the word up in the command table and applies that command's rule.
 * Parsing runs nothing; it stops at the first bad line with a message carrying the line number.
 * SelectObject is separate: it searches the active scene objects, and returns an empty string on
 * success or the problem as text.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/scene/control_binding.h"
#include "platform/scene/scene_manager.h"
#include "platform/script/script_numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace deepreef {
namespace {

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool MatchesBinding(const std::vector<ControlBinding>& bindings, std::string_view type,
                    std::string_view op, bool hasArg, int arg) {
    // Without an argument in the selector, a binding matches whatever argument it carries.
    for (const ControlBinding& b : bindings) {
        if (b.component == type && b.operation == op && (!hasArg || b.argument == arg)) return true;
    }
    return false;
}

std::string SelectControl(const SceneManager& scenes, std::string_view selector,
                          SceneObject*& out) {
    // "Type.Operation" or "Type.Operation=ARG"
    const std::size_t dot = selector.find('.');
    // The first dot splits type from operation, and "=" is looked for only after it: "Shop.Buy=3"
    // gives type "Shop", operation "Buy" and argument 3.
    if (dot == std::string_view::npos)
        return "\"op:" + std::string(selector) + "\" must be op:Type.Operation";
    const std::string_view type = selector.substr(0, dot);
    std::string_view op = selector.substr(dot + 1);
    bool hasArg = false;
    int arg = 0;
    if (const std::size_t eq = op.find('='); eq != std::string_view::npos) {
        const std::string_view argText = op.substr(eq + 1);
        const auto [end, ec] =
            std::from_chars(argText.data(), argText.data() + argText.size(), arg);
        // from_chars stops at the first character it cannot use, so the end must be compared too:
        // "3x" would otherwise pass as 3. An empty argument fails through `ec`.
        if (ec != std::errc() || end != argText.data() + argText.size()) {
            return "\"" + std::string(argText) + "\" is not an integer argument";
        }
        hasArg = true;
        op = op.substr(0, eq);
    }
    out = nullptr;
    scenes.ForEachActive([&](SceneObject& o) {
        // The callback cannot end the walk, so later objects are passed over here. The first match
        // wins, and several controls with the same binding are not an error.
        if (out != nullptr) return;
        for (const auto& c : o.components()) {
            const auto* button = dynamic_cast<const Button*>(c.get());
            const auto* slider = dynamic_cast<const Slider*>(c.get());
            if ((button != nullptr && MatchesBinding(button->onClick, type, op, hasArg, arg)) ||
                (slider != nullptr &&
                 MatchesBinding(slider->onValueChanged, type, op, hasArg, arg))) {
                out = &o;
                return;
            }
        }
    });
    if (out == nullptr) return "no active control is bound to " + std::string(selector);
    return {};
}

}  // namespace

bool ParseCommand(std::string_view text, const ScriptCommandTable& table, double time, int line,
                  ScriptCommand& command, std::string& error) {
    std::vector<std::string> words = SplitWords(text);
    if (words.empty()) {
        error = "script:" + std::to_string(line) + ": empty command";
        return false;
    }
    const auto found = table.find(words[0]);
    if (found == table.end()) {
        error = "script:" + std::to_string(line) + ": unknown command \"" + words[0] + "\"";
        return false;
    }
    const ScriptCommandRule* rule = &found->second;
    // Filled before the arguments are checked, so after a false return `command` may hold a
    // refused command and must not be used.
    command = {time, line, words[0], {words.begin() + 1, words.end()}};
    // The count comes before the rule's own check, which may then index its arguments up to
    // minArgs freely.
    if (command.args.size() < rule->minArgs || command.args.size() > rule->maxArgs) {
        error = "script:" + std::to_string(line) + ": " + words[0] + " takes " +
                std::to_string(rule->minArgs) +
                (rule->maxArgs != rule->minArgs ? " to " + std::to_string(rule->maxArgs) : "") +
                " arguments, not " + std::to_string(command.args.size());
        return false;
    }
    if (rule->check) {
        if (std::string problem = rule->check(command.args); !problem.empty()) {
            error = "script:" + std::to_string(line) + ": " + problem;
            return false;
        }
    }
    return true;
}

// On failure `commands` keeps the lines accepted before the bad one, so the caller must go by the
// result and not by the list.
bool ParseScript(std::string_view text, const ScriptCommandTable& table,
                 std::vector<ScriptCommand>& commands, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::size_t hash = raw.find('#');
        // With no "#" the position is npos and substr takes the whole line. A "#" cuts anywhere,
        // even inside a word, so no argument can contain one.
        const std::string line = raw.substr(0, hash);
        std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        // Three words are the least a line can have: "at", the time and a command name.
        if (words[0] != "at" || words.size() < 3) {
            error =
                "script:" + std::to_string(lineNumber) + ": a command reads \"at T command ...\"";
            return false;
        }
        // This test must come before CheckedNumber below, which gives back only the value and no
        // message.
        if (!NumberProblem(words[1], kScriptSeconds).empty()) {
            error = "script:" + std::to_string(lineNumber) + ": \"" + words[1] +
                    "\" is not a time in seconds (0 to 1000000)";
            return false;
        }
        // The command is whatever follows the time: in "at 1.5 online on" the time is found at 3
        // and is 3 long, so the rest starts at 6, " online on".
        const std::size_t rest = line.find(words[1]) + words[1].size();
        ScriptCommand command;
        const double time = CheckedNumber(words[1]);
        if (!ParseCommand(std::string_view(line).substr(rest), table, time, lineNumber, command,
                          error)) {
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}

std::string SelectObject(const SceneManager& scenes, std::string_view path, SceneObject*& out) {
    out = nullptr;
    // Prefixes are tested before the slash, so "tag:a/b" is a tag and not a path. rfind with
    // position 0 matches only at the very start.
    if (path.rfind("op:", 0) == 0) return SelectControl(scenes, path.substr(3), out);
    if (path.rfind("tag:", 0) == 0) {
        out = scenes.FindWithTag(path.substr(4));
        return out != nullptr
                   ? std::string()
                   : "no active object is tagged \"" + std::string(path.substr(4)) + "\"";
    }
    if (path.find('/') != std::string_view::npos) {
        out = scenes.Find(path);
        return out != nullptr ? std::string() : "no active object at \"" + std::string(path) + "\"";
    }
    int count = 0;
    scenes.ForEachActive([&](SceneObject& o) {
        if (o.name() != path) return;
        // The count runs on past the first match so that the message below can say how many
        // objects share the name.
        if (count++ == 0) out = &o;
    });
    if (count == 0) return "no active object named \"" + std::string(path) + "\"";
    if (count > 1) {
        // `out` already points to the first match; it is cleared so that an ambiguous name does
        // not yield an object.
        out = nullptr;
        return std::to_string(count) + " active objects are named \"" + std::string(path) +
               "\"; give a path or op:Type.Operation";
    }
    return {};
}

}  // namespace deepreef
