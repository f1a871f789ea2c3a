/*
 * Answers HTTP GET requests, one for each connection, from a thread that the port starts for
 * itself. The site accepts a socket and hands it to a connection, which asks the shared places for
 * room, gathers the head up to its blank line and passes it to the routes. These parse it and give
 * back a whole answer: a token, a confirmation page or a file from one folder. The answer is
 * written and the socket closed. Connections and places are touched only by handlers on that
 * thread, so they need no lock; stopping the site is what another thread may do.
 */
#include "server/transport/WebPort.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fmt/core.h>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Url.h"
#include "server/Service.h"
#include "server/store/Identities.h"
#include "server/transport/Households.h"
#include "server/transport/Places.h"
#include "wire/MailTitles.h"

namespace zq::server {
namespace {

using asio::ip::tcp;
namespace fs = std::filesystem;

constexpr std::string_view kTokenPath = "/identity/token";
// Both limits count bytes after percent-decoding.
constexpr std::size_t kLongestService = 32;
constexpr std::size_t kLongestPerson = 256;

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kNotAllowed = 405;
constexpr int kFailed = 500;

/// How long a peer may take for its whole request line and headers, counted from its connection.
constexpr std::chrono::seconds kHeadDeadline{2};
/// How long a peer may take to take the whole answer.
constexpr std::chrono::seconds kWriteDeadline{10};
// Compared after a read has been added, so a head in progress can hold up to 16,383 + 4,096 bytes
// before it is refused.
constexpr std::size_t kLongestHead = 16 << 10;
constexpr std::uintmax_t kLongestFile = 8 << 20;
/// Past this many, a newcomer takes the place of the one that has stalled longest, of its address or of all.
constexpr std::size_t kMostConnections = 512;
// That is 128 places, so it takes at least four addresses to fill the port.
constexpr std::size_t kMostFromOneAddress = kMostConnections / 4;
constexpr std::size_t kReadSize = 4 << 10;
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};

struct Request {
    /// The first value of the query parameter, or nothing.
    std::string Parameter(std::string_view name) const {
        for (const auto& [key, value] : query) {
            if (key == name) return value;
        }
        // A parameter that is missing and one that is empty look the same to the caller.
        return "";
    }

    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
};

/// A request, or the status that refuses it when `refusal` is not 0.
struct Parsed {
    int refusal = 0;
    Request request;
};

struct Answer {
    int status = kOk;
    std::string type;
    std::string body;
    /// Whole header lines, each ending in CR LF.
    std::string headers;
};

// The body stays empty, so the status alone tells the peer what happened. HTTP requires a 405 to
// name the methods that are allowed.
Answer Refused(int status) {
    Answer answer{.status = status, .type = "text/plain"};
    if (status == kNotAllowed) answer.headers = "Allow: GET\r\n";
    return answer;
}

// Bytes from 0x80 up fail whether char is signed or not: they are either negative, and so below
// the space, or above 0x7f.
bool IsVisible(char byte) {
    return byte > ' ' && byte < '\x7f';
}

/// Splits `text` at the first `separator`; the rest is empty when there is none.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, std::string_view separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + separator.size())};
}

// Splits first and decodes after, so that an encoded separator stays data: "a=1%262" is one
// parameter with the value "1&2". On false, `request` may be partly filled and must be dropped.
bool ParseTarget(std::string_view target, Request& request) {
    if (!target.starts_with('/') || !std::ranges::all_of(target, IsVisible) ||
        target.find('#') != std::string_view::npos)
        return false;
    const auto [path, query] = Cut(target, "?");
    auto decodedPath = PercentDecoded(path, false);
    if (!decodedPath) return false;
    request.path = std::move(*decodedPath);

    std::string_view rest = query;
    while (!rest.empty()) {
        const auto [pair, next] = Cut(rest, "&");
        rest = next;
        // Stray separators are skipped: "a=1&&b=2" holds two parameters.
        if (pair.empty()) continue;
        // Only the first "=" divides, so "hash=ab==" keeps "ab==" as its value.
        const auto [key, value] = Cut(pair, "=");
        auto decodedKey = PercentDecoded(key, true);
        auto decodedValue = PercentDecoded(value, true);
        if (!decodedKey || !decodedValue) return false;
        request.query.emplace_back(std::move(*decodedKey), std::move(*decodedValue));
    }
    return true;
}

// The name must be visible up to its colon, which refuses "Host : x" and a line folded with a
// leading space. A lone CR or LF counts as a control byte and is refused too.
bool IsHeaderLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    if (!std::ranges::all_of(line.substr(0, colon), IsVisible)) return false;
    return std::ranges::none_of(line, [](char byte) { return (byte < ' ' && byte != '\t') || byte == '\x7f'; });
}

