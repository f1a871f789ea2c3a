#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

/// The process's log. It goes to standard error and may be written from any thread.
///
/// A run of the same line is printed once, and the rest of it counted: "… 416 more like it" (`Repeats`), so that a peer
/// who can make the game or the server repeat a line cannot fill the log with it. Listeners hear every line.
namespace zq::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

/// Lines below this level are not printed. Listeners hear them all the same.
void SetPrintedLevel(Level level);

/// Prints the count of a run of one line that is under way, if any. It happens by itself when another line comes, once
/// the run has gone untold for `Repeats::kLongestUntold`, and when the process exits.
void Flush();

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

/// The line that stands for `count` more like the one before it: "… 416 more like it".
std::string MoreLikeIt(std::size_t count);

/// Folds runs of one line: the first line of a run is passed on, and the rest only counted, until the count is told as
/// a line of its own at the same level (`MoreLikeIt`). Lines are alike when their level and their whole text are the
/// same. Text made from the same format with other arguments differs in what matters, such as which peer or which
/// value, and much of the log is passed through a bare "{}"; a peer that repeats one thing repeats one text. It is not
/// thread-safe.
class Repeats {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(Level, std::string_view)>;

    /// A count is told at the next line once it has waited this long, even if the run goes on.
    static constexpr Clock::duration kLongestUntold = std::chrono::seconds(10);

    /// Passes `line` on to `sink` unless it repeats the last one, after the count of the run that it ends, if any.
    void Add(Level level, std::string_view line, const Sink& sink, Clock::time_point now = Clock::now());
    /// Tells the count of the run under way, if any, once it has waited `kLongestUntold` since its first untold line.
    void TellIfDue(const Sink& sink, Clock::time_point now = Clock::now());
    /// Tells the count of the run under way, if any.
    void Flush(const Sink& sink);

private:
    Level m_level = Level::Info;
    std::string m_line;
    bool m_isStarted = false;
    std::size_t m_untold = 0;
    Clock::time_point m_firstUntold;
};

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
