#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zq::pack {

struct Folders {
    std::filesystem::path content;
    /// Made to hold exactly the packaged files; only its "server" folder is left alone.
    std::filesystem::path output;
    /// Keeps the results of the last run's jobs.
    std::filesystem::path cache;
    /// If it is given, the C++ source of the guarded files' digests, rewritten only when it changes.
    std::filesystem::path digestSource;
};

struct Report {
    int jobsRun = 0;
    /// If there is any, the output has not been touched.
    std::vector<std::string> errors;
};

Report Pack(const Folders& folders);

}  // namespace zq::pack
