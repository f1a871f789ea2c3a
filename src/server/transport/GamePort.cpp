#include "server/transport/GamePort.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <asio/write.hpp>
#include <fmt/core.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <sys/resource.h>

#include "server/Fields.h"
#include "server/Service.h"
#include "server/store/Password.h"
#include "server/transport/Households.h"
#include "server/transport/Places.h"
#include "wire/Frames.h"

namespace zq::server {
namespace {

using asio::ip::tcp;

constexpr std::size_t kLongestFrame = 64 << 10;
/// A connection that has more than this waiting for its peer, or from it, is dropped: the peer has fallen behind.
constexpr std::size_t kLongestQueue = 256 << 10;
/// What the kernel may hold for a peer, beyond the bounds: it doubles this. Left to itself, it would take megabytes of
/// replies from a peer that never reads, and the server would go on making them.
constexpr int kKernelQueue = kLongestQueue / 2;
/// What the kernel may hold from a peer at the most, its own overhead counted as bytes: twice what it is told to hold,
/// and as much again. Once this much more has been taken, whatever the peer had sent before has been taken too.
constexpr std::size_t kKernelHoldsFromPeer = 4 * static_cast<std::size_t>(kKernelQueue);
/// What the kernel may hold for a peer that it has not sent yet, beyond what it is writing. The rest waits here, where
/// what the peer needs for its own play can go ahead of other pushes.
constexpr int kKernelUnsent = 16 << 10;
/// Pushes that are no part of the peer's play go to the kernel this much at a time, at the most, so that a reply or a
/// relay that comes meanwhile waits behind little of them.
constexpr std::size_t kPushesAtOnce = 16 << 10;
/// Chat lines wait for a peer this long at the most, and this much of them: past either the oldest are dropped for that
/// peer, which reads the last lines with the chat's history.
constexpr std::chrono::seconds kChatPatience{3};
constexpr std::size_t kChatKept = 32 << 10;
/// Moments at which the bytes taken from a peer were counted, at the most, and the least time between two of them.
constexpr std::size_t kMostCounts = 64;
constexpr std::chrono::milliseconds kTimeBetweenCounts{50};
/// What is kept for a reply before its request is served, since no reply is longer: its command word, checksum and
/// row of fields.
constexpr std::size_t kLongestReply = kLongestFrame + kLongestRow + 64;
/// What all connections may have waiting together. Past it, the longest queues are dropped first.
constexpr std::size_t kLongestQueuesInAll = 32 << 20;
/// Connections of one address, at the most; and never more than this share of all the places.
constexpr std::size_t kMostFromOneAddress = 4096;
constexpr std::size_t kShareOfOneAddress = 4;
/// Descriptors kept for the web port, the database and the connections that come while all the places are taken.
constexpr rlim_t kDescriptorsKept = 512 + 64 + 64;
constexpr rlim_t kFewestPlaces = 16;
/// When memory for this much has been freed, or for this many connections, it goes back to the system.
constexpr std::size_t kFreedWorthGivingBack = 8 << 20;
constexpr std::size_t kEndedWorthGivingBack = 1000;
/// Larger blocks get pages of their own, which go back to the system when they are freed. Replies up to the longest
/// stay in the heap, whose memory is used again for the next without faulting its pages in anew.
constexpr int kLargestBlockInTheHeap = 4 << 20;
constexpr std::size_t kReadSize = 16 << 10;
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{100};
constexpr int kStretchers = 2;
/// How often the service settles what time decides, and freed memory is given back.
constexpr std::chrono::seconds kRoundPeriod{1};

class Connection;

std::size_t Held(const std::string& text) {
    return text.empty() ? 0 : text.capacity();
}

/// Frames for a peer: bytes of the connection's own, or one chat line that other connections send too.
struct Piece {
    std::string own;
    std::shared_ptr<const std::string> shared;
    /// When a chat line came.
    std::chrono::steady_clock::time_point queued{};

