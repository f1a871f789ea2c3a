#include "server/transport/WebPort.h"

#include <chrono>
#include <limits>
#include <memory>

#include <httplib.h>

#include "base/Files.h"
#include "server/Service.h"
#include "server/store/Identities.h"

namespace zq::server {
namespace {

constexpr const char* kConfirmationPath = "/quarl3/graph/regist\\.aspx";
constexpr const char* kTokenPath = "/identity/token";
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr std::size_t kLongestService = 32;
constexpr std::size_t kLongestPerson = 256;

/// How long a peer may take to start its request, and then to send each further piece of its request line and headers.
/// This version of the library has no deadline for the whole of them.
constexpr std::chrono::seconds kPatience{2};
/// Each stalled peer holds a worker until its patience ends; this many stall without delaying anyone else.
constexpr std::size_t kWorkers = 96;

/// Answers who proves to know the person behind a stand-in social id with a token for that id.
void IssueToken(const Identities& identities, std::int64_t now, const httplib::Request& request,
                httplib::Response& response) {
    const std::string service = request.get_param_value("service");
    const std::string person = request.get_param_value("person");
    if (service.empty() || service.size() > kLongestService || person.empty() || person.size() > kLongestPerson) {
        response.status = kBadRequest;
        return;
    }
    response.set_header("Cache-Control", "no-store");
    response.set_content(identities.Issue(Identities::IdOf(service, person), now), "text/plain");
}

/// The library's default would let a second server share the port unnoticed.
void ReuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

int Bind(httplib::Server& server, const std::string& address, int preferredPort) {
    const bool exists = preferredPort <= std::numeric_limits<std::uint16_t>::max();
    if (exists && server.bind_to_port(address, preferredPort)) return preferredPort;
    const int port = server.bind_to_any_port(address);
    if (port < 0) throw std::runtime_error("cannot serve pictures on " + address);
    return port;
}

}  // namespace

WebPort::WebPort(Service& service, const Identities& identities, std::function<std::int64_t()> now,
                 const std::filesystem::path& folder, const std::string& address, int preferredPort)
    : m_server(std::make_unique<httplib::Server>()) {
    // The library listens with a queue of five, which drops the connections that come in a burst for a second.
    auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    m_server->set_socket_options([listening](socket_t socket) {
        ReuseAddressOnly(socket);
        *listening = socket;
    });
    m_server->set_keep_alive_max_count(1);
    m_server->set_keep_alive_timeout(kPatience.count());
    m_server->set_read_timeout(kPatience);
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    m_server->set_payload_max_length(0);
    m_server->set_mount_point("/", folder);
    m_server->Get(kConfirmationPath, [&service, folder](const httplib::Request& request, httplib::Response& response) {
        const bool confirmed = service.ConfirmEmail(request.get_param_value("uId"), request.get_param_value("hash"));
        if (!confirmed) response.status = kNotFound;
        response.set_content(ReadFile(folder / (confirmed ? "confirmed.html" : "unconfirmed.html")).value_or(""),
                             "text/html; charset=utf-8");
    });

    m_server->Get(kTokenPath,
                  [&identities, now = std::move(now)](const httplib::Request& request, httplib::Response& response) {
                      IssueToken(identities, now(), request, response);
                  });

    m_port = Bind(*m_server, address, preferredPort);
    listen(*listening, SOMAXCONN);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop that came before the start would be missed.
    while (!m_server->is_running()) std::this_thread::yield();
}

WebPort::~WebPort() {
    m_server->stop();
    m_thread.join();
}

}  // namespace zq::server
