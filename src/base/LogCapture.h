#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace zq {

/// Collects what is logged at or above a level while it lives.
class LogCapture {
public:
    explicit LogCapture(Log::Level lowest = Log::Level::Error)
        : m_listener([this, lowest](Log::Level level, std::string_view line) {
              const std::scoped_lock lock(m_mutex);
              if (level >= lowest) m_lines.emplace_back(line);
          }) {}

    /// The lines since the last call.
    std::vector<std::string> Take() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    Log::Listener m_listener;
};

}  // namespace zq
