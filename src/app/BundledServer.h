#pragma once

#include <filesystem>
#include <memory>

#include <sys/types.h>

namespace zq {

/// The local server that is installed beside the game, run for as long as this object lives where no server answers on
/// the default port. It is asked to stop with this object, and dies with the game's process if that is killed.
class BundledServer {
public:
    /// Null when a server already answers, or when the bundled one cannot start; the game then plays on without it,
    /// offline if need be. The server keeps its accounts in `database`.
    static std::unique_ptr<BundledServer> StartUnlessOneAnswers(const std::filesystem::path& database);

    ~BundledServer();
    BundledServer(const BundledServer&) = delete;
    BundledServer& operator=(const BundledServer&) = delete;

private:
    explicit BundledServer(pid_t id) : m_id(id) {}

    pid_t m_id;
};

}  // namespace zq
