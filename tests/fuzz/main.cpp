// The fuzzer's two entry points. scripts/fuzz.sh runs it.

#include <cstdint>
#include <cstdlib>
#include <map>

#include <fmt/core.h>

#include "Target.h"
#include "base/Files.h"
#include "base/Log.h"

namespace zq::fuzz {
namespace {

// Option's answer is looked up here, so a new target needs a row with the exact name that is
// passed after --target=.
const std::map<std::string_view, Target (*)()> kTargets{
    {"requests", Requests}, {"replies", Replies}, {"frames", Frames}, {"animations", Animations},
    {"settings", Settings}, {"tables", Tables},   {"maps", Maps},     {"snapshots", Snapshots},
    {"stores", Stores},
};

Target g_target;

/// The fuzzer itself passes over options that begin with two dashes.
std::string_view Option(char** arguments, std::string_view prefix) {
    // The loop relies on the null pointer that ends the argument list. The first match wins, and a
    // missing option gives an empty view.
    for (; *arguments; ++arguments) {
        if (const std::string_view argument = *arguments; argument.starts_with(prefix)) {
            return argument.substr(prefix.size());
        }
    }
    return {};
}

}  // namespace

void Require(bool holds, std::string_view rule) {
    if (holds) return;
    fmt::print(stderr, "broken: {}\n", rule);
    std::abort();
}

}  // namespace zq::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char*** arguments) {
    using namespace zq::fuzz;
    const auto chosen = kTargets.find(Option(*arguments, "--target="));
    // Without a known target the names are listed one per line and the process ends with success,
    // so a plain run serves as a query.
    if (chosen == kTargets.end()) {
        for (const auto& [name, make] : kTargets) fmt::print("{}\n", name);
        std::exit(EXIT_SUCCESS);
    }

    zq::Log::SetPrintedLevel(zq::Log::Level::Error);
    g_target = chosen->second();
    // A missing option gives an empty path, and then nothing is written. Otherwise the seeds
    // become seed-0, seed-1 and so on.
    if (const std::filesystem::path corpus = Option(*arguments, "--seed-into="); !corpus.empty()) {
        for (int number = 0; const std::string& seed : g_target.seeds) {
            zq::WriteFile(corpus / fmt::format("seed-{}", number++), seed);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // libFuzzer calls the initializer before the first input, so feed is already set.
    zq::fuzz::g_target.feed({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
