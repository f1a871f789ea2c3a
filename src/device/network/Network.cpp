/*
 * Parses server addresses and switches the game's network on and off, cutting the registered
 * sockets when it goes off.
 */
#include "device/network/Network.h"

#include "base/Numbers.h"
#include "device/Phone.h"
#include "device/network/Socket.h"

namespace zq::device {

std::optional<Endpoint> Endpoint::Parse(std::string_view text) {
    // The last colon splits, so "[::1]:80" gives the host "::1" and the port 80.
    const std::size_t colon = text.rfind(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    // Text that is no number becomes 0, which the range check refuses.
    const int port = TryParseInt(text.substr(colon + 1)).value_or(0);
    if (port < 1 || port > 65'535) return std::nullopt;

    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    return Endpoint{std::string(host), port};
}

bool Network::IsReachable() {
    return Phone::Current().reachability != Reachability::NotReachable;
}

void Network::SetReachable(bool reachable) {
    Phone::Current().reachability = reachable ? Reachability::LocalNetwork : Reachability::NotReachable;
    if (reachable) return;
    // Sever joins each socket's thread, so none is still receiving afterwards.
    for (Socket* socket : Current().m_sockets) socket->Sever();
}

}  // namespace zq::device