/// `head` is the request line and the headers, without the blank line that ends them.
Parsed Parse(std::string_view head) {
    auto [requestLine, headers] = Cut(head, "\r\n");
    // Exactly one space may stand between the parts. With two after the method, the target is
    // empty and the version becomes "/ HTTP/1.1", which the check below refuses.
    const auto [method, afterMethod] = Cut(requestLine, " ");
    const auto [target, version] = Cut(afterMethod, " ");
    if (method.empty() || !std::ranges::all_of(method, [](char byte) { return byte >= 'A' && byte <= 'Z'; }))
        return {.refusal = kBadRequest};
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return {.refusal = kBadRequest};
    // Header lines are checked for their form only; no answer depends on what they say. The last
    // one has no CR LF after it, so its rest is empty and the loop ends.
    while (!headers.empty()) {
        const auto [line, next] = Cut(headers, "\r\n");
        if (!IsHeaderLine(line)) return {.refusal = kBadRequest};
        headers = next;
    }
    Parsed parsed;
    if (!ParseTarget(target, parsed.request)) return {.refusal = kBadRequest};
    // Comes after the other checks, so a malformed request gets 400 whatever its method. HEAD is
    // refused as well, since each answer is sent with its body.
    if (method != "GET") return {.refusal = kNotAllowed};
    return parsed;
}

std::string TypeOf(const fs::path& file) {
    const std::string extension = file.extension().string();
    // The first entry spells out std::pair to give the list its element type, which bare braces
    // alone could not. The comparison minds case: ".PNG" falls through to the general type.
    for (const auto& [known, type] : {std::pair{".png", "image/png"},
                                      {".html", "text/html"},
                                      {".svg", "image/svg+xml"},
                                      {".json", "application/json"},
                                      {".css", "text/css"},
                                      {".js", "text/javascript"},
                                      {".txt", "text/plain"}}) {
        if (extension == known) return type;
    }
    return "application/octet-stream";
}

/// The status line, the headers and the body.
std::string Text(const Answer& answer) {
    // A status without a line here would go out with the reason "OK", so a new one needs its own.
    const char* reason = "OK";
    if (answer.status == kBadRequest) reason = "Bad Request";
    if (answer.status == kNotFound) reason = "Not Found";
    if (answer.status == kNotAllowed) reason = "Method Not Allowed";
    if (answer.status == kFailed) reason = "Internal Server Error";
    // The last CR LF is the blank line that ends the headers. Extra headers come just before it
    // and must bring their own line ends.
    std::string text =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n{}\r\n",
                    answer.status, reason, answer.type, answer.body.size(), answer.headers);
    text += answer.body;
    return text;
}

/// What answers each request, on the port's thread.
class Routes {
public:
    Routes(Service& service, const Identities& identities, std::function<std::int64_t()> now, const fs::path& folder)
        : m_service(service), m_identities(identities), m_now(std::move(now)), m_folder(Resolved(folder)) {}

    /// Whatever fails is refused and logged: nothing that a request meets ends the port's thread, or the process.
    /// `head` is the request line and the headers, without the blank line that ends them.
    Answer Reply(std::string_view head) const {
        try {
            return Route(Parse(head));
        } catch (const std::exception& error) {
            Log::Error("A web request failed: {}", error.what());
        } catch (...) {
            Log::Error("A web request failed");
        }
        return Refused(kFailed);
    }

private:
    Answer Route(const Parsed& parsed) const {
        if (parsed.refusal != 0) return Refused(parsed.refusal);
        const Request& request = parsed.request;
        // Paths are compared once decoded, and the two fixed routes come before the folder, so a
        // file of the same name there is not reached.
        if (request.path == kTokenPath) return Token(request);
        if (request.path == wire::kConfirmationPath) return Confirmation(request);
        return File(request.path);
    }

    // Links in the folder's own path are resolved here, since File compares it with canonical
    // paths. A folder that does not exist yet still gets a path.
    static fs::path Resolved(const fs::path& folder) {
        std::error_code error;
        fs::path resolved = fs::weakly_canonical(fs::absolute(folder, error), error);
        if (error) return folder.lexically_normal();
        return resolved;
    }

    /// Answers who proves to know the person behind a stand-in social id with a token for that id.
    Answer Token(const Request& request) const {
        const std::string service = request.Parameter("service");
        const std::string person = request.Parameter("person");
        if (service.empty() || service.size() > kLongestService || person.empty() || person.size() > kLongestPerson) {
            return Refused(kBadRequest);
        }
        // Keeps caches from storing the token and handing it out again.
        return {.type = "text/plain",
                .body = m_identities.Issue(Identities::IdOf(service, person), m_now()),
                .headers = "Cache-Control: no-store\r\n"};
    }

