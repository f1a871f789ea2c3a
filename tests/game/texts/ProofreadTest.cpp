// Proofreads what the screens of the game show in one language: every label fits and has all its glyphs, no Korean
// reaches a player of another language, no figure stands in one label and its words in the next, and the language's
// apostrophes, colons and other marks are spaced as its translators write them. `KeyScreens` looks at a few screens of
// each kind in the languages that test the layout and the typography most.
// `ProofreadingWalk.DISABLED_EveryScreen` walks every screen, which takes a minute for each language, and is run by
// scripts/proofread.sh: ZQ_PROOFREAD_LOCALE picks its language, ZQ_PROOFREAD_DEPTH the taps from the main scene (two by
// default), and ZQ_PROOFREAD_SHOTS a folder that keeps a picture of each screen.

#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Typography.h"
#include "device/Application.h"
#include "engine/scene/Resources.h"
#include "game/frame/STD.h"
#include "game/frame/main/SceneMain.h"
#include "screens/ScreensTest.h"
#include "support/RawClient.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

/// Words that are not the game's: what players wrote, mail and the screens of developers.
bool IsWrittenByOthers(std::string_view scene, std::string_view path) {
    constexpr std::string_view kWrittenByPlayers[] = {"Nick", "Name", "Message", "Chat", "Mail", "Letter", "Console"};
    return scene == "MainTestScene" || scene == "PvpPanelScene" ||
           std::ranges::any_of(kWrittenByPlayers, [&](std::string_view part) { return Contains(path, part); });
}

/// Korean that a player of any language may see: the language's own name, and words that are not the game's.
bool MayBeKorean(std::string_view scene, std::string_view path, std::string_view text) {
    return text == "한국어" || IsWrittenByOthers(scene, path);
}

/// Taps that would end the walk, change the language or the account, or spend what later screens show.
bool IsOutOfBounds(const std::vector<std::string>& calls) {
    constexpr std::string_view kEnds[] = {
        ".ClickLang",    "Show_LeaveAccount", "Click_Exit", ".Quit",         "Click_Yes",
        ".Click_Logout", "Show_Back",         "DoYourJob",  "Click_Ok_Exit", "Link"};
    return std::ranges::any_of(calls, [&](std::string_view call) {
        return std::ranges::any_of(kEnds, [&](std::string_view end) { return Contains(call, end); });
    });
}

/// Of its font size, below which a label's text is named as shrunk.
constexpr float kSmallPrint = 0.8F;

/// A figure such as "17", "-5", "1,000", "1 000" (with a no-break space, as French and Russian group), "2.5" or "40%".
bool IsFigure(std::string_view text) {
    const std::string digits = Replace(Replace(Trim(text), "\u00a0", ""), "\u202f", "");
    return std::ranges::any_of(digits, [](char letter) { return std::isdigit(static_cast<unsigned char>(letter)); }) &&
           std::ranges::all_of(digits, [](char letter) {
               return std::isdigit(static_cast<unsigned char>(letter)) ||
                      std::string_view("+-.,%").find(letter) != std::string_view::npos;
           });
}

/// Whether a text holds a word, in any script: anything beyond figures, signs and spaces.
bool HasWords(std::string_view text) {
    return std::ranges::any_of(text, [](char letter) {
        const auto byte = static_cast<unsigned char>(letter);
        return byte >= 0x80 || std::isalpha(byte);
    });
}

/// Of a line's height, how far apart two labels on it may stand and still read as one phrase.
constexpr float kPhraseGap = 0.75F;

std::string_view ParentOf(std::string_view path) {
    return path.substr(0, path.rfind('/') + 1);
}

/// A figure in one label and its words in the next, of the same object: only one order of the two can read right, and
/// not in every language. A figure and its words go into one label, from one translated sentence with the figure in
/// its place.
bool ReadAsOnePhrase(const drive::View::Label& figure, const drive::View::Label& words) {
    if (!IsFigure(figure.text) || IsFigure(words.text) || !HasWords(words.text)) return false;
    if (ParentOf(figure.path) != ParentOf(words.path)) return false;
    const Rect& a = figure.rect;
    const Rect& b = words.rect;
    const float line = std::min(a.Size().y, b.Size().y);
    const float overlap = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    const float gap = std::max(a.min.x, b.min.x) - std::min(a.max.x, b.max.x);
    return overlap > line / 2 && gap > -line && gap < line * kPhraseGap;
}

class Proofreader : public ScreensTest {
protected:
    explicit Proofreader(std::string locale) {
        options.locale = std::move(locale);
        if (const char* shots = std::getenv("ZQ_PROOFREAD_SHOTS")) m_shots = fs::path(shots) / options.locale;
        if (!m_shots.empty()) fs::create_directories(m_shots);
    }

