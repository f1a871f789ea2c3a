// The game as a player starts it, in a window of a virtual display: how soon it shows its first frame and its title,
// how much of a core it takes on a still board and when minimised, and how much memory it holds. Each run is a new
// process, which answers with one line a figure.

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/Play.h"
#include "base/Numbers.h"
#include "device/Application.h"
#include "drive/View.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "game/frame/STD.h"
#include "game/frame/main/MainBGUI.h"
#include "game/frame/main/StartGame.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/PVP_System.h"
#include "support/LocalServer.h"
#include "support/Process.h"
#include "support/VirtualDisplay.h"

namespace zq {
namespace {

using device::Application;
using Clock = std::chrono::steady_clock;
using Kind = InputEvent::Kind;

constexpr std::string_view kChild = "--child";
constexpr std::string_view kScreenChild = "--screen";
/// Where nothing listens, so that the game plays offline, as a player without a server does, and starts none of its
/// own.
constexpr const char* kNowhere = "127.0.0.1:1";
constexpr double kSettling = 2;
constexpr double kSampling = 5;
/// A moving screen is left to settle for a while before its frames and its share of a core are counted, as a player
/// would look at it.
constexpr double kScreenSettling = 5;
constexpr double kScreenSampling = 4;

double Now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// From its start-up on.
double CpuSecondsOf(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string fields;
    std::getline(stat, fields);
    // The name, in parentheses, may hold blanks; the times are the 12th and 13th fields after it.
    std::istringstream after(fields.substr(fields.rfind(')') + 1));
    std::string field;
    double ticks = 0;
    for (int index = 1; index <= 13 && after >> field; ++index) {
        if (index >= 12) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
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
    // Each figure is read as it comes, and the run may be cut after it.
    std::cout << name << ' ' << fmt::format("{:.6f}", value) << '\n' << std::flush;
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

/// The figures that the child told, one a line, by name; none when it failed.
std::map<std::string, double> Figures(test::Process& game) {
    std::map<std::string, double> figures;
    for (std::string line = game.ReadLine(); !line.empty(); line = game.ReadLine()) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos) figures[line.substr(0, blank)] = std::stod(line.substr(blank + 1));
    }
    if (game.Finish() != 0) figures.clear();
    return figures;
}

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
        std::map<std::string, double> answer = Figures(game);
        if (answer.size() != 6) {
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

/// The screens that the frame rate is measured on, each a benchmark of its own. The title's scenes come
/// first, in the order of the main scene's backgrounds.
constexpr std::array<std::string_view, 7> kScreens{"title_hills", "title_sea", "title_orbit", "map",
                                                   "stage",       "classic",   "duel"};
constexpr std::size_t kTitleScenes = 3;

/// Plays its way to one screen and keeps it moving: a scene of the title as it is, the stage map scrolled up and down,
/// stage 1, classic at turn 100 with 120 balls and a duel with the AI while their balls fly. Then tells how many frames
/// were shown a second and how much of a core they took, over the time that the screen moved once it had settled, and
/// the size that the screen was drawn at.
class ScreenPlayer {
public:
    explicit ScreenPlayer(std::string_view screen)
        : m_screen(screen),
          m_title(static_cast<int>(std::find(kScreens.begin(), kScreens.end(), screen) - kScreens.begin())) {}

    void operator()() {
        if (m_release) return Release();
        switch (m_step) {
            case Step::Title:
                return AwaitControl("MainBGUI.EnterToMain", IsTitle() ? std::string_view(m_screen) : "title",
                                    [&] { m_step = Step::Map; });
            case Step::Map: return AwaitControl("Slot_0", "map", [&] { m_step = ToPlay(); });
            case Step::Named: return AwaitSaved();
            case Step::Leagues: return AwaitLeagues();
            case Step::Offer: return AwaitOffer();
            case Step::Duel: return AwaitDuel();
            case Step::Stage:
            case Step::Classic: return AwaitBoard();
            case Step::Watching: return Measure();
            case Step::Scrolling: return Scroll();
            case Step::Shooting: return Shoot();
            case Step::Done: return;
        }
    }

private:
    enum class Step { Title, Map, Named, Leagues, Offer, Duel, Stage, Classic, Watching, Scrolling, Shooting, Done };

    Step ToPlay() const {
        if (m_screen == "duel") return Step::Named;
        return m_screen == "classic" ? Step::Classic : Step::Stage;
    }

    /// On the screen that is measured, starts measuring once it has settled; on the way, taps through.
    void AwaitControl(std::string_view control, std::string_view screen, const std::function<void()>& onward) {
        const drive::View::Control* found = drive::View::OfScreen().FindControl(control);
        if (!found || !Settled()) return;
        if (m_screen == screen) {
            if (screen == "map") {
                m_scrollFrom = drive::Flipped(found->rect.Centre() + Vec2(0, -300));
                m_step = Step::Scrolling;
            } else if (ShowsTitleScene()) {
                m_measured = [] { return true; };
                m_step = Step::Watching;
            } else {
                m_step = Step::Done;
                Application::Quit();
            }
            return;
        }
        if (m_screen == "classic" && screen == "map") {
            // Past the lesson that comes before the first classic game.
            PlayerManager::Instance()->furtureStage = kNoStage;
            BlockManager::Instance()->SetNowMode(BlockManager::GameMode::CLASSIC);
            LoadScene("GameScene");
        } else if (m_screen == "duel" && screen == "map") {
            // A duel asks for a name, a flag and a bet, which are given here rather than typed.
            STD::I().m_myNick = "Bench";
            Net_ST::I().m_FLAG = "de";
            Net_ST::I().INVEN_GEM = 100;
            PlayerManager::Instance()->Start(Net_ST::I().OFF_Save({{"nick", "Bench"}, {"flag", "de"}, {"gem", "100"}},
                                                                  [this] { m_isSaved = true; }));
        } else {
            Press(drive::Flipped(found->rect.Centre()));
        }
        onward();
    }

    bool IsTitle() const { return static_cast<std::size_t>(m_title) < kTitleScenes; }

    /// The title picks one of its scenes at random, so it is made to pick again until it has picked the one measured.
    bool ShowsTitleScene() const {
        if (!IsTitle()) return true;
        const Ref<MainBGUI> title = SceneObject::FindFirst<MainBGUI>();
        constexpr int kMostPicks = 200;
        for (int pick = 0; pick < kMostPicks && PlayerManager::Instance()->bgKind != m_title; ++pick)
            title->RandomBackground();
        return PlayerManager::Instance()->bgKind == m_title;
    }

    bool Settled() {
        if (m_reachedAt == 0) m_reachedAt = Now();
        if (Now() - m_reachedAt < kSettling) return false;
        m_reachedAt = 0;
        return true;
    }

    void AwaitSaved() {
        if (!m_isSaved) return;
        TapWhenThere("SceneMain.Open_PVP_Popup", Step::Leagues);
    }

    void AwaitLeagues() {
        const drive::View view = drive::View::OfScreen();
        if (!view.HasPopup("ScriptPopupPVP") || !Settled()) return;
        // The ranking of the leagues opens over them the first time.
        if (view.HasPopup("ScriptPopupRanking")) {
            Input::Post({.kind = Kind::KeyDown, .key = Key::Back});
            Input::Post({.kind = Kind::KeyUp, .key = Key::Back});
            return;
        }
        TapWhenThere("League1", Step::Offer);
    }

    /// Nobody else is looking for a duel, so the AI offers one after a while.
    void AwaitOffer() {
        if (!drive::View::OfScreen().HasPopup("PVP_PopupMatchingInfo") || !Settled()) return;
        TapWhenThere("Accept", Step::Duel);
    }

    void AwaitDuel() {
        if (!PVP_System::Instance()->GameStarted() || !Settled()) return;
        m_measured = [] { return BallManager::Instance()->BallsInFlight() > 0; };
        m_step = Step::Shooting;
    }

    void TapWhenThere(std::string_view control, Step next) {
        const drive::View::Control* found = drive::View::OfScreen().FindControl(control);
        if (!found) return;
        Press(drive::Flipped(found->rect.Centre()));
        m_step = next;
    }

    void AwaitBoard() {
        const std::string scene = m_step == Step::Classic ? "GameScene" : "GameScene_stage";
        if (drive::View::OfScreen().scene != scene || !Settled()) return;
        if (m_step == Step::Classic) {
            // The balls are dealt at the turn's end, so the first shot has as many as a new game, and is not measured.
            BlockManager::Instance()->Turn = 100;
            BallManager::Instance()->normalBallCount = 120;
            // Once they are all out, they are kept from coming back, as the board is fuller at turn 100 than here.
            m_measured = [this] {
                if (m_shots < 2) return false;
                for (const Ref<Ball>& ball : BallManager::Instance()->normalBalls) {
                    ball->bounceState = Ball::BounceState::BOUNCE;
                    ball->bounceAbleCount = 2;
                }
                return BallManager::Instance()->BallsInFlight() == 120;
            };
        } else {
            m_measured = [] { return BallManager::Instance()->BallsInFlight() > 0; };
        }
        m_step = Step::Shooting;
    }

    /// Drags the map a screen's height up and back down, again and again.
    void Scroll() {
        constexpr double kSweep = 1.2;
        const double phase = std::fmod(Now(), 2 * kSweep) / kSweep;
        const float rise = static_cast<float>(phase < 1 ? phase : 2 - phase) * 600;
        if (!m_dragging) {
            Input::Post({Kind::PointerDown, m_scrollFrom});
            m_dragging = true;
            m_measured = [] { return true; };
        }
        Input::Post({Kind::PointerMove, m_scrollFrom - Vec2(0, rise)});
        Measure();
    }

    /// Aims at the upper corners in turn whenever the balls are back.
    void Shoot() {
        Measure();
        if (m_step == Step::Done || BallManager::Instance()->GameState() != TurnState::WAIT) return;
        const Vec2 target = drive::Flipped(Vec2(m_shots++ % 2 == 0 ? 200 : 520, 300));
        Input::Post({Kind::PointerDown, drive::Flipped(Vec2(360, 900))});
        Input::Post({Kind::PointerMove, target});
        m_release = true;
    }

    /// Counts the frames and the processor's time between two calls in which the screen moved, once it has moved for
    /// a while.
    void Measure() {
        const double now = Now();
        const double cpu = CpuSecondsOf(getpid());
        const std::int64_t frames = Renderer::FramesDrawn();
        const bool moving = m_measured();
        if (moving && m_wasMoving && m_settling < kScreenSettling) {
            m_settling += now - m_lastNow;
        } else if (moving && m_wasMoving) {
            m_seconds += now - m_lastNow;
            m_cpuSeconds += cpu - m_lastCpu;
            m_frames += frames - m_lastFrames;
        }
        m_wasMoving = moving;
        m_lastNow = now;
        m_lastCpu = cpu;
        m_lastFrames = frames;
        if (m_seconds < kScreenSampling) return;
        Tell("fps", static_cast<double>(m_frames) / m_seconds);
        Tell("core", m_cpuSeconds / m_seconds);
        const Vec2 drawn = Screen::Size() * Screen::PixelScale();
        Tell("width", std::round(drawn.x));
        Tell("height", std::round(drawn.y));
        m_step = Step::Done;
        Application::Quit();
    }

    void Press(Vec2 point) {
        Input::Post({Kind::PointerDown, point});
        m_release = true;
    }

    void Release() {
        Input::Post({Kind::PointerUp, Input::PointerPosition()});
        Input::Post({Kind::PointerLeave});
        m_release = false;
    }

    std::string m_screen;
    /// Which of the title's scenes is measured, if any.
    int m_title;
    Step m_step = Step::Title;
    bool m_release = false;
    bool m_dragging = false;
    bool m_isSaved = false;
    double m_reachedAt = 0;
    Vec2 m_scrollFrom{0};
    int m_shots = 0;
    std::function<bool()> m_measured;
    bool m_wasMoving = false;
    double m_settling = 0;
    double m_lastNow = 0;
    double m_lastCpu = 0;
    std::int64_t m_lastFrames = 0;
    double m_seconds = 0;
    double m_cpuSeconds = 0;
    std::int64_t m_frames = 0;
};

/// The environment of each of the two configurations: the default one, and SDL's software renderer asked for by name.
std::vector<std::string> Configuration(const test::VirtualDisplay& display, bool isSoftware) {
    std::vector<std::string> command{"env", "DISPLAY=" + display.Name()};
    if (isSoftware) command.emplace_back("SDL_RENDER_DRIVER=software");
    return command;
}

/// Where Debian puts the peer, which is no dependency of ours: `apt-get install lbreakouthd` to measure it.
constexpr std::string_view kPeer = "/usr/games/lbreakouthd";

double FramesCounted(const std::filesystem::path& file) {
    double frames = 0;
    std::ifstream(file) >> frames;
    return frames;
}

/// LBreakoutHD's animated menu, in SDL's software renderer, measured as our screens are, on a screen of as many pixels
/// turned on its side, as it is played across. Its frames are counted at the call that shows each one by a library
/// that the benchmark loads into it.
void PeerMenu(benchmark::State& state) {
    static const test::VirtualDisplay display("1280x720");
    if (!std::filesystem::exists(kPeer)) {
        state.SkipWithError("LBreakoutHD is not installed, so our figures stand alone: apt-get install lbreakouthd");
        return;
    }
    const std::filesystem::path counter =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libzq-frame-counter.so";
    for ([[maybe_unused]] auto iteration : state) {
        const test::TemporaryFolder home;
        // A copy, as the installed one may change its group, and the loader then ignores LD_PRELOAD.
        const std::filesystem::path copy = home.Path() / "lbreakouthd";
        std::filesystem::copy_file(kPeer, copy);
        const std::filesystem::path frames = home.Path() / "frames";
        test::Process peer({"env", "DISPLAY=" + display.Name(), "HOME=" + home.Path().string(),
                            "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", "LD_PRELOAD=" + counter.string(),
                            "ZQ_FRAME_COUNT=" + frames.string(), copy.string()});
        std::this_thread::sleep_for(std::chrono::duration<double>(kScreenSettling));
        const double start = Now();
        const double cpu = CpuSecondsOf(peer.Id());
        const double counted = FramesCounted(frames);
        std::this_thread::sleep_for(std::chrono::duration<double>(kScreenSampling));
        const double seconds = Now() - start;
        const double fps = (FramesCounted(frames) - counted) / seconds;
        const double core = (CpuSecondsOf(peer.Id()) - cpu) / seconds;
        peer.Stop(SIGTERM);
        if (fps <= 0) {
            state.SkipWithError(("LBreakoutHD showed no frames: " + peer.Errors().substr(0, 400)).c_str());
            return;
        }
        state.SetIterationTime(core);
        state.counters["fps"] = fps;
        state.counters["core_%"] = 100 * core;
    }
    state.SetLabel("LBreakoutHD's menu, SDL_RENDER_DRIVER=software: the peer");
}
BENCHMARK(PeerMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// On a screen as tall as the game, which then opens a window of the size that a player gets on such a screen.
void ScreenInMotion(benchmark::State& state, std::string_view screen, bool isSoftware) {
    static const test::VirtualDisplay display("720x1280");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string window;
    for ([[maybe_unused]] auto iteration : state) {
        const test::TemporaryFolder data;
        std::optional<test::LocalServer> server;
        if (screen == "duel") {
            server.emplace();
            server->SwitchOffLaunchPopups();
            server->Patch("values.json", R"({"matching_AI": 1, "TimeLimit": 200})");
            server->Start();
        }
        std::vector<std::string> command = Configuration(display, isSoftware);
        command.insert(command.end(), {program, std::string(kScreenChild), std::string(screen), data.Path(),
                                       server ? server->Address() : kNowhere});
        test::Process game(command);
        std::map<std::string, double> answer = Figures(game);
        if (answer.size() != 4) {
            state.SkipWithError(("the game did not get through: " + game.Errors()).c_str());
            return;
        }
        state.SetIterationTime(answer["core"]);
        state.counters["fps"] = answer["fps"];
        state.counters["core_%"] = 100 * answer["core"];
        window = fmt::format("{:.0f} x {:.0f}", answer["width"], answer["height"]);
    }
    state.SetLabel(fmt::format("{}, {}, drawn at {}; targets: 59 fps or more, under 50 % of a core", screen,
                               isSoftware ? "SDL_RENDER_DRIVER=software" : "default", window));
}

/// Named after the screen, with software:1 for SDL_RENDER_DRIVER=software, as ScreenInMotion/title_sea/software:1.
void ScreenInMotion(benchmark::State& state, std::string_view screen) {
    ScreenInMotion(state, screen, state.range() == 1);
}
#define ZQ_SCREEN(name)                            \
    BENCHMARK_CAPTURE(ScreenInMotion, name, #name) \
        ->ArgName("software")                      \
        ->Arg(0)                                   \
        ->Arg(1)                                   \
        ->Iterations(1)                            \
        ->UseManualTime()                          \
        ->Unit(benchmark::kMillisecond)
ZQ_SCREEN(title_hills);
ZQ_SCREEN(title_sea);
ZQ_SCREEN(title_orbit);
ZQ_SCREEN(map);
ZQ_SCREEN(stage);
ZQ_SCREEN(classic);
ZQ_SCREEN(duel);
#undef ZQ_SCREEN

}  // namespace
}  // namespace zq

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == zq::kChild) {
        try {
            return zq::Play(argv[2], zq::kNowhere, zq::Player());
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return EXIT_FAILURE;
        }
    }
    if (argc == 5 && argv[1] == zq::kScreenChild) {
        try {
            return zq::Play(argv[3], argv[4], zq::ScreenPlayer(argv[2]));
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return EXIT_FAILURE;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