    // Runs on the port's thread, not on the one that built the port. Missing parameters reach the
    // service as empty strings. When the page cannot be read the body is empty, and the status
    // still tells the outcome.
    Answer Confirmation(const Request& request) const {
        const bool confirmed = m_service.ConfirmEmail(request.Parameter("uId"), request.Parameter("hash"));
        return {.status = confirmed ? kOk : kNotFound,
                .type = "text/html; charset=utf-8",
                .body = ReadFile(m_folder / (confirmed ? "confirmed.html" : "unconfirmed.html")).value_or("")};
    }

    /// A file under the folder, found by a path that neither climbs nor leads out through a link.
    Answer File(std::string path) const {
        if (path.ends_with('/')) path += "index.html";
        // The path has a first byte to drop because ParseTarget accepts only targets that begin
        // with "/".
        const std::string_view relative = std::string_view(path).substr(1);
        if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
            return Refused(kNotFound);
        // Sees decoded text, so "/a/%2e%2e/b" is refused as "a/../b", even though it would stay
        // inside. A name such as "..a" passes, since only a whole segment counts.
        for (std::string_view rest = relative; !rest.empty();) {
            const auto [segment, next] = Cut(rest, "/");
            if (segment == "..") return Refused(kNotFound);
            rest = next;
        }
        const auto inside = PathInside(m_folder, relative);
        if (!inside) return Refused(kNotFound);

        std::error_code error;
        const fs::path resolved = fs::canonical(*inside, error);
        if (error) return Refused(kNotFound);
        // Judges where the links really lead. With the folder /srv/web, a link to /srv/other/x
        // gives "../other/x", which begins with ".." and is refused.
        const fs::path within = resolved.lexically_relative(m_folder);
        if (within.empty() || *within.begin() == ".." || !fs::is_regular_file(resolved, error)) {
            return Refused(kNotFound);
        }
        // Asked before reading, so that a huge file is not loaded; the size is checked again
        // afterwards because the file may have grown in between.
        const std::uintmax_t size = fs::file_size(resolved, error);
        if (error || size > kLongestFile) return Refused(kNotFound);
        auto bytes = ReadFile(resolved);
        if (!bytes || bytes->size() > kLongestFile) return Refused(kNotFound);
        return {.type = TypeOf(resolved), .body = std::move(*bytes)};
    }

    Service& m_service;
    const Identities& m_identities;
    std::function<std::int64_t()> m_now;
    fs::path m_folder;
};

/// One peer and its one request. Its pending operations keep it alive, so closing the socket ends it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(const Routes& routes, Places<Connection>& places, tcp::socket socket)
        : m_routes(routes), m_places(places), m_socket(std::move(socket)), m_deadline(m_socket.get_executor()) {}
    // Covers connections that end without Close, such as those whose handlers are dropped with the
    // context. It also keeps the places from holding a pointer to a connection that is gone. After
    // Close there is no place left, and this does nothing.
    ~Connection() { m_places.Leave(place); }

    // Needs a shared_ptr to own the connection already, since the handlers take theirs from it. If
    // the peer has gone, no handler is set and the connection ends with the caller's pointer.
    void Start() {
        asio::error_code gone;
        const tcp::endpoint peer = m_socket.remote_endpoint(gone);
        if (gone) return;
        const std::string address = HouseholdOf(peer.address());
        Connection* givesWay = m_places.Join(*this, place, address);
        // Join has already taken its place away, so Close only ends the socket and the timer; its
        // pending handlers then release it.
        if (givesWay) givesWay->Close();
        // Turned away, it has closed, and ends once the acceptor lets go of it.
        if (givesWay == this) return;
        Within(kHeadDeadline);
        Read();
    }

    // May run more than once: when the deadline closes the socket, the cancelled read reports an
    // error and calls this again. Each step does nothing the second time.
    void Close() {
        m_places.Leave(place);
        asio::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        m_deadline.cancel();
    }

    std::optional<Places<Connection>::Place> place;

