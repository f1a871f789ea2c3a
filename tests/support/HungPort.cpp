#include "support/HungPort.h"

#include <system_error>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zq::test {
namespace {

int Checked(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category());
    return result;
}

}  // namespace

HungPort::HungPort() : m_listener(Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    Checked(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size));
    // A queue of one holds two made connections.
    Checked(listen(m_listener, 1));
    Checked(getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size));
    m_port = ntohs(address.sin_port);

    for (int& filler : m_fillers) {
        filler = Checked(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        Checked(connect(filler, reinterpret_cast<const sockaddr*>(&address), size));
    }
}

HungPort::~HungPort() {
    for (const int filler : m_fillers) close(filler);
    close(m_listener);
}

}  // namespace zq::test
