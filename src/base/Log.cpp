#include "base/Log.h"

#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace zq::Log {
namespace {

struct Output {
    Output() { printer.set_pattern("%H:%M:%S.%e %^%l%$ %v"); }

    std::mutex mutex;
    std::vector<const Listener::Callback*> listeners;
    spdlog::logger printer{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
};

Output& TheOutput() {
    // Never destroyed: the destructors of other statics still log.
    static auto* const output = new Output;
    return *output;
}

spdlog::level::level_enum ToPrinterLevel(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}

}  // namespace

void Write(Level level, std::string_view line) {
    Output& output = TheOutput();
    const std::scoped_lock lock(output.mutex);
    output.printer.log(ToPrinterLevel(level), spdlog::string_view_t(line.data(), line.size()));
    for (const Listener::Callback* listener : output.listeners) (*listener)(level, line);
}

void SetPrintedLevel(Level level) {
    TheOutput().printer.set_level(ToPrinterLevel(level));
}

Listener::Listener(Callback callback) : m_callback(std::move(callback)) {
    const std::scoped_lock lock(TheOutput().mutex);
    TheOutput().listeners.push_back(&m_callback);
}

Listener::~Listener() {
    const std::scoped_lock lock(TheOutput().mutex);
    std::erase(TheOutput().listeners, &m_callback);
}

}  // namespace zq::Log
