/*
 * Gives the packers access to the content folder by listing its files, reading their bytes and
 * wrapping them as values that know their source for error messages. ReadYaml and ReadText both go
 * through Read, which throws when a file cannot be read.
 */
#include "pack/Plan.h"

#include <algorithm>

#include "base/Files.h"
#include "pack/Yaml.h"

namespace zq::pack {

namespace fs = std::filesystem;

std::vector<std::string> Sources::List(const std::string& folder, std::string_view ending) const {
    std::vector<std::string> paths;
    // A missing folder is an empty one, so a packer with nothing to do adds no jobs.
    if (!fs::is_directory(m_folder / folder)) return paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder / folder)) {
        std::string path = entry.path().lexically_relative(m_folder).generic_string();
        if (entry.is_regular_file() && path.ends_with(ending)) paths.push_back(std::move(path));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Sources::Read(const std::string& path) const {
    if (std::optional<std::string> bytes = ReadFile(m_folder / path)) return std::move(*bytes);
    throw std::runtime_error("cannot read " + (m_folder / path).string());
}

Value Sources::ReadYaml(const std::string& path) const {
    return ParseYaml(Read(path), "content/" + path);
}

Value Sources::ReadText(const std::string& path) const {
    return Value(Read(path), {std::make_shared<const std::string>("content/" + path), 1});
}

std::string NameWithin(const std::string& path, std::string_view folder) {
    // An empty folder becomes ".", which strips only the ending: "scenes/Menu.yaml" gives
    // "scenes/Menu".
    return fs::path(path).lexically_relative(folder.empty() ? "." : folder).replace_extension().generic_string();
}

}  // namespace zq::pack
