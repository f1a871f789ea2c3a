#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/Checksum.h"
#include "wire/Frames.h"

namespace zq::test {

/// Speaks the server's protocol over a blocking loopback socket, without the game: for setting a server up, for playing
/// the other side, and for misbehaving. A wait that lasts unreasonably long throws `std::runtime_error`.
class RawClient {
public:
    /// Connects and reads the greeting. `from` is another loopback address to come from, such as "127.0.0.2", so that
    /// the server sees another peer. Throws `std::system_error` naming the call that failed when it cannot connect.
    explicit RawClient(int port, std::string_view from = {});
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    /// Sends a request such as "ge||gem|gold". The answer is the reply's fields, "0|500", once its command word and
    /// checksum have been checked; or a whole refusal, "MSG|12".
    std::string Ask(std::string_view request);

    static constexpr std::string_view kPassword = "4711";
    /// Makes an account named `name` with `kPassword`, logs in to it and takes `name` as the nickname too.
    void JoinAs(std::string_view name);
    /// The fields of the login reply. An automatic login is the kind that follows a lost connection.
    std::string LogInAs(std::string_view name, bool automatic = false, std::string_view language = "en");

    /// Every push that the server has sent up to now and that has not been taken yet, markers included.
    std::vector<std::string> TakePushes();

    /// The bytes that `Ask` would send.
    std::string Encode(std::string_view request) const { return wire::Frame(m_checksum.Seal(request)); }
    void SendBytes(std::string_view bytes);
    /// The next frame as it came; nothing when the server has closed the connection.
    std::optional<std::string> Receive();

    int Socket() const { return m_socket; }

private:
    void Open(int port, std::string_view from);

    int m_socket;
    wire::Checksum m_checksum;
    wire::FrameSplitter m_splitter;
    std::vector<std::string> m_pushes;
};

/// The fields of a row, unquoted.
std::vector<std::string> FieldsOf(std::string_view row);

}  // namespace zq::test
