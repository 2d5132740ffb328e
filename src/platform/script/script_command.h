// What a module offers to headless runs: script commands ("at T VERB ARGS...") and sections of
// the run report. A module hands out its commands and sections bound to its own state; the
// headless session collects them when it starts and owns the table it runs scripts against.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace deepreef {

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
    std::function<std::string(const ScriptCommand& command)> run;
};

using ScriptCommands = std::vector<std::pair<std::string, ScriptCommandRule>>;

// A section of the run report: `write` returns the section's value as JSON text.
struct ReportSection {
    std::string name;
    std::function<std::string()> write;
};

using ReportSections = std::vector<ReportSection>;

}  // namespace deepreef