    asio::const_buffer Bytes() const { return shared ? asio::buffer(*shared) : asio::buffer(own); }
};

/// What a connection holds: what waits for its peer, and from it, as far as each bound counts it.
struct Amounts {
    /// What its own bound counts, frames that it shares with others among them.
    std::size_t queued = 0;
    /// What it holds alone, which the bound of all counts; what it shares counts there once for all.
    std::size_t owned = 0;
};

/// How many connections may be open: as many as the descriptors allow, less those kept for the rest.
struct Limits {
    static Limits FromDescriptors();

    std::size_t inAll;
    std::size_t fromOneAddress;
};

Limits Limits::FromDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    }
    const rlim_t descriptors = limit.rlim_cur == RLIM_INFINITY ? rlim_t{1} << 20 : limit.rlim_cur;
    const auto inAll = static_cast<std::size_t>(
        std::max(descriptors > kDescriptorsKept ? descriptors - kDescriptorsKept : 0, kFewestPlaces));
    return {inAll, std::clamp(inAll / kShareOfOneAddress, std::size_t{1}, kMostFromOneAddress)};
}

/// Every connection: what they have waiting together, and the order in which they last sent a whole frame.
/// It lives on the thread that serves everyone, like the connections.
class Queues {
public:
    explicit Queues(Limits limits) : m_places(limits.inAll, limits.fromOneAddress) {}

    /// Gives `connection` a place, taking it from the longest stalled of its address, or of all, when none is free.
    /// False when it is turned away.
    bool Join(Connection& connection);
    /// Moves `connection` to the end of the stalled ones, since it has just sent a whole frame.
    void Spoke(Connection& connection);
    void Leave(Connection& connection);

    /// Keeps the place of a side in a match from newcomers until `until`, or no longer.
    void KeepPlace(Connection& connection, std::optional<std::chrono::steady_clock::time_point> until);
    /// Lets go of the places kept until now.
    void ExpireKeptPlaces() { m_places.Expire(std::chrono::steady_clock::now()); }

    /// Keeps the sum and the order by size up to date.
    void Changed(Connection& connection, Amounts before, Amounts after);
    /// Counts a frame that several connections hold once, from the first that holds it to the last.
    void Hold(const std::shared_ptr<const std::string>& frame);
    void Unhold(const std::shared_ptr<const std::string>& frame);
    /// Counts memory kept for a reply that is being made, which no drop would give back.
    void Keep(std::size_t bytes) { m_total += bytes; }
    void Unkeep(std::size_t bytes) { m_total -= bytes; }
    /// Drops the connections with the longest queues, other than `keep`, until the rest and `extra` fit in the
    /// budget. False when they cannot.
    bool Balance(std::size_t extra = 0, const Connection* keep = nullptr);

    /// Gives freed memory back to the system once much has been freed since the last time.
    void GiveBackWhenFreed();

    /// Where every connection reads into, before its bytes go to the connection's own frames.
    std::array<char, kReadSize>& Received() { return m_received; }

private:
    Places<Connection> m_places;
    std::size_t m_total = 0;
    std::set<std::pair<std::size_t, Connection*>> m_bySize;
    /// How many connections hold each shared frame.
    std::unordered_map<const std::string*, std::size_t> m_holders;
    std::size_t m_mostTotal = 0;
    std::size_t m_mostConnections = 0;
    std::array<char, kReadSize> m_received{};
};

