#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace zq::server {

class Service;

/// Serves the pictures and pages in a folder, and the e-mail confirmation link, on threads of its own while it lives.
class WebPort {
public:
    /// Takes a free port when `preferredPort` is in use. Throws `std::runtime_error` when it cannot listen at all.
    /// `service` must outlive it.
    WebPort(Service& service, const std::filesystem::path& folder, const std::string& address, int preferredPort);
    ~WebPort();

    int Port() const { return m_port; }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port;
    std::thread m_thread;
};

}  // namespace zq::server
