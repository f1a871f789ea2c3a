#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ProcessWide.h"

namespace zq {

/// The packaged, read-only files that the pack tool made. A path that would leave them names nothing.
class Resources : public ProcessWide<Resources> {
public:
    /// "share/zanquorim" beside the folder of the program, in a build as in an installation.
    static std::string DefaultFolder();

    explicit Resources(std::string folder) : m_folder(std::move(folder)) {}

    static const std::string& Folder() { return Current().m_folder; }
    /// What has been loaded already stays as it is.
    static void SetFolder(std::string folder) { Current().m_folder = std::move(folder); }
    static bool Has(std::string_view path);
    static std::optional<std::string> TryRead(std::string_view path);
    /// Throws an error that names the resource.
    static std::string Read(std::string_view path);

private:
    std::string m_folder;
};

}  // namespace zq
