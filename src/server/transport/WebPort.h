#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace zq::server {

class Identities;
class Service;

/// Serves the pictures and pages in a folder, the e-mail confirmation link and the social sign-in's tokens, on a thread
/// of its own while it lives. One request to a connection; what waits for a peer is bounded in time and size.
class WebPort {
public:
    /// Takes a free port when `preferredPort` is in use. Throws `std::runtime_error` when it cannot listen at all.
    /// `service` and `identities` must outlive it; `now` gives the calendar's Unix seconds, on any thread.
    WebPort(Service& service, const Identities& identities, std::function<std::int64_t()> now,
            const std::filesystem::path& folder, const std::string& address, int preferredPort);
    ~WebPort();

    int Port() const { return m_port; }

private:
    class Site;
    std::unique_ptr<Site> m_site;
    int m_port;
    std::thread m_thread;
};

}  // namespace zq::server
