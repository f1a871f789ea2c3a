#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProcessWide.h"

namespace zq::device {

class Socket;

struct Endpoint {
    /// From "HOST:PORT"; nothing for anything else.
    static std::optional<Endpoint> Parse(std::string_view text);

    std::string host;
    int port = 0;
};

/// What sockets and web requests have in common. Main thread only.
class Network : public ProcessWide<Network> {
public:
    static bool IsReachable();
    /// While it is not, open sockets are closed, and connects and downloads fail without touching the host's network.
    static void SetReachable(bool reachable);

    /// Where the game server is, when the player has said so.
    static const std::optional<Endpoint>& ServerOverride() { return Current().m_serverOverride; }
    static void SetServerOverride(std::optional<Endpoint> server) { Current().m_serverOverride = std::move(server); }

    /// Lets a stand-in answer exactly that address with a packaged file, whenever the network is reachable.
    static void Host(const std::string& url, std::string resource) { Current().m_hosted[url] = std::move(resource); }

    // For a virtual clock, which must not outrun a peer.
    static bool IsDownloading() { return Current().m_downloads > 0; }
    /// Rises whenever a socket has received something.
    static unsigned Arrivals() { return Current().m_arrivals; }

private:
    friend Socket;
    friend class WebRequest;

    std::optional<Endpoint> m_serverOverride;
    std::map<std::string, std::string> m_hosted;
    std::vector<Socket*> m_sockets;
    int m_downloads = 0;
    std::atomic<unsigned> m_arrivals = 0;
};

}  // namespace zq::device
