#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Value.h"

namespace zq::pack {

/// Packaged files: their bytes by resource path.
using Files = std::map<std::string, std::string>;

/// The content folder. Paths are relative to it.
class Sources {
public:
    explicit Sources(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// The files under a folder whose names end so, in alphabetical order.
    std::vector<std::string> List(const std::string& folder, std::string_view ending = {}) const;
    std::string Read(const std::string& path) const;
    Value ReadYaml(const std::string& path) const;
    /// The whole file as one text that knows where it came from.
    Value ReadText(const std::string& path) const;

private:
    std::filesystem::path m_folder;
};

/// "Sub/Name" for "folder/Sub/Name.yaml" and "folder".
std::string NameWithin(const std::string& path, std::string_view folder);

/// A piece of work whose result depends on nothing but its inputs, so that it need not be done again until one of them
/// changes. Jobs run side by side, and report bad content by throwing `ContentError`.
struct Job {
    std::string name;
    std::vector<std::string> inputs;
    std::function<Files()> make;
};

/// What the packers want done.
struct Plan {
    const Sources& sources;
    std::vector<Job> jobs;
};

}  // namespace zq::pack