/// One peer. Its pending operations keep it alive, so closing the socket ends it.
/// It takes the next request only while its reply would fit beside what waits for its peer: a peer that does not
/// read stalls nobody but itself, and one that falls too far behind is dropped. What it has sent of a frame counts as
/// much as what waits for it.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Service& service, tcp::socket socket, Queues& queues, asio::thread_pool& stretchers, StretchLine& line)
        : m_service(service),
          m_socket(std::move(socket)),
          m_idleTimer(m_socket.get_executor()),
          m_deferTimer(m_socket.get_executor()),
          m_queues(queues),
          m_stretchers(stretchers),
          m_line(line) {}
    ~Connection() {
        Unkeep();
        const Amounts held = Counts();
        ReleaseAll();
        m_queues.Changed(*this, held, {});
        m_queues.Leave(*this);
        // Only when the port stops does a dropped connection end before it has closed, and then nobody is told.
        m_session.cutByServer = false;
        m_service.Forget(m_session);
    }

    void Start(int webPort) {
        asio::error_code failsAgainOnUse;
        m_socket.set_option(tcp::no_delay(true), failsAgainOnUse);
        m_socket.set_option(asio::socket_base::send_buffer_size(kKernelQueue), failsAgainOnUse);
        m_socket.set_option(asio::socket_base::receive_buffer_size(kKernelQueue), failsAgainOnUse);
        m_socket.non_blocking(true, failsAgainOnUse);
        const asio::ip::address host = m_socket.local_endpoint(failsAgainOnUse).address();
        m_session.webAddress = host.is_v6() ? fmt::format("[{}]:{}", host.to_string(), webPort)
                                            : fmt::format("{}:{}", host.to_string(), webPort);
        m_session.peerAddress = HouseholdOf(m_socket.remote_endpoint(failsAgainOnUse).address());
        m_session.send = [this](std::string_view text) { Send(text, Kind::Play); };
        m_session.push = [this](std::string_view text) { Send(text, Kind::Push); };
        m_session.share = [this](const std::shared_ptr<const std::string>& frame) { Share(frame); };
        m_session.relay = [this](std::string_view text) { Send(text, Kind::Relay); };
        m_session.relayed = [this] { return m_relaysQueued + m_relaysWriting; };
        m_session.caughtUp = [this] { return CaughtUp(); };
        m_session.keepPlace = [this](std::optional<Clock::time_point> until) {
            m_queues.KeepPlace(*this, until);
            Duelling(until.has_value());
        };
        m_session.defer = [this](Session::Clock::time_point notBefore, std::function<void()> work,
                                 std::function<void()> then) { Defer(notBefore, std::move(work), std::move(then)); };
        if (!m_queues.Join(*this)) {
            // It has no handlers yet, so it ends once the acceptor lets go of it.
            m_socket.close(failsAgainOnUse);
            return;
        }

        m_service.Greet(m_session);
        WatchForSilence();
        TakeTurn();
    }

    /// What waits for the peer, and from it, as far as it counts against the bounds.
    Amounts Counts() const {
        if (m_dropped) return {};
        return {Waiting() + m_splitter.Held(), m_ownHeld + m_splitter.Held()};
    }

    const std::string& Address() const { return m_session.peerAddress; }

    /// Ends the connection as a lost one ends, once the handler that runs now has finished.
    void Drop() {
        if (m_dropped) return;
        m_session.cutByServer = true;
        Cut();
    }

    /// Ends the connection, whose place a newcomer takes. That is no doing of its peer's either.
    void GiveWay() {
        if (m_dropped) return;
        m_session.cutByServer = true;
        Cut();
    }

    std::optional<Places<Connection>::Place> place;

