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
};

struct Report {
    int jobsRun = 0;
    /// If there is any, the output has not been touched.
    std::vector<std::string> errors;
};

Report Pack(const Folders& folders);

}  // namespace zq::pack
