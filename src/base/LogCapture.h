#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace zq {

/// Collects what is logged at or above a level while it lives.
class LogCapture {
public:
    /// Every line that was captured. Shown, as a failing expectation shows it, with each run of one line folded as the
    /// log prints it: "… 416 more like it".
    struct Lines : std::vector<std::string> {
        Lines() = default;
        explicit Lines(std::vector<std::string> lines) : std::vector<std::string>(std::move(lines)) {}

        friend void PrintTo(const Lines& lines, std::ostream* out) {
            std::vector<std::string> shown;
            Log::Repeats repeats;
            const Log::Repeats::Sink keep = [&shown](Log::Level, std::string_view line) { shown.emplace_back(line); };
            // The same moment for each: a count is told only where its run ends.
            for (const std::string& line : lines) repeats.Add(Log::Level::Info, line, keep, {});
            repeats.Flush(keep);
            *out << "{";
            for (std::size_t index = 0; index < shown.size(); ++index)
                *out << (index == 0 ? " \"" : ", \"") << shown[index] << '"';
            *out << (shown.empty() ? "}" : " }");
        }
    };

    explicit LogCapture(Log::Level lowest = Log::Level::Error)
        : m_listener([this, lowest](Log::Level level, std::string_view line) {
              const std::scoped_lock lock(m_mutex);
              if (level >= lowest) m_lines.emplace_back(line);
          }) {}

    /// The lines since the last call.
    Lines Take() {
        const std::scoped_lock lock(m_mutex);
        return Lines(std::exchange(m_lines, {}));
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    Log::Listener m_listener;
};

}  // namespace zq
