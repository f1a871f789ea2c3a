#pragma once

#include <functional>
#include <string_view>

#include <fmt/core.h>

/// The process's log. It goes to standard error and may be written from any thread.
namespace zq::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

/// Lines below this level are not printed. Listeners hear them all the same.
void SetPrintedLevel(Level level);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Hears every line for as long as it lives, on the thread that wrote it and one line at a time. It must not log.
class Listener {
public:
    using Callback = std::function<void(Level, std::string_view)>;

    explicit Listener(Callback callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    Callback m_callback;
};

}  // namespace zq::Log