    void TearDown() override {
        for (const std::string& finding : m_findings) ADD_FAILURE() << options.locale << " " << finding;
        // Text that shrinks so far fits, but reads small beside its neighbours: a shorter translation may do better.
        for (const std::string& shrunk : m_shrunk) fmt::print("{} {}\n", options.locale, shrunk);
        std::fflush(nullptr);
        fmt::print("{}: {} labels do not fit, {} show Korean, on {} screens\n", options.locale, m_unfit, m_korean,
                   m_screens);
        // The walk taps whatever it finds, some of which logs that it cannot work here, on a desktop.
        if (m_isWalk) errors.Take();
        ScreensTest::TearDown();
    }

    /// What the screen shows now, once for each label and text.
    void Proofread(std::string_view where) {
        const drive::View view = Look();
        const bool readsKorean = options.locale.starts_with("ko");
        for (const auto& label : view.labels) {
            if (!m_read.insert(label.path + "\n" + label.text).second) continue;
            if (!label.fits) {
                ++m_unfit;
                m_findings.insert(fmt::format("does not fit: {} ({}): {}", label.path, where, label.text));
            }
            if (label.scale < kSmallPrint) {
                m_shrunk.insert(
                    fmt::format("shrinks to {:.0f}%: {} ({}): {}", label.scale * 100, label.path, where, label.text));
            }
            if (!readsKorean && HasHangul(label.text) && !MayBeKorean(view.scene, label.path, label.text)) {
                ++m_korean;
                m_findings.insert(fmt::format("shows Korean: {} ({}): {}", label.path, where, label.text));
            }
            // Code joins some texts from pieces, which no table holds.
            if (const std::string fault = TypographyFault(options.locale, label.text);
                !fault.empty() && !IsWrittenByOthers(view.scene, label.path)) {
                m_findings.insert(fmt::format("shows {}: {} ({}): {}", fault, label.path, where, label.text));
            }
        }
        for (const auto& figure : view.labels) {
            for (const auto& words : view.labels) {
                if (ReadAsOnePhrase(figure, words)) {
                    m_findings.insert(fmt::format("splits a phrase: {} \"{}\" beside {} \"{}\" ({})", figure.path,
                                                  figure.text, words.path, words.text, where));
                }
            }
        }
        ++m_screens;
        if (!m_shots.empty()) {
            std::string name = fmt::format("{:03}-{}", m_screens, where);
            std::ranges::replace_if(
                name, [](char letter) { return letter == '/' || letter == ' '; }, '_');
            game->Shot(m_shots / (name.substr(0, 80) + ".png"));
        }
    }

    void EnterMainScene() {
        Launch();
        // Korean phones ask for the terms first.
        Await([&] { return Look().scene == "MainScene" || Look().HasPopup("ScriptPopupPolicy"); }, "the start");
        if (Look().HasPopup("ScriptPopupPolicy")) {
            game->Wait(0.5);
            Proofread("terms");
            Tap("Terms/Consent");
            Tap("Privacy/Consent");
            Tap("ScriptPopupPolicy.Click_Apply");
        }
        AwaitScene("MainScene");
        Proofread("title");
        Tap("MainBGUI.EnterToMain");
        AwaitMainScene();
    }

    void AwaitMainScene() {
        const auto isReady = [] {
            const Ref<SceneMain> scene = SceneObject::FindFirst<SceneMain>();
            return scene && scene->m_UI_SATATE == SceneMain::UI_STATE::READY_TOUCH && Player().isAccountLoaded;
        };
        // The popups of the start, such as the daily gift, are read and put away.
        for (int tries = 0; tries < 40 && !isReady(); ++tries) {
            game->Wait(0.5);
            if (const drive::View view = Look(); !view.popups.empty() && !isReady()) {
                Proofread("start " + view.popups.back());
                game->Back();
            }
        }
        Await(isReady, "the main scene");
        game->Wait(0.5);
    }

    /// Taps its way from a screen to every screen within `depth` taps, and proofreads each.
    void Explore(std::string_view start, const std::function<void()>& reachStart, int depth) {
        using Path = std::vector<std::string>;
        std::deque<Path> paths = {{}};
        std::set<std::string> seen;
        while (!paths.empty() && !HasFatalFailure()) {
            const Path path = paths.front();
            paths.pop_front();
            reachStart();
            std::set<std::string> before;
            bool isReached = true;
            for (const std::string& control : path) {
                for (const auto& known : Look().controls) before.insert(known.path);
                const drive::View::Control* found = Look().FindControl(control);
                if (!found) {
                    isReached = false;
                    break;
                }
                game->Tap(found->rect.Centre());
                game->Wait(0.7);
                if (device::Application::ExitCode()) return;
            }
            if (!isReached) continue;
            const drive::View view = Look();
            Proofread(fmt::format("{} {}", start, path.empty() ? "" : path.back()));
            std::string screen = fmt::format("{}|{}", view.scene, fmt::join(view.popups, ","));
            for (const auto& control : view.controls) screen += "|" + control.path;
            if (std::ssize(path) >= depth || !seen.insert(screen).second) continue;
            for (const auto& control : view.controls) {
                if (before.contains(control.path) || IsOutOfBounds(control.calls)) continue;
                Path next = path;
                next.push_back(control.path);
                paths.push_back(std::move(next));
            }
        }
    }

