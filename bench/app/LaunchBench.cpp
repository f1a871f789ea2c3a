// The game as a player starts it, in a window of a virtual display: how soon it shows its first frame and its title,
// how much of a core it takes on a still board and when minimised, and how much memory it holds. Each run is a new
// process, which answers with one line a figure.

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include "app/Play.h"
#include "base/Numbers.h"
#include "device/Application.h"
#include "drive/View.h"
#include "engine/scene/Input.h"
#include "support/Process.h"
#include "support/VirtualDisplay.h"

namespace zq {
namespace {

using device::Application;
using Clock = std::chrono::steady_clock;
using Kind = InputEvent::Kind;

constexpr std::string_view kChild = "--child";
constexpr double kSettling = 2;
constexpr double kSampling = 5;

double Now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// What the game holds in memory of its own: the libraries and fonts that it maps are shared and can be read again.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("RssAnon:")) return std::stod(line.substr(8)) / 1024;
    }
    return 0;
}

void Tell(std::string_view name, double value) {
    std::cout << name << ' ' << fmt::format("{:.6f}", value) << std::endl;
}

/// Plays the part of a player, one drawn frame at a time: waits for the title, enters, opens the first stage, lets the
/// board stand still, then minimises the game and has it quit.
class Player {
public:
    void operator()() {
        const double now = Now();
        if (m_frames++ == 0) Tell("first_frame", now);
        if (m_release) return Release();
        switch (m_step) {
            case Step::Title: return Await("MainBGUI.EnterToMain", [&] { Tell("title", now); });
            case Step::Map:
                return Await(
                    "Slot_0", [] { Tell("map_MiB", ResidentMiB()); }, kSettling);
            case Step::Board: return AwaitBoard(now);
            case Step::Still: return Sample(now);
            case Step::Away: return;
        }
    }

private:
    enum class Step { Title, Map, Board, Still, Away };

    /// Taps the control once it can be reached and has been for that long.
    void Await(std::string_view control, const std::function<void()>& onReached, double after = 0) {
        const drive::View view = drive::View::OfScreen();
        const drive::View::Control* found = view.FindControl(control);
        if (!found) return;
        if (m_reachedAt == 0) m_reachedAt = Now();
        if (Now() - m_reachedAt < after) return;
        onReached();
        m_reachedAt = 0;
        Input::Post({Kind::PointerDown, drive::Flipped(found->rect.Centre())});
        m_release = true;
        m_step = static_cast<Step>(static_cast<int>(m_step) + 1);
    }

    void Release() {
        Input::Post({Kind::PointerLeave});
        Input::Post({Kind::PointerUp, Input::PointerPosition()});
        m_release = false;
    }

    void AwaitBoard(double now) {
        if (drive::View::OfScreen().scene != "GameScene_stage") return;
        if (m_reachedAt == 0) m_reachedAt = now;
        if (now - m_reachedAt < kSettling) return;
        Tell("board_MiB", ResidentMiB());
        m_sampleStart = now;
        m_cpuAtStart = CpuSeconds();
        m_step = Step::Still;
    }

    void Sample(double now) {
        if (now - m_sampleStart < kSampling) return;
        Tell("still_core", (CpuSeconds() - m_cpuAtStart) / (now - m_sampleStart));
        m_step = Step::Away;
        // No frame is drawn while minimised, so a thread of its own measures, and ends the game as the desktop would.
        Application::Leave(Application::Absence::Minimised);
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::duration<double>(kSettling / 2));
            const double start = Now();
            const double cpu = CpuSeconds();
            std::this_thread::sleep_for(std::chrono::duration<double>(kSampling));
            Tell("minimised_core", (CpuSeconds() - cpu) / (Now() - start));
            std::raise(SIGTERM);
        }).detach();
    }

    int m_frames = 0;
    Step m_step = Step::Title;
    bool m_release = false;
    double m_reachedAt = 0;
    double m_sampleStart = 0;
    double m_cpuAtStart = 0;
};

/// With the argument 1, as where the desktop offers no OpenGL.
void WindowedGame(benchmark::State& state) {
    static const test::VirtualDisplay display;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::map<std::string, std::vector<double>> figures;
    for ([[maybe_unused]] auto iteration : state) {
        const test::TemporaryFolder data;
        std::vector<std::string> command{"env"};
        if (state.range() == 1)
            command.insert(command.end(), {"SDL_VIDEO_GL_DRIVER=absent", "SDL_VIDEO_EGL_DRIVER=absent"});
        command.insert(command.end(), {program, std::string(kChild), data.Path()});
        const double start = Now();
        test::Process game(command);
        std::map<std::string, double> answer;
        for (std::string line = game.ReadLine(); !line.empty(); line = game.ReadLine()) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos) answer[line.substr(0, blank)] = std::stod(line.substr(blank + 1));
        }
        if (game.Finish() != 0 || answer.size() != 6) {
            state.SkipWithError(("the game did not get through: " + game.Errors()).c_str());
            return;
        }
        state.SetIterationTime(answer["first_frame"] - start);
        state.counters["first_frame_s"] = answer["first_frame"] - start;
        state.counters["title_s"] = answer["title"] - start;
        state.counters["still_core_%"] = 100 * answer["still_core"];
        state.counters["minimised_core_%"] = 100 * answer["minimised_core"];
        state.counters["map_MiB"] = answer["map_MiB"];
        state.counters["board_MiB"] = answer["board_MiB"];
    }
    state.SetLabel(state.range() == 1 ? "software; targets: 0.3 s, 1.5 s, 5 %, 1 %, 64 MiB, 96 MiB"
                                      : "OpenGL; targets: 0.3 s, 1.5 s, 5 %, 1 %, 64 MiB, 96 MiB");
}
BENCHMARK(WindowedGame)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == zq::kChild) {
        try {
            return zq::Play(argv[2], "", zq::Player());
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return EXIT_FAILURE;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
