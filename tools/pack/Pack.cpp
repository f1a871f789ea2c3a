#include "pack/Pack.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "base/Codecs.h"
#include "base/Files.h"
#include "pack/Packers.h"

namespace zq::pack {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string key;
    Files files;
    std::string error;
    bool wasRun = false;
};

std::string Encode(const Files& files) {
    Value::Map entries;
    for (const auto& [path, bytes] : files) entries.emplace_back(path, bytes);
    return Value(std::move(entries)).Encode();
}

/// Nothing for an entry that is missing or damaged.
std::optional<Files> ReadCached(const fs::path& entry) try {
    const Value entries = Value::Decode(ReadFile(entry).value_or(""));
    Files files;
    for (const auto& [path, bytes] : entries.Entries()) files[path] = bytes.Text();
    return files;
} catch (const std::runtime_error&) {
    return std::nullopt;
}

/// A job's key covers this program as well, since a changed packer makes other bytes from the same inputs.
Outcome Do(const Job& job, const Sources& sources, const fs::path& cache) {
    static const std::string kProgram = Md5(ReadFile("/proc/self/exe").value());
    Outcome outcome;
    try {
        std::string digests = kProgram + job.name;
        for (const std::string& input : job.inputs) digests += input + Md5(sources.Read(input));
        outcome.key = ToHex(Md5(digests));

        std::optional<Files> cached = ReadCached(cache / outcome.key);
        outcome.wasRun = !cached;
        outcome.files = cached ? std::move(*cached) : job.make();
        if (!cached) WriteFile(cache / outcome.key, Encode(outcome.files), Durability::Cached);
    } catch (const ContentError& error) {
        outcome.error = error.what();
    } catch (const std::exception& error) {
        outcome.error = job.name + ": " + error.what();
    }
    return outcome;
}

std::vector<Outcome> DoAll(const Plan& plan, const fs::path& cache) {
    std::vector<Outcome> outcomes(plan.jobs.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers(std::max(std::thread::hardware_concurrency(), 1U));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (std::size_t job = next++; job < outcomes.size(); job = next++) {
                outcomes[job] = Do(plan.jobs[job], plan.sources, cache);
            }
        });
    }
    workers.clear();
    return outcomes;
}

void Gather(Files& all, Files more) {
    all.merge(more);
    if (!more.empty()) throw std::runtime_error("two sources make " + more.begin()->first);
}

void RemoveUnless(const fs::path& folder, const std::function<bool(const std::string&)>& isWanted) {
    for (const std::string& path : Sources(folder).List(".")) {
        if (!isWanted(fs::path(path).lexically_normal())) fs::remove(folder / path);
    }
}

void Publish(const Files& files, const fs::path& output) {
    for (const auto& [path, bytes] : files) {
        if (ReadFile(output / path) != bytes) WriteFile(output / path, bytes, Durability::Cached);
    }
    RemoveUnless(output, [&](const std::string& path) { return files.contains(path) || path.starts_with("server/"); });
}

}  // namespace

Report Pack(const Folders& folders) try {
    const Sources sources(folders.content);
    Plan plan{sources};
    for (const auto packer : kPackers) packer(plan);

    Report report;
    Files files;
    std::set<std::string> keys;
    for (Outcome& outcome : DoAll(plan, folders.cache)) {
        report.jobsRun += outcome.wasRun;
        // A fault in a shared piece is met by every job that uses the piece.
        if (!outcome.error.empty() && std::count(report.errors.begin(), report.errors.end(), outcome.error) == 0) {
            report.errors.push_back(outcome.error);
        }
        keys.insert(outcome.key);
        Gather(files, std::move(outcome.files));
    }
    if (!report.errors.empty()) return report;

    for (const auto& derive : plan.derivations) Gather(files, derive(files));
    Publish(files, folders.output);
    RemoveUnless(folders.cache, [&](const std::string& key) { return keys.contains(key); });
    return report;
} catch (const std::exception& error) {
    return {.errors = {error.what()}};
}

}  // namespace zq::pack