private:
    using Clock = std::chrono::steady_clock;

    /// What a frame for the peer is: part of its own play (a reply, an owed push), an opponent's relay, which is part
    /// of it too, or a push of another's.
    enum class Kind { Play, Relay, Push };

    /// Replies and pushes that wait for the peer, what it shares with others among them.
    std::size_t Waiting() const { return m_ownHeld + m_sharedHeld; }
    /// What waits for the peer of its own play, in the backlog and in the write.
    std::size_t PlayWaiting() const { return m_playWaiting + m_playWriting; }
    /// Of that, what is no relay of its opponent's: its replies, and what the server owes it.
    std::size_t OwnWaiting() const { return PlayWaiting() - m_relaysQueued - m_relaysWriting; }

    /// While its player is a side in a match, what the peer needs for its play goes ahead of others' pushes, chat
    /// lines wait for it only so long, and the kernel holds little for it unsent, so that the rest waits here where it
    /// can be passed. Else everything goes out in the order in which it came, as clients read it.
    void Duelling(bool duelling) {
        if (m_duelling == duelling || !m_socket.is_open()) return;
        m_duelling = duelling;
        const int unsent = duelling ? kKernelUnsent : 0;
        setsockopt(m_socket.native_handle(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsent, sizeof unsent);
        if (duelling) return;
        std::move(m_pushes.begin(), m_pushes.end(), std::back_inserter(m_backlog));
        m_pushes.clear();
        m_chatWaiting = 0;
    }

    /// Now while the connection waits for bytes and none have come; else the last moment at which that was so, or up
    /// to which it has taken all that its peer had sent. So it stands still while the thread that serves everyone does
    /// not run, or the peer's frames wait for their turn, or the server holds the peer's next frame back while what it
    /// has for the peer's play waits for its link; but not while the peer sends more than is served, which would keep
    /// its frames waiting for ever.
    Clock::time_point CaughtUp() {
        if (m_waitsForWrite) return m_caughtUp;
        asio::error_code error;
        if (m_awaitsBytes && m_socket.available(error) == 0 && !error) m_caughtUp = Clock::now();
        const std::size_t taken = m_read - m_splitter.Waiting();
        while (!m_counts.empty() && taken >= m_counts.front().read + kKernelHoldsFromPeer) {
            m_caughtUp = std::max(m_caughtUp, m_counts.front().at);
            m_counts.pop_front();
        }
        return m_caughtUp;
    }

    void TakeTurn() {
        if (m_deferred || m_dropped || !m_socket.is_open()) return;
        if (!m_splitter.HasFrame()) {
            if (m_splitter.Waiting() > kLongestFrame) {
                Close();
            } else {
                // The next request may have come already, and then no wait is needed for it.
                Receive();
            }
            return;
        }
        if (!Keep()) {
            // From here on the server holds the peer back, so its silence stands still where it is now.
            if (!m_waitsForWrite) m_caughtUp = CaughtUp();
            m_waitsForWrite = true;
            return;
        }
        m_waitsForWrite = false;

        std::optional<std::string> frame;
        Counted([&] { frame = m_splitter.Next(); });
        if (!frame || frame->size() > kLongestFrame || *frame == wire::kGoodbye) {
            Unkeep();
            if (frame) {
                Close();
            } else {
                // Only empty frames came. The next turn waits for the others' turns, so that a flood of them neither
                // holds the thread nor nests calls without end.
                Next();
            }
            return;
        }

        m_lastFrame = Clock::now();
        m_spoke = true;
        m_queues.Spoke(*this);
        if (*frame != wire::kHeartbeat) m_service.Answer(m_session, *frame);
        Unkeep();
        Next();
    }

    void Next() {
        asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->TakeTurn(); });
    }

    /// Keeps memory for the next reply, beside what waits for the peer and within what all may hold. False when the
    /// reply must wait for the peer to take the replies that it has. A side in a match does not wait for its opponent's
    /// relays, which have a bound of their own and keep coming, nor for others' pushes, which its reply goes ahead of.
    bool Keep() {
        if (m_kept > 0) return true;
        const std::size_t ahead = m_duelling ? OwnWaiting() : Waiting();
        if (ahead > 0 && ahead + kLongestReply > kLongestQueue) return false;
        if (!m_queues.Balance(kLongestReply, this)) return false;
        m_kept = kLongestReply;
        m_queues.Keep(m_kept);
        return true;
    }

    void Unkeep() {
        m_queues.Unkeep(m_kept);
        m_kept = 0;
    }

    /// Waits for bytes, which are read into the buffer that every connection shares, so that a peer that sends
    /// nothing costs no buffer.
    void Read() {
        m_awaitsBytes = true;
        m_socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](asio::error_code error) {
            self->m_awaitsBytes = false;
            if (error) {
                self->Close();
                return;
            }
            self->Receive();
        });
    }

    void Receive() {
        if (m_dropped || !m_socket.is_open()) return;
        auto& received = m_queues.Received();
        const Clock::time_point now = Clock::now();
        if (m_counts.size() < kMostCounts && (m_counts.empty() || now - m_counts.back().at >= kTimeBetweenCounts)) {
            // What the peer had sent by now is what has been read, and what the kernel holds.
            m_counts.push_back({now, m_read});
        }
        asio::error_code error;
        const std::size_t size = m_socket.read_some(asio::buffer(received), error);
        if (error == asio::error::would_block || error == asio::error::try_again) {
            // Every whole frame that the peer has sent has been taken.
            m_caughtUp = now;
            m_counts.clear();
            Read();
            return;
        }
        if (error) {
            Close();
            return;
        }
        m_read += size;
        Counted([&] { m_splitter.Append({received.data(), size}); });
        m_queues.Balance();
        // Bytes that end no frame wait for more; reading again here would nest without end.
        if (m_splitter.HasFrame() || m_splitter.Waiting() > kLongestFrame) {
            TakeTurn();
        } else {
            Read();
        }
    }

    /// Runs `work` on a stretcher once `notBefore` has come, and `then` back here. Requests wait meanwhile.
    /// Only logins are put off, and their replies are short, so no memory is kept for them in between. The stretchers
    /// take the works of all addresses in turn.
    void Defer(Session::Clock::time_point notBefore, std::function<void()> work, std::function<void()> then) {
        m_deferred = true;
        Unkeep();
        m_deferTimer.expires_at(notBefore);
        m_deferTimer.async_wait([self = shared_from_this(), work = std::move(work),
                                 then = std::move(then)](asio::error_code error) mutable {
            if (error || !self->m_socket.is_open()) return;
            const auto executor = self->m_socket.get_executor();
            // Taken first, since the arguments of a call are made in no set order and the next one moves `self`.
            StretchLine& line = self->m_line;
            asio::thread_pool& stretchers = self->m_stretchers;
            const std::string address = self->Address();
            line.Add(address,
                     [executor, self = std::move(self), work = std::move(work), then = std::move(then)]() mutable {
                         work();
                         // The last hold on the connection must not go on this thread.
                         asio::post(executor, [self = std::move(self), then = std::move(then)] {
                             self->m_deferred = false;
                             if (!self->m_socket.is_open() || self->m_dropped) return;
                             then();
                             self->TakeTurn();
                         });
                     });
            asio::post(stretchers, [&line] { line.RunNext(); });
        });
    }

    /// Pushes count as much as replies: a peer that cannot take them all is dropped, since a missed move would leave
    /// it out of step. A frame of its play larger than the bound still goes out alone, ahead of pushes of others. A
    /// reply takes the place of the memory kept for it.
    /// A relay of the opponent's is counted apart too, for the duels' own bound.
    void Send(std::string_view text, Kind kind) {
        if (m_dropped || !m_socket.is_open()) return;
        bool wasEmpty = Waiting() == 0;
        if (m_duelling && kind == Kind::Play) wasEmpty = OwnWaiting() == 0;
        if (m_duelling && kind == Kind::Relay) wasEmpty = PlayWaiting() == 0;
        Unkeep();
        std::deque<Piece>& queue = m_duelling && kind == Kind::Push ? m_pushes : m_backlog;
        Counted([&] {
            if (queue.empty() || queue.back().shared) queue.emplace_back();
            std::string& own = queue.back().own;
            const std::size_t before = Held(own);
            wire::AppendFrame(own, text);
            m_ownHeld += Held(own) - before;
        });
        if (kind != Kind::Push) m_playWaiting += text.size() + 1;
        if (kind == Kind::Relay) m_relaysQueued += text.size() + 1;
        Enqueued(wasEmpty);
    }

    /// A chat line that other connections hold too counts toward this one's own bound whole, and toward the bound of
    /// all once. It waits behind everything else, and only so long and so much.
    void Share(const std::shared_ptr<const std::string>& frame) {
        if (m_dropped || !m_socket.is_open() || !frame) return;
        const bool wasEmpty = Waiting() == 0;
        Counted([&] {
            if (m_duelling) {
                const Clock::time_point now = Clock::now();
                DropChat(now, frame->size());
                m_pushes.push_back({{}, frame, now});
                m_chatWaiting += frame->size();
            } else {
                m_backlog.push_back({{}, frame});
            }
            m_sharedHeld += frame->size();
            m_queues.Hold(frame);
        });
        Enqueued(wasEmpty);
    }

    /// Drops the chat lines that have waited too long, and the oldest while the rest and `room` more would be too
    /// many. The peer misses them alone; the chat's history still holds the last.
    void DropChat(Clock::time_point now, std::size_t room = 0) {
        std::deque<Piece> kept;
        while (!m_pushes.empty()) {
            Piece piece = std::move(m_pushes.front());
            m_pushes.pop_front();
            const bool stale = piece.queued + kChatPatience < now;
            if (piece.shared && (stale || m_chatWaiting + room > kChatKept)) {
                m_chatWaiting -= piece.shared->size();
                Release(piece);
            } else {
                kept.push_back(std::move(piece));
            }
        }
        m_pushes.swap(kept);
    }

    /// Drops the connection whose peer has fallen behind, or starts the write.
    void Enqueued(bool wasEmpty) {
        if (!wasEmpty && Waiting() + m_splitter.Held() > kLongestQueue) {
            Drop();
            return;
        }
        m_queues.Balance();
        if (!m_dropped && m_writing.empty()) Write();
    }

    /// Writes all that waits of the peer's play, or when none does, the next pushes of others.
    void Write() {
        if (!m_writing.empty()) return;
        if (!m_backlog.empty()) {
            m_writing.assign(std::make_move_iterator(m_backlog.begin()), std::make_move_iterator(m_backlog.end()));
            m_backlog.clear();
            m_playWriting = std::exchange(m_playWaiting, 0);
            m_relaysWriting = std::exchange(m_relaysQueued, 0);
        } else {
            Counted([this] { DropChat(Clock::now()); });
            for (std::size_t taken = 0;
                 !m_pushes.empty() && (taken == 0 || taken + Size(m_pushes.front()) <= kPushesAtOnce);) {
                taken += Size(m_pushes.front());
                if (m_pushes.front().shared) m_chatWaiting -= m_pushes.front().shared->size();
                m_writing.push_back(std::move(m_pushes.front()));
                m_pushes.pop_front();
            }
        }
        if (m_writing.empty()) return;
        m_buffers.clear();
        for (const Piece& piece : m_writing) m_buffers.push_back(piece.Bytes());
        asio::async_write(m_socket, m_buffers, [self = shared_from_this()](asio::error_code error, std::size_t) {
            self->Counted([&self] { self->ReleasePieces(self->m_writing); });
            self->m_playWriting = self->m_relaysWriting = 0;
            if (error) return self->Close();
            self->Written();
        });
    }

    void Written() {
        // The next request may make a reply, which goes ahead of the pushes that wait.
        if (m_waitsForWrite && (m_duelling ? OwnWaiting() : Waiting()) == 0) TakeTurn();
        if (!m_dropped && m_socket.is_open()) Write();
    }

    static std::size_t Size(const Piece& piece) { return piece.shared ? piece.shared->size() : piece.own.size(); }

    /// Gives back a piece's memory.
    void Release(const Piece& piece) {
        m_ownHeld -= Held(piece.own);
        if (piece.shared) {
            m_sharedHeld -= piece.shared->size();
            m_queues.Unhold(piece.shared);
        }
    }

    /// Gives back the pieces, and their memory.
    template <typename Pieces>
    void ReleasePieces(Pieces& pieces) {
        for (const Piece& piece : pieces) Release(piece);
        Pieces().swap(pieces);
    }

    void ReleaseAll() {
        ReleasePieces(m_backlog);
        ReleasePieces(m_pushes);
        ReleasePieces(m_writing);
        std::vector<asio::const_buffer>().swap(m_buffers);
        m_relaysQueued = m_relaysWriting = 0;
        m_playWaiting = m_playWriting = 0;
        m_chatWaiting = 0;
    }

    /// Makes a change to what waits, and keeps the sum over all connections up to date.
    template <typename Change>
    void Counted(const Change& change) {
        const Amounts before = Counts();
        change();
        m_queues.Changed(*this, before, Counts());
    }

    /// A connection that has sent no whole frame yet has less time.
    void WatchForSilence() {
        const auto limit =
            m_spoke ? m_service.IdleLimit() : std::min(m_service.IdleLimit(), m_service.FirstFrameLimit());
        m_idleTimer.expires_at(m_lastFrame + limit);
        m_idleTimer.async_wait([self = shared_from_this(), watched = m_lastFrame](asio::error_code) {
            if (self->m_lastFrame == watched || !self->m_socket.is_open()) return self->Close();
            self->WatchForSilence();
        });
    }

    /// Closes the socket and gives back at once what waited for the peer and from it, though the connection lives on
    /// until its handlers have run. Its session ends later, since the handler that runs now may be going through the
    /// sessions.
    void Cut() {
        Counted([this] {
            m_dropped = true;
            Shut();
        });
        asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->Close(); });
    }

    void Close() {
        m_service.Forget(m_session);
        Counted([this] { Shut(); });
    }

    /// Once the socket is closed, no operation uses the connection's buffers any more.
    void Shut() {
        Unkeep();
        m_queues.Leave(*this);
        asio::error_code ignored;
        m_socket.close(ignored);
        m_idleTimer.cancel();
        m_deferTimer.cancel();
        ReleaseAll();
        m_splitter = {};
    }

    Service& m_service;
    Session m_session;
    tcp::socket m_socket;
    asio::steady_timer m_idleTimer;
    asio::steady_timer m_deferTimer;
    Queues& m_queues;
    asio::thread_pool& m_stretchers;
    StretchLine& m_line;
    /// Since the connection's start, until its first whole frame.
    Clock::time_point m_lastFrame = Clock::now();
    bool m_spoke = false;

    wire::FrameSplitter m_splitter;
    std::vector<Piece> m_writing;
    std::vector<asio::const_buffer> m_buffers;
    /// What waits of the peer's own play, and what waits of others' pushes behind it.
    std::deque<Piece> m_backlog;
    std::deque<Piece> m_pushes;
    /// The memory of the pieces' own bytes, and the sizes of those that they share.
    std::size_t m_ownHeld = 0;
    std::size_t m_sharedHeld = 0;
    /// Of the peer's play, in the backlog and in the write; and of chat lines, in the pushes.
    std::size_t m_playWaiting = 0;
    std::size_t m_playWriting = 0;
    std::size_t m_chatWaiting = 0;
    bool m_duelling = false;
    /// Of the opponent's relays, in the backlog and in the write.
    std::size_t m_relaysQueued = 0;
    std::size_t m_relaysWriting = 0;
    bool m_awaitsBytes = false;
    Clock::time_point m_caughtUp = Clock::now();
    /// Bytes read from the peer in all, and what that was at moments since it was last caught up.
    std::size_t m_read = 0;
    struct Count {
        Clock::time_point at;
        std::size_t read;
    };
    std::deque<Count> m_counts;
    /// Memory kept for the reply to the request that is being served.
    std::size_t m_kept = 0;
    bool m_waitsForWrite = false;
    bool m_deferred = false;
    bool m_dropped = false;
};

