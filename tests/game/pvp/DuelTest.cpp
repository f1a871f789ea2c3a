/*
 * Supplies the steps that the duel tests share, from starting the server to reading the result.
 * The usual order is StartServer, LogIn, Search, Pair and AwaitPlay; StartServer comes first
 * because it sets the address that the client connects to. The scripted rival speaks to the server
 * over its own connection while the player goes through the game, so OnServer serves both to read
 * a value and to wait until the server has caught up.
 */
#include "pvp/DuelTest.h"

#include "engine/Engine.h"
#include "engine/scene/Time.h"
#include "game/frame/STD.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "net/NetTest.h"

namespace zq::test {

void DuelTest::StartServer(std::string_view values, std::string_view rules) {
    server.Patch("rules.json", rules);
    server.Patch("values.json", R"({"corvex_json": {"view_bigbanner": false, "view_moregame": false,
                                                    "view_attendance": false}})");
    server.Patch("values.json", values);
    server.Start();
    options.server = server.Address();
}

void DuelTest::LogIn(const std::string& nick) {
    Enter();
    bool isSaved = false;
    Player().Start(Net_ST::I().OFF_Save({{"nick", nick}, {"flag", "de"}, {"gem", std::to_string(kStars)}},
                                        [&] { isSaved = true; }));
    Await([&] { return isSaved; }, "the upload");
    // The upload changes only what the server holds, so the device's own name, flag and stars are
    // set by hand to agree with it.
    STD::I().m_myNick = nick;
    Net_ST::I().m_FLAG = "de";
    Net_ST::I().INVEN_GEM = kStars;
}

void DuelTest::OpenLeagues() {
    Tap("SceneMain.Open_PVP_Popup");
    Await([&] { return Look().HasPopup("ScriptPopupPVP"); }, "the leagues");
    // The ranking may open by itself over the leagues. The pause gives it time to appear, so that
    // it can be closed here rather than cover a later tap.
    game->Wait(0.5);
    if (Look().HasPopup("ScriptPopupRanking")) game->Back();
    AwaitPopup("ScriptPopupPVP");
}

void DuelTest::Search() {
    OpenLeagues();
    Tap("League1");
    AwaitPopup("PVP_PopupMatching");
}

void DuelTest::Pair(std::string_view introduction) {
    if (!rival) rival.emplace(server.Port()).JoinAs("Bob");
    // What was relayed in an earlier match is dropped, so that Heard starts with the first word of
    // this one.
    rival->TakePushes();
    m_heard.clear();
    rival->Ask(fmt::format("pvp||in|arena 1|{}", introduction));
    Await(Duel::IsInBattle, "the match");
}

void DuelTest::AwaitPlay() {
    RushUntil([] { return PVP_System::Instance()->GameStarted(); }, "the start of play");
}

void DuelTest::Say(std::string_view payload) {
    rival->Ask(fmt::format("pvp||msg|text|{}", payload));
    // The push is ahead of any reply to a later request.
    OnServer("gem");
}

const std::vector<std::string>& DuelTest::Heard() {
    constexpr std::string_view kRelayed = "PVP_M|msg|text|";
    // The answered request shows that the server has dealt with what the player sent before it.
    // New payloads are then added to those already heard: "PVP_M|msg|text|S|12" is kept as "S|12".
    OnServer("gem");
    for (const std::string& push : rival->TakePushes()) {
        if (push.starts_with(kRelayed)) m_heard.push_back(push.substr(kRelayed.size()));
    }
    return m_heard;
}

void DuelTest::Shoot(Vec2 target) {
    game->Down(target + Vec2(10, 10));
    game->Move(target);
    game->Wait(0.1);
    game->Up();
}

std::string DuelTest::AwaitResult() {
    const auto isOnTop = [&] {
        const std::vector<std::string> popups = Look().popups;
        if (popups.empty() || Duel::IsInBattle()) return false;
        if (popups.back() == "PVP_ScriptPopupResult") return true;
        game->Wait(0.5);
        // Only a popup that is still on top after half a second is closed; if the stack has
        // changed meanwhile, the next poll looks afresh.
        if (Look().popups != popups) return false;
        // The back key would go to the result, which is the newer.
        popups.back() == "ScriptPopupOk" ? game->Tap("Ok") : game->Back();
        return false;
    };
    Await(isOnTop, "the result", 100);
    game->Wait(1);
    for (const char* headline : {"Victory", "Defeat", "Draw"}) {
        if (Look().FindLabel(fmt::format("Headline/{}", headline))) return headline;
    }
    return {};
}

void DuelTest::GoHome() {
    Tap("PVP_ScriptPopupResult.ClickHomeButton");
    AwaitScene("MainScene");
    AwaitReady();
}

void DuelTest::Rush(double seconds) {
    const double end = Time::Unscaled() + seconds;
    while (Time::Unscaled() < end) Engine::Current().Step();
}

void DuelTest::RushUntil(const std::function<bool()>& condition, std::string_view what) {
    // One paced step among many lets the network keep up.
    Await([&] { return condition() || (Rush(0.1), condition()); }, what);
}

std::string DuelTest::OnServer(std::string_view key) {
    Ear ear;
    Net_ST::I().Call_PrivateValGet(ear, key);
    Await([&] { return !ear.heard.empty(); }, "a private value");
    // Keeps what follows the first colon, so "gem:90" gives "90". Without a colon, npos + 1 wraps
    // to 0 and the whole reply is returned.
    return ear.heard.front().substr(ear.heard.front().find(':') + 1);
}

void DuelTest::ExpectReadyForAnotherDuel() {
    const int before = Stars();
    Search();
    Pair();
    AwaitPlay();
    EXPECT_EQ(Stars(), before - kBet);
}

}  // namespace zq::test
