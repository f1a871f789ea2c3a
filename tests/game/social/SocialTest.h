#pragma once

#include <deque>

#include <fmt/core.h>

#include "engine/ui/controls/TextField.h"
#include "game/frame/STD.h"
#include "main/MainSceneTest.h"
#include "support/LocalServer.h"
#include "support/RawClient.h"
#include "support/ServerDatabase.h"

namespace zq::test {

/// The player "Vega" in the main scene of a real server, and other players beside them.
class SocialTest : public MainSceneTest {
protected:
    void SetUp() override {
        StartServer();
        EnterAs("Vega");
    }

    void StartServer() {
        server.SwitchOffLaunchPopups();
        server.Start();
        options.server = server.Address();
    }

    /// Korean players are asked for the terms first, and then start again; others are not asked.
    void AcceptTheTermsWhereAsked() {
        if (options.locale != "ko_KR") return;
        EarlierRun([&] { LaunchAndAcceptTheTerms(); });
    }

    void EnterAs(const std::string& nick) {
        Enter();
        Net_ST::I().Call_PrivateValSet(nullptr, fmt::format("nick|{}|flag|kr", nick));
        STD::I().m_myNick = nick;
        Net_ST::I().m_FLAG = "kr";
        Settle();
    }

    /// Long enough for a few round trips and an animation; the driver waits for the server.
    void Settle() { game->Wait(1); }

    RawClient& Join(std::string_view nick) {
        RawClient& player = m_others.emplace_back(server.Port());
        player.JoinAs(nick);
        return player;
    }

    /// Puts a mail on top of every mailbox.
    void Post(std::string_view title, std::string_view goods = {}, std::string_view links = {}) const {
        const std::string sql = fmt::format(
            "INSERT INTO mails (account, sent, sender_id, sender_nick, title, text, goods, links) "
            "SELECT id, 1799064000, '', 'Zanquorim', '{0}', 'About {0}', '{1}', '{2}' FROM accounts",
            title, goods, links);
        RunSql(server, sql);
    }

    /// Of the visible labels whose paths end so, from the first row down.
    std::vector<std::string> TextsOf(std::string_view pathEnd) const {
        std::vector<std::string> texts;
        for (const auto& label : Look().labels) {
            if (label.path.ends_with(pathEnd)) texts.push_back(label.text);
        }
        return texts;
    }

    void TapAndSettle(std::string_view target) {
        Tap(target);
        Settle();
    }

    /// Expects a message box that says `text`, and dismisses it.
    void Acknowledge(std::string_view text) {
        AwaitPopup("ScriptPopupOk");
        EXPECT_EQ(TextOf("Body/Text"), text);
        game->Back();
        Settle();
    }

    static void Write(std::string text) { SceneObject::FindFirst<TextField>()->SetText(std::move(text)); }

    LocalServer server{{.now = "2027-01-04T12:00:00Z"}};

private:
    std::deque<RawClient> m_others;
};

}  // namespace zq::test
