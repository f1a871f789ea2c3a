#include "pack/Pack.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "base/Codecs.h"
#include "base/Files.h"
#include "base/Text.h"
#include "pack/Digests.h"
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

/// The list of what was published last, kept in the output folder. Only what it names is ever removed there, so that
/// an output folder given by mistake loses nothing of its own.
constexpr const char* kManifest = ".packed";

/// What `ToHex(Md5(...))` makes.
bool IsCacheKey(const std::string& name) {
    return name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void Publish(const Files& files, const fs::path& output) {
    const std::vector<std::string> published = Split(ReadFile(output / kManifest).value_or(""), "\n");
    for (const auto& [path, bytes] : files) {
        if (ReadFile(output / path) != bytes) WriteFile(output / path, bytes, Durability::Cached);
    }
    for (const std::string& path : published) {
        const fs::path normal = fs::path(path).lexically_normal();
        const bool isInside = normal.is_relative() && !normal.empty() && *normal.begin() != "..";
        if (isInside && !files.contains(normal.string())) fs::remove(output / normal);
    }
    std::string manifest;
    for (const auto& [path, bytes] : files) manifest += path + '\n';
    WriteFile(output / kManifest, manifest, Durability::Cached);
}

/// The cache holds nothing but entries named by their keys; other files in it are not ours to remove.
void RemoveStaleEntries(const fs::path& cache, const std::set<std::string>& keys) {
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(cache, missing)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && IsCacheKey(name) && !keys.contains(name)) fs::remove(entry.path());
    }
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

    Publish(files, folders.output);
    if (!folders.digestSource.empty()) {
        const std::string source = DigestSource(files);
        // Untouched, it leaves the game as it was built.
        if (ReadFile(folders.digestSource) != source) WriteFile(folders.digestSource, source, Durability::Cached);
    }
    RemoveStaleEntries(folders.cache, keys);
    return report;
} catch (const std::exception& error) {
    return {.errors = {error.what()}};
}

}  // namespace zq::pack