bool Queues::Join(Connection& connection) {
    Connection* givesWay = m_places.Join(connection, connection.place, connection.Address());
    if (givesWay == &connection) return false;
    if (givesWay) givesWay->GiveWay();
    m_mostConnections = std::max(m_mostConnections, m_places.Taken());
    return true;
}

void Queues::Spoke(Connection& connection) {
    m_places.MovedOn(connection.place);
}

void Queues::Leave(Connection& connection) {
    m_places.Leave(connection.place);
}

void Queues::KeepPlace(Connection& connection, std::optional<std::chrono::steady_clock::time_point> until) {
    m_places.Keep(connection.place, until);
}

void Queues::Changed(Connection& connection, Amounts before, Amounts after) {
    if (before.queued != after.queued) {
        if (before.queued > 0) m_bySize.erase({before.queued, &connection});
        if (after.queued > 0) m_bySize.emplace(after.queued, &connection);
    }
    m_total = m_total + after.owned - before.owned;
    m_mostTotal = std::max(m_mostTotal, m_total);
}

void Queues::Hold(const std::shared_ptr<const std::string>& frame) {
    if (m_holders[frame.get()]++ > 0) return;
    m_total += frame->size();
    m_mostTotal = std::max(m_mostTotal, m_total);
}

void Queues::Unhold(const std::shared_ptr<const std::string>& frame) {
    const auto holders = m_holders.find(frame.get());
    if (holders == m_holders.end() || --holders->second > 0) return;
    m_holders.erase(holders);
    m_total -= frame->size();
}

