// Developer log: three levels, written to stderr and to a log file, and kept in memory so that
// tests and run reports can read what was said. The game's fixed diagnostic texts go here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Appends every later line to `file` (the data folder's deepreef.log); an empty path stops it.
    static void SetFile(const std::filesystem::path& file);
    // Lines below `level` are not echoed to stderr (they are still recorded and written to file).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);

    // The lines recorded since the last Clear, oldest first. At most kMaxRecorded are kept.
    static const std::vector<LogLine>& Recorded();
    static void ClearRecorded();
    static constexpr std::size_t kMaxRecorded = 100000;
};

// Collects the lines written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace deepreef
