// A seeded monkey plays the whole game. For a long run, set ZQ_MONKEY_MINUTES (of game time), ZQ_MONKEY_SEED and
// ZQ_MONKEY_LOCALE.

#include <algorithm>
#include <cstdlib>
#include <set>

#include <fmt/ranges.h>

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "device/Application.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Time.h"
#include "engine/ui/Painter.h"
#include "engine/ui/controls/TextField.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "harness/GameTest.h"
#include "support/HeapInUse.h"
#include "support/LocalServer.h"

namespace zq::test {
namespace {

constexpr double kHomeEvery = 100;
constexpr const char* kTexts[] = {"comet", "WELCOME", "a|gem|9", "`\\", "[ff0000]é😀", "me@example.com", "مرحبا"};

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? ParseInt(value) : fallback;
}

struct Outing {
    const char* name;
    bool isOnline;
    const char* locale;
    int seed;
};

class Monkey : public GameTest, public testing::WithParamInterface<Outing> {
protected:
    void Act() {
        const drive::View view = Look();
        Proofread(view);
        // Quitting is no fault, but it would end the outing.
        if (view.HasPopup("ScriptPopupExit")) {
            game->Back();
            return game->Wait(0.1);
        }
        const int roll = m_random.Range(0, 100);
        if (roll < 62 && !view.controls.empty()) {
            const Vec2 point = view.controls[m_random.Range(0, static_cast<int>(view.controls.size()))].rect.Centre();
            game->Tap(point);
            if (roll < 8) game->Tap(point);
        } else if (roll < 84) {
            Drag(roll < 66);
        } else if (roll < 91) {
            game->Back();
        } else if (roll < 93) {
            Minimise();
        } else if (roll < 94) {
            game->SetNetwork(m_random.Range(0, 4) != 0);
        } else if (roll < 95 && view.scene != "CiScene") {
            PlayerManager::Instance()->AddStar(300);
        }
        if (TextField::Focused()) Type();

        constexpr double kPauses[] = {0, 0, 0.05, 0.15, 0.3, 0.3, 0.6, 1, 3};
        game->Wait(kPauses[m_random.Range(0, static_cast<int>(std::size(kPauses)))]);
        PaintScene(m_drawn);
    }

    /// Whether a tap or the back key can still lead to a main scene with nothing open.
    bool FindsTheWayHome() {
        game->SetNetwork(true);
        for (int tries = 0; tries < 3000; ++tries) {
            const drive::View view = Look();
            if (view.scene == "MainScene" && view.popups.empty()) return true;
            m_random.Range(0, 3) == 0 ? game->Back() : Act();
        }
        return false;
    }

    /// What the game catches and logs by itself is not the monkey's business.
    void ExpectNoException() {
        for (const std::string& line : errors.Take())
            ASSERT_THAT(line, testing::Not(testing::StartsWith("Exception in")));
    }

    /// A leak that grows with play makes the heap at the main scene grow from visit to visit. Pictures and texts that
    /// are kept once they are made are the reason for a margin.
    static void ExpectNoLeakThatGrows(const std::vector<std::size_t>& heap) {
        constexpr std::size_t kKept = 4 << 20;
        if (heap.size() < 6) return;
        const auto half = heap.begin() + std::ssize(heap) / 2;
        const std::size_t earlier = *std::max_element(heap.begin() + 1, half);
        const std::size_t later = *std::min_element(half, heap.end());
        EXPECT_LE(later, earlier + kKept) << "bytes at the main scene: " << fmt::format("{}", heap);
    }

    Random m_random{static_cast<std::uint64_t>(GetParam().seed + Setting("ZQ_MONKEY_SEED", 0))};

private:
    /// Every label fits, and none shows Korean to a player of another language, short of the language's own name.
    void Proofread(const drive::View& view) {
        const bool readsKorean = Net_ST::I().m_LANG == "ko";
        for (const auto& [path, text, rect, fits, scale] : view.labels) {
            const bool isKorean = HasHangul(text);
            if (!m_proofread.insert(path + text).second || HasTypedText(text)) continue;
            EXPECT_TRUE(fits) << Net_ST::I().m_LANG << " " << path << ": " << text;
            EXPECT_FALSE(isKorean && !readsKorean && text != "한국어")
                << Net_ST::I().m_LANG << " " << path << ": " << text;
        }
    }

    static bool HasTypedText(std::string_view text) {
        return std::ranges::any_of(kTexts, [&](std::string_view typed) { return Contains(text, typed); });
    }

    Vec2 AnyPoint() { return {m_random.Range(0.0F, 720.0F), m_random.Range(0.0F, 1280.0F)}; }

    void Drag(bool isInterrupted) {
        game->Down(AnyPoint());
        game->Move(AnyPoint());
        if (isInterrupted) m_random.Range(0, 2) == 0 ? game->Back() : Minimise();
        game->Move(AnyPoint());
        game->Up();
    }

    void Minimise() {
        game->Background();
        game->Wait(m_random.Range(0.0F, 15.0F));
        game->Foreground();
    }

    void Type() { game->Type(kTexts[m_random.Range(0, static_cast<int>(std::size(kTexts)))]); }

    DrawList m_drawn;
    std::set<std::string> m_proofread;
};

TEST_P(Monkey, BreaksNothingAndFindsTheWayHome) {
    LocalServer server;
    if (GetParam().isOnline) {
        server.Start();
        options.server = server.Address();
    }
    options.locale = std::getenv("ZQ_MONKEY_LOCALE") ? std::getenv("ZQ_MONKEY_LOCALE") : GetParam().locale;
    options.seed = m_random.Next();
    Launch();

    // Now and then the way home is sought from wherever the monkey is, and the heap is weighed there.
    const double end = 60.0 * Setting("ZQ_MONKEY_MINUTES", 4);
    std::vector<std::size_t> heap;
    for (double home = kHomeEvery; !device::Application::ExitCode() && !HasFatalFailure();) {
        Act();
        ExpectNoException();
        if (Time::Scaled() < std::min(home, end)) continue;
        if (!FindsTheWayHome()) Await([] { return false; }, "the main scene", 0);
        ExpectNoException();
        heap.push_back(HeapInUse());
        if (Time::Scaled() >= end) break;
        home = Time::Scaled() + kHomeEvery;
    }
    ExpectNoLeakThatGrows(heap);
    fmt::print(stderr, "{:.0f} s of game time in {}; bytes at the main scene: {}\n", Time::Scaled(), Net_ST::I().m_LANG,
               heap);
}

INSTANTIATE_TEST_SUITE_P(, Monkey,
                         testing::Values(Outing{"OfflineInEnglish", false, "en_US", 1},
                                         Outing{"OfflineInArabic", false, "ar_EG", 2},
                                         Outing{"OnlineInGerman", true, "de_DE", 3},
                                         Outing{"OnlineInKorean", true, "ko_KR", 4}),
                         [](const auto& outing) { return outing.param.name; });

}  // namespace
}  // namespace zq::test
