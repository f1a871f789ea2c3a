#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "support/Process.h"
#include "support/TemporaryFolder.h"

namespace zq::test {

/// The codes of the languages that the game speaks, in which the server's content writes each of its texts.
inline constexpr std::array<std::string_view, 15> kLanguages{"en", "ko", "ja", "zh_cn", "zh_tw", "pt", "es", "de",
                                                             "ru", "ar", "fr", "id",    "it",    "vi", "th"};

/// A text of the content that reads the same in every language, as JSON, for a patch.
std::string InEveryLanguage(std::string_view text);

/// The real server program on a loopback port, with a database of its own. The test's target must list
/// `zanquorim-server` under NEEDS. The process ends with this object, or with the thread that started it.
///
///     LocalServer server({.now = "2027-01-04T12:00:00Z"});
///     server.Patch("values.json", R"({"matching_AI": 1})");
///     server.Start();
class LocalServer {
public:
    struct Options {
        /// Where the server's calendar starts; empty for the real time.
        std::string now;
        /// Whether the login throttle's clock stands still but for the steps of `StepClock`, so that a verdict never
        /// hangs on how fast the machine runs; else it is the steady clock.
        bool testClock = false;
        /// How many files it may have open, when not as many as this process.
        int descriptors = 0;
    };

    /// Reserves the port and the next one up for the web port, which refuse connections whenever the server is not
    /// running.
    explicit LocalServer(Options options);
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Returns once the server is listening. Throws `std::runtime_error` with its complaint when it gives up.
    void Start();
    /// As abrupt as a crash.
    void Kill();
    /// Asks it to stop, and gives its exit code.
    int Terminate();
    /// Kills it and starts it again on the same port and database, at another moment when one is given.
    void Restart(std::string_view now = {});

    /// Moves the test clock on, and returns once the server has taken the step. A restart starts it again where the
    /// steady clock is.
    void StepClock(std::chrono::milliseconds step);

    /// Applies a JSON merge patch to this server's copy of a file in content/server. It counts from the next start.
    void Patch(std::string_view file, std::string_view patch);
    /// The patch that keeps the big banner and the daily gift from opening over the main scene.
    void SwitchOffLaunchPopups();

    int Port() const { return m_port; }
    /// "127.0.0.1:port".
    std::string Address() const;
    pid_t ProcessId() const { return m_process ? m_process->Id() : 0; }
    std::filesystem::path DatabaseFile() const { return m_folder / "server.db"; }
    /// What it has written to standard error since it last started.
    std::string Errors() const;
    /// Its resident memory at the most since it started, from the kernel's accounts.
    double PeakMebibytes() const;
    /// Its resident memory now.
    double ResidentMebibytes() const;

private:
    int Stop(int signal);

    Options m_options;
    TemporaryFolder m_folder;
    /// Of the game's port and the web port.
    std::pair<int, int> m_reservations;
    int m_port;
    std::optional<Process> m_process;
};

}  // namespace zq::test
