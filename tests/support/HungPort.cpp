#include "support/HungPort.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/Checked.h"

namespace zq::test {

HungPort::HungPort() : m_listener(Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket")) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    Checked(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), "bind");
    // A queue of one holds two made connections.
    Checked(listen(m_listener, 1), "listen");
    Checked(getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
    m_port = ntohs(address.sin_port);

    for (int& filler : m_fillers) {
        filler = Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "socket");
        Checked(connect(filler, reinterpret_cast<const sockaddr*>(&address), size), "connect");
    }
}

HungPort::~HungPort() {
    for (const int filler : m_fillers) close(filler);
    close(m_listener);
}

}  // namespace zq::test
