#pragma once

#include <filesystem>
#include <memory>

namespace zq::device {

/// Owns everything that a phone would provide, except the window. It outlives the engine.
class Services {
public:
    /// Throws, with one line for the player, when the data folder cannot be used.
    explicit Services(const std::filesystem::path& dataFolder);
    ~Services();

private:
    struct Members;
    std::unique_ptr<Members> m_members;
};

}  // namespace zq::device
