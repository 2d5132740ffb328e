#include "autopilot/pilot_inputs.h"

#include <array>
#include <utility>

#include "platform/headless/session.h"
#include "platform/math/decimal_text.h"

namespace deepreef {
namespace {

// The shortest text that reads back as exactly `value`: a replayed command must fall in the
// same frame, and the session matches times to a nanosecond.
std::string ExactNumber(double value) {
    std::array<char, 32> text{};
    return {text.data(), WriteShortestDecimal(text.data(), text.data() + text.size(), value)};
}

}  // namespace

PilotInputs::PilotInputs(HeadlessSession& session, CommandGate gate)
    : session_(session), gate_(std::move(gate)) {}

bool PilotInputs::Send(const std::string& command) {
    if (gate_ && !gate_(command)) {
        ++refused_;
        return false;
    }
    if (!session_.Command(command)) return false;
    // The command runs in the next frame's input phase, whose time is the current frame's end.
    const Clock& clock = session_.runtime().clock();
    const double runsAt =
        session_.framesRun() == 0 ? 0.0 : clock.time() + static_cast<double>(clock.deltaTime());
    lines_.push_back("at " + ExactNumber(runsAt) + " " + command);
    return true;
}

std::string PilotInputs::Script() const {
    std::string text;
    for (const std::string& line : lines_) text += line + '\n';
    return text;
}

}  // namespace deepreef
