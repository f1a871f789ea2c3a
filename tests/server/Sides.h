#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>

#include "support/RawClient.h"

namespace zq::test {

/// One side of a match as a phone plays it: it reads what the server sends at a pace, through the little that a
/// phone's link holds, and waits for the reply to each request before the next, keeping the results that it is told.
class PacedSide {
public:
    using Clock = std::chrono::steady_clock;

    /// What a phone's link holds that the game has not read.
    static constexpr int kLink = 16 << 10;

    PacedSide(RawClient& client, double bytesPerSecond) : m_client(client), m_bytesPerSecond(bytesPerSecond) {
        setsockopt(client.Socket(), SOL_SOCKET, SO_RCVBUF, &kLink, sizeof kLink);
        m_reader = std::jthread([this] { Read(); });
    }
    ~PacedSide() { shutdown(m_client.Socket(), SHUT_RDWR); }
    PacedSide(const PacedSide&) = delete;
    PacedSide& operator=(const PacedSide&) = delete;

    /// Sends `request` and waits for its reply, for the game's patience at the most: the reply, or nothing.
    std::optional<std::string> Ask(std::string_view request) {
        const auto sent = Clock::now();
        m_client.SendBytes(m_client.Encode(request));
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, kPatience, [this] { return !m_replies.empty() || m_ended; })) return {};
        m_longestWait = std::max(m_longestWait, Clock::now() - sent);
        if (m_replies.empty()) return {};
        std::string reply = std::move(m_replies.front());
        m_replies.pop_front();
        return reply;
    }

    /// Plays for `length` as the game does: blocks left every second and a keep-alive every four. Answers how many
    /// requests went unanswered within the game's patience, which ends the play.
    int Play(std::chrono::seconds length) {
        int unanswered = 0;
        const auto start = Clock::now();
        for (int second = 0; Clock::now() - start < length && unanswered == 0; ++second) {
            const std::string payload = second % 4 == 3 ? "C" : fmt::format("S|{}", 90 - second % 90);
            const auto reply = Ask("pvp||msg|text|" + payload);
            if (!reply || !reply->ends_with("|msg|ok")) ++unanswered;
            std::this_thread::sleep_until(start + std::chrono::seconds(second + 1));
        }
        return unanswered;
    }

    std::vector<std::string> Results() {
        const std::scoped_lock lock(m_mutex);
        return m_results;
    }
    /// The longest that a reply took to come.
    Clock::duration LongestWait() {
        const std::scoped_lock lock(m_mutex);
        return m_longestWait;
    }
    /// Whether the server has ended the connection.
    bool Ended() {
        const std::scoped_lock lock(m_mutex);
        return m_ended;
    }

private:
    /// How long the game waits for a reply.
    static constexpr auto kPatience = std::chrono::milliseconds(5100);

    void Read() {
        auto due = Clock::now();
        try {
            for (;;) {
                pollfd ready{m_client.Socket(), POLLIN, 0};
                const bool waiting = poll(&ready, 1, 0) > 0;
                const auto asked = Clock::now();
                const auto frame = m_client.Receive();
                if (!frame) break;
                {
                    const std::scoped_lock lock(m_mutex);
                    if (!wire::IsPush(*frame)) {
                        m_replies.push_back(*frame);
                    } else if (frame->starts_with("PVP_M|msg|result|")) {
                        m_results.push_back(*frame);
                    }
                }
                m_changed.notify_all();
                // A frame takes its time on the link from the moment it could come, as it does on a phone's: right
                // after the last when it waited already, however late this thread woke on a busy machine, else once it
                // has come.
                const auto got = Clock::now();
                if (!waiting && got - asked >= std::chrono::milliseconds(1)) due = std::max(due, got);
                due += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(frame->size() + 1) / m_bytesPerSecond));
                std::this_thread::sleep_until(due);
            }
        } catch (const std::runtime_error&) {
            // A wait in vain ends the reading too.
        }
        const std::scoped_lock lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }

    RawClient& m_client;
    const double m_bytesPerSecond;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_replies;
    std::vector<std::string> m_results;
    Clock::duration m_longestWait{};
    bool m_ended = false;
    std::jthread m_reader;
};

/// Clients that each ask again and again at their own pace, each on a thread of its own, until this object goes or
/// for `length` at the most.
class Pacers {
public:
    /// `ask(index)` asks the `index`th client's next request; it runs every `period`.
    Pacers(std::size_t count, std::chrono::milliseconds period, std::chrono::seconds length,
           const std::function<void(std::size_t)>& ask) {
        for (std::size_t index = 0; index < count; ++index) {
            m_threads.emplace_back([index, period, length, ask](const std::stop_token& stop) {
                const auto start = std::chrono::steady_clock::now();
                for (auto next = start; !stop.stop_requested() && next - start < length; next += period) {
                    try {
                        ask(index);
                    } catch (const std::runtime_error&) {
                        // One that the server dropped or kept waiting asks no more.
                        return;
                    }
                    std::this_thread::sleep_until(next + period);
                }
            });
        }
    }

    /// Stops them all before waiting for any.
    ~Pacers() {
        for (std::jthread& thread : m_threads) thread.request_stop();
    }
    Pacers(const Pacers&) = delete;
    Pacers& operator=(const Pacers&) = delete;

private:
    std::vector<std::jthread> m_threads;
};

/// A chat line as long as the game lets one be: 1,000 letters of three bytes.
inline std::string LongestChatLine() {
    std::string line;
    for (int letter = 0; letter < 1000; ++letter) line += "별";
    return line;
}

}  // namespace zq::test
