/*
 * Sends each line to the printer, with repeats folded, and to the listeners. One mutex guards the
 * printer, the run under way and the listener list, so Write, Flush and the Listener's constructor
 * and destructor take turns. Repeats itself knows nothing of the lock and hands its output to a
 * sink.
 */
#include "base/Log.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace zq::Log {
namespace {

spdlog::level::level_enum ToPrinterLevel(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}

struct Output {
    Output() { printer.set_pattern("%H:%M:%S.%e %^%l%$ %v"); }

    void Print(Level level, std::string_view line) {
        printer.log(ToPrinterLevel(level), spdlog::string_view_t(line.data(), line.size()));
    }

    std::mutex mutex;
    std::vector<const Listener::Callback*> listeners;
    // The sink is the single-threaded kind and relies on `mutex`.
    spdlog::logger printer{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    /// Of the printed lines only, so that a line below the printed level does not break a run.
    Repeats repeats;
    const Repeats::Sink print = [this](Level level, std::string_view line) { Print(level, line); };
};

Output& TheOutput() {
    // Never destroyed: the destructors of other statics still log. What a run still holds is told at exit.
    static auto* const output = [] {
        auto* const made = new Output;
        std::atexit(Flush);
        return made;
    }();
    return *output;
}

}  // namespace

std::string MoreLikeIt(std::size_t count) {
    return fmt::format("… {} more like it", count);
}

void Repeats::Add(Level level, std::string_view line, const Sink& sink, Clock::time_point now) {
    // Without `m_isStarted`, an empty Info line at the very start would match the initial fields
    // and go unprinted.
    if (m_isStarted && level == m_level && line == m_line) {
        // The wait runs from the first untold repeat: with repeats at 1 s and 11 s, the second
        // tells a count of 2.
        if (m_untold++ == 0) m_firstUntold = now;
        TellIfDue(sink, now);
        return;
    }
    // The old run's count goes out before its level and line are overwritten.
    Flush(sink);
    m_isStarted = true;
    m_level = level;
    m_line = line;
    sink(level, line);
}

void Repeats::TellIfDue(const Sink& sink, Clock::time_point now) {
    if (m_untold > 0 && now - m_firstUntold >= kLongestUntold) Flush(sink);
}

void Repeats::Flush(const Sink& sink) {
    if (m_untold == 0) return;
    sink(m_level, MoreLikeIt(m_untold));
    // The line is kept, so further repeats are counted afresh and not printed again.
    m_untold = 0;
}

void Write(Level level, std::string_view line) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    if (output.printer.should_log(ToPrinterLevel(level))) {
        output.repeats.Add(level, line, output.print);
    } else {
        // An unprinted line does not end the run, but it can release a count that is due.
        output.repeats.TellIfDue(output.print);
    }
    // The lock is still held here, so a callback that logged would try to take it twice.
    for (const Listener::Callback* listener : output.listeners) (*listener)(level, line);
}

void SetPrintedLevel(Level level) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    output.printer.set_level(ToPrinterLevel(level));
}

void Flush() {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    output.repeats.Flush(output.print);
}

Listener::Listener(Callback callback) : m_callback(std::move(callback)) {
    const std::scoped_lock lock(TheOutput().mutex);
    // The list holds the member's address, which is why a Listener cannot be copied.
    TheOutput().listeners.push_back(&m_callback);
}

Listener::~Listener() {
    // Waits for any line being delivered, so the callback is not destroyed while it runs.
    const std::scoped_lock lock(TheOutput().mutex);
    std::erase(TheOutput().listeners, &m_callback);
}

}  // namespace zq::Log