bool Queues::Balance(std::size_t extra, const Connection* keep) {
    while (m_total + extra > kLongestQueuesInAll) {
        auto longest = m_bySize.rbegin();
        if (longest != m_bySize.rend() && longest->second == keep) ++longest;
        if (longest == m_bySize.rend()) return false;
        longest->second->Drop();
    }
    return true;
}

void Queues::GiveBackWhenFreed() {
    if (m_mostTotal < m_total + kFreedWorthGivingBack && m_mostConnections < m_places.Taken() + kEndedWorthGivingBack) {
        return;
    }
    // The allocator keeps freed memory that lies between blocks still in use, however much there is.
    malloc_trim(0);
    m_mostTotal = m_total;
    m_mostConnections = m_places.Taken();
}

}  // namespace

class GamePort::Listener {
public:
    Listener(Service& service, const tcp::endpoint& endpoint)
        : m_service(service), m_queues(Limits::FromDescriptors()), m_acceptor(m_io, endpoint) {}

    int Port() const { return m_acceptor.local_endpoint().port(); }

    void Run(int webPort) {
        m_signals.async_wait([this](asio::error_code, int) { m_io.stop(); });
        Accept(webPort);
        RoundLater();
        m_io.run();
    }

private:
    void Accept(int webPort) {
        m_acceptor.async_accept([this, webPort](asio::error_code error, tcp::socket socket) {
            if (error) return AcceptLater(webPort);
            std::make_shared<Connection>(m_service, std::move(socket), m_queues, m_stretchers, m_line)->Start(webPort);
            Accept(webPort);
        });
    }