    void ExploreMainScene() {
        const auto home = [this] {
            game->LoadScene("MainScene");
            AwaitMainScene();
        };
        const char* depth = std::getenv("ZQ_PROOFREAD_DEPTH");
        Explore("main", home, depth ? ParseInt(depth) : 2);
    }

    /// A stage, its pause and its clear.
    void ProofreadAStageToItsClear() {
        PlayEasyStage();
        Proofread("stage");
        Tap("Pause");
        game->Wait(1);
        Proofread("pause");
        game->Back();
        game->Wait(1);
        Shoot();
        AwaitPopup("StageClearUI");
        game->Wait(2.5);
        Proofread("stage cleared");
    }

    void ExploreGameScreens() {
        ProofreadAStageToItsClear();

        PlayHopelessStage();
        Shoot();
        AwaitPopup("ContinueUI");
        Proofread("continue");
        game->Wait(6);
        Proofread("stage lost");

        PlayClassic();
        Proofread("classic");
        LoseClassicGame();
        game->Wait(1);
        Proofread("classic continue");
        game->Wait(6);
        Proofread("classic over");
    }

    /// Each popup as its template stands, on the main scene.
    void OpenEveryTemplate() {
        const fs::path folder = fs::path(Resources::Folder()) / "templates";
        std::set<std::string> templates;
        for (const char* kind : {"Prefab", "Prefabs"}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder / kind)) {
                if (entry.path().extension() != ".object") continue;
                templates.insert(entry.path().lexically_relative(folder).replace_extension().string());
            }
        }
        for (const std::string& name : templates) {
            // Without its caller it has nothing to play, and logs that each frame.
            if (name.ends_with("PopupEyeCatch") || name.ends_with("DebugConsole")) continue;
            game->LoadScene("MainScene");
            AwaitMainScene();
            game->Open(name);
            game->Wait(1);
            Proofread("open " + name);
        }
    }

    /// Which the ranking asks for first.
    static void NameThePlayer() {
        Net_ST::I().Call_PrivateValSet(nullptr, "nick|Vega|flag|kr");
        STD::I().m_myNick = "Vega";
    }

    /// Taps its way from the main scene along `taps`, and proofreads where it ends.
    void Visit(std::initializer_list<std::string_view> taps) {
        game->LoadScene("MainScene");
        AwaitMainScene();
        for (const std::string_view target : taps) {
            Tap(target);
            game->Wait(0.7);
        }
        Proofread(fmt::format("main {}", fmt::join(taps, " ")));
    }

    bool m_isWalk = false;
    fs::path m_shots;
    std::set<std::string> m_read;
    std::set<std::string> m_findings;
    std::set<std::string> m_shrunk;
    int m_unfit = 0;
    int m_korean = 0;
    int m_screens = 0;
};

class Proofreading : public Proofreader, public testing::WithParamInterface<const char*> {
protected:
    Proofreading() : Proofreader(GetParam()) {}
};

class ProofreadingWalk : public Proofreader {
protected:
    ProofreadingWalk() : Proofreader(Or(std::getenv("ZQ_PROOFREAD_LOCALE"), "ko_KR")) { m_isWalk = true; }

    static std::string Or(const char* text, const char* otherwise) { return text ? text : otherwise; }
};

TEST_P(Proofreading, KeyScreens) {
    server.Start();
    options.server = server.Address();
    EnterMainScene();
    NameThePlayer();
    Visit({"SceneMain.Show_Shop"});
    Visit({"SceneMain.Show_Shop", "ToBalls"});
    Visit({"SceneMain.Show_Shop", "ToStars"});
    Visit({"SceneMain.Show_Option"});
    Visit({"SceneMain.Show_Mail", "Item_0"});
    Visit({"SceneMain.Show_Ranking", "Rewards"});
    Visit({"SceneMain.Open_Chat"});
    game->Open("Prefabs/Ui_Popup/PopupPVP");
    game->Wait(1);
    Proofread("leagues");
    game->Open("Prefab/PopupSurrender");
    game->Wait(1);
    Proofread("surrender");

    ProofreadAStageToItsClear();
    PlayClassic();
    Proofread("classic");
}

TEST_F(ProofreadingWalk, DISABLED_EveryScreen) {
    server.Start();
    options.server = server.Address();
    RawClient other(server.Port());
    other.JoinAs("Rigel");
    EnterMainScene();
    NameThePlayer();
    ExploreMainScene();
    OpenEveryTemplate();
    ExploreGameScreens();
}

INSTANTIATE_TEST_SUITE_P(, Proofreading, testing::Values("de_DE", "ar_SA", "th_TH", "ja_JP", "ru_RU", "fr_FR"),
                         [](const auto& locale) { return std::string(locale.param).substr(0, 2); });

}  // namespace
}  // namespace zq::test
