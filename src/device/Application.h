#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "base/ProcessWide.h"

namespace zq::device {

/// The running program as the system sees it: in front or not, and whether it has asked to end.
class Application : public ProcessWide<Application> {
public:
    /// Why the game is not in front.
    enum class Absence {
        /// No game step runs.
        Minimised,
        /// A full-screen ad or a sheet of the system lies over it.
        Covered,
        /// A link has been opened in another program.
        InBrowser,
    };

    /// The first absence raises focus lost, then pause; the end of the last raises resume, then focus gained.
    static void Leave(Absence reason);
    /// Does nothing if the game has not left for that reason.
    static void Return(Absence reason);
    static bool IsAway(Absence reason) { return Current().m_absences.contains(reason); }

    /// Ends the program after this frame.
    static void Quit();
    /// However the program ends from now on, it reports failure.
    static void MarkFailed() { Current().m_hasFailed = true; }
    static std::optional<int> ExitCode() { return Current().m_exitCode; }

    /// Real time, for measuring the start-up.
    static double SecondsSinceStart();

    /// Hands memory that has been freed back to the system.
    static void ReleaseFreeMemory();

    /// Runs an action at the start of the next frame, as a phone's services answer.
    static void Post(std::function<void()> action) { Current().m_posted.push_back(std::move(action)); }
    void RunPosted();

    // What the game asks of the display. Its logic steps 60 times a second regardless.
    int verticalSyncCount = 1;
    std::optional<int> targetFrameRate;
    bool keepsScreenAwake = false;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::multiset<Absence> m_absences;
    std::optional<int> m_exitCode;
    bool m_hasFailed = false;
    std::vector<std::function<void()>> m_posted;
};

}  // namespace zq::device
