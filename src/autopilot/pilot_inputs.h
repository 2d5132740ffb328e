// The autopilot's hands: every input it gives goes through the headless session's script
// commands (press, stick, look, hold), exactly as a script or the window would give it, and is
// written down with the game time of the frame it lands in, so the run can be replayed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

class HeadlessSession;

// Lets a command through to the game (true) or refuses it (false). The default lets all through.
using CommandGate = std::function<bool(std::string_view command)>;

class PilotInputs {
public:
    PilotInputs(HeadlessSession& session, CommandGate gate);

    // Queues a command for the next frame. False when the gate refused it or the session could
    // not read it (its error then says why).
    bool Send(const std::string& command);

    // The commands given, as script lines ("at T command"), in order.
    [[nodiscard]] std::string Script() const;
    [[nodiscard]] int refused() const { return refused_; }

private:
    HeadlessSession& session_;
    CommandGate gate_;
    std::vector<std::string> lines_;
    int refused_ = 0;
};

}  // namespace deepreef