    void RoundLater() {
        m_round.expires_after(kRoundPeriod);
        m_round.async_wait([this](asio::error_code error) {
            if (error) return;
            m_service.Tick();
            m_queues.ExpireKeptPlaces();
            m_queues.GiveBackWhenFreed();
            RoundLater();
        });
    }

    /// When descriptors have run out, trying again at once would spin.
    void AcceptLater(int webPort) {
        m_pause.expires_after(kPauseAfterFailedAccept);
        m_pause.async_wait([this, webPort](asio::error_code) { Accept(webPort); });
    }

    Service& m_service;
    // Connections live as long as the handlers that the context holds, so what they use must be made before it.
    Queues m_queues;
    asio::io_context m_io{1};
    tcp::acceptor m_acceptor;
    asio::steady_timer m_pause{m_io};
    asio::steady_timer m_round{m_io};
    asio::signal_set m_signals{m_io, SIGINT, SIGTERM};
    /// Passwords are stretched here, away from the thread that serves everyone, in the line's order.
    StretchLine m_line;
    asio::thread_pool m_stretchers{kStretchers};
};

GamePort::GamePort(Service& service, const std::string& address, int port) {
    // Fixed, since the allocator would otherwise raise it with every long reply that is freed. What is freed at the
    // heap's top then stays for the next reply too, rather than going back at every free: it goes back with the rest.
    mallopt(M_MMAP_THRESHOLD, kLargestBlockInTheHeap);
    mallopt(M_TRIM_THRESHOLD, kFreedWorthGivingBack);
    try {
        const tcp::endpoint endpoint(asio::ip::make_address(address), static_cast<asio::ip::port_type>(port));
        m_listener = std::make_unique<Listener>(service, endpoint);
    } catch (const asio::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
    }
}

GamePort::~GamePort() = default;

int GamePort::Port() const {
    return m_listener->Port();
}

void GamePort::Run(int webPort) {
    m_listener->Run(webPort);
}

}  // namespace zq::server
