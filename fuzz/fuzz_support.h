// What every fuzz target shares: a quiet process (the log is recorded, not printed), runtimes
// started and stopped for each input, and a headless session on the shipped content. A target
// runs many inputs in one process, so each input starts from a fresh runtime and leaves nothing
// behind for the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless/session.h"

namespace deepreef::fuzz {

// The input as text.
[[nodiscard]] std::string_view AsText(const std::uint8_t* data, std::size_t size);

// Sets the process up once (no sound device, no log on stderr) and forgets the log of the
// previous input. Every target calls it first for each input.
void BeginInput();

// Options of a headless run of the game on the shipped content with a store in memory.
[[nodiscard]] HeadlessOptions GameRun(std::string scene);

// A folder of its own for this process under the system's temporary folder, emptied.
[[nodiscard]] std::filesystem::path FreshFolder(std::string_view name);

// Stops the target when a property it checks does not hold (a finding, like a crash).
void Require(bool holds, std::string_view what);

}  // namespace deepreef::fuzz
