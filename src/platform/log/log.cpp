/*
 * Sends each log line to up to four places: a bounded record, the live captures, stderr and a
 * file. One shared state holds them all, and the captures form a linked list through it, newest
 * first. The level threshold and the enabled flag affect stderr alone.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <fstream>

namespace deepreef {
namespace {

struct LogState {
    std::vector<LogLine> recorded;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    LogCapture* capture = nullptr;
};

// Built on first use, so logging works even from another file's static initializers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Once the record is full, later lines are dropped from it and the earliest are kept; captures
    // still receive them.
    if (s.recorded.size() < kMaxRecorded) s.recorded.push_back({level, std::string(text)});
    for (LogCapture* c = s.capture; c != nullptr; c = c->previous_) {
        c->lines_.push_back({level, std::string(text)});
    }
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // A string_view need not end in a null, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(),
                     static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << text << '\n';
        // Flushed per line so that the last lines before a crash reach the file.
        s.file.flush();
    }
}

void Log::SetFile(const std::filesystem::path& file) {
    LogState& s = State();
    s.file.close();
    // An empty path just ends file logging.
    if (file.empty()) return;
    s.file.open(file, std::ios::app);
    if (!s.file.is_open()) Error("log: cannot open " + file.string() + " for writing");
}

void Log::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}
void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}
const std::vector<LogLine>& Log::Recorded() {
    return State().recorded;
}
void Log::ClearRecorded() {
    State().recorded.clear();
}

LogCapture::LogCapture() : previous_(State().capture) {
    State().capture = this;
}

LogCapture::~LogCapture() {
    // Captures nest; unlink this one wherever it stands in the chain.
    LogCapture** link = &State().capture;
    while (*link != nullptr && *link != this) link = &(*link)->previous_;
    // Captures may end out of order: if A is older than B and A goes first, B's link is pointed at
    // A's predecessor.
    if (*link == this) *link = previous_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines_) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    // Matches whole lines, not substrings.
    for (const LogLine& line : lines_) n += line.text == text ? 1 : 0;
    return n;
}

}  // namespace deepreef