private:
    /// Closes the connection unless it has moved on to its next step by `limit` from now.
    void Within(std::chrono::seconds limit) {
        // A new deadline cancels the old wait, but one that has already expired may be queued with
        // no error. Its step tells it apart: a head deadline queued with step 1 finds step 2 once
        // the answer is being sent, and closes nothing.
        ++m_step;
        m_deadline.expires_after(limit);
        m_deadline.async_wait([self = shared_from_this(), step = m_step](asio::error_code error) {
            if (!error && self->m_step == step) self->Close();
        });
    }

    // One read at a time, since each reuses the same buffer. It does not renew the deadline, so a
    // peer that sends byte by byte gains no time.
    void Read() {
        m_socket.async_read_some(asio::buffer(m_received),
                                 [self = shared_from_this()](asio::error_code error, std::size_t size) {
                                     if (error) {
                                         self->Close();
                                         return;
                                     }
                                     self->m_head.append(self->m_received.data(), size);
                                     self->Take();
                                 });
    }

    void Take() {
        // Searches the whole head again, so an end split between two reads is found.
        const std::size_t end = m_head.find("\r\n\r\n");
        if (end == std::string::npos && m_head.size() < kLongestHead) {
            Read();
            return;
        }
        // Also when there is no end at all.
        if (end > kLongestHead) {
            Send(Refused(kBadRequest));
            return;
        }
        // Whatever follows the blank line is ignored. The routes only look into `m_head`, and the
        // answer owns its text, so Send may free the head.
        Send(m_routes.Reply(std::string_view(m_head).substr(0, end)));
    }

    void Send(const Answer& answer) {
        // Refused requests count as having moved on too, since the peer did send something to
        // answer.
        m_places.MovedOn(place);
        // Swapping gives the memory back, where clear() would keep it for as long as the answer
        // takes to write.
        std::string().swap(m_head);
        // Kept in a member because the write reads from it until it completes.
        m_reply = Text(answer);
        Within(kWriteDeadline);
        asio::async_write(m_socket, asio::buffer(m_reply),
                          [self = shared_from_this()](asio::error_code, std::size_t) { self->Close(); });
    }

    const Routes& m_routes;
    Places<Connection>& m_places;
    tcp::socket m_socket;
    asio::steady_timer m_deadline;
    int m_step = 0;
    std::array<char, kReadSize> m_received{};
    std::string m_head;
    std::string m_reply;
};

}  // namespace

class WebPort::Site {
public:
    Site(Routes routes, const std::string& address, int preferredPort) : m_routes(std::move(routes)) {
        const asio::ip::address host = asio::ip::make_address(address);
        const tcp::endpoint anyPort(host, 0);
        m_acceptor.open(anyPort.protocol());
        m_acceptor.set_option(tcp::acceptor::reuse_address(true));
        asio::error_code taken;
        // Checked before the cast to 16 bits, which would turn 70000 into 4464.
        const bool exists = preferredPort >= 0 && preferredPort <= std::numeric_limits<std::uint16_t>::max();
        if (exists) m_acceptor.bind(tcp::endpoint(host, static_cast<asio::ip::port_type>(preferredPort)), taken);
        // Any failure to bind the preferred port leads here, not only a port in use. If this bind
        // fails as well, it throws.
        if (!exists || taken) m_acceptor.bind(anyPort);
        m_acceptor.listen(asio::socket_base::max_listen_connections);
        Accept();
    }

    int Port() const { return m_acceptor.local_endpoint().port(); }

    void Run() { m_io.run(); }
    void Stop() { m_io.stop(); }

private:
    void Accept() {
        m_acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
            if (error) {
                AcceptLater();
                return;
            }
            // Start's handlers take over ownership; a connection that set none ends with this
            // statement.
            std::make_shared<Connection>(m_routes, m_places, std::move(socket))->Start();
            Accept();
        });
    }

    /// When descriptors have run out, trying again at once would spin.
    void AcceptLater() {
        m_pause.expires_after(kPauseAfterFailedAccept);
        m_pause.async_wait([this](asio::error_code) { Accept(); });
    }

    // Connections live as long as the handlers that the context holds, so what they use must be made before it.
    Routes m_routes;
    Places<Connection> m_places{kMostConnections, kMostFromOneAddress};
    asio::io_context m_io{1};
    tcp::acceptor m_acceptor{m_io};
    asio::steady_timer m_pause{m_io};
};

WebPort::WebPort(Service& service, const Identities& identities, std::function<std::int64_t()> now,
                 const std::filesystem::path& folder, const std::string& address, int preferredPort) {
    try {
        m_site = std::make_unique<Site>(Routes(service, identities, std::move(now), folder), address, preferredPort);
    } catch (const asio::system_error& error) {
        throw std::runtime_error(fmt::format("cannot serve pictures on {}: {}", address, error.code().message()));
    }
    // Read before the thread starts, so that nothing else is using the acceptor.
    m_port = m_site->Port();
    m_thread = std::thread([this] { m_site->Run(); });
}

WebPort::~WebPort() {
    // Must come before the join: an accept or a pause is otherwise pending, so the thread would
    // not return. Answers still being written are cut off.
    m_site->Stop();
    m_thread.join();
}

}  // namespace zq::server
