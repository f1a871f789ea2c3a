/*
 * Checks how achievements and scores reach the player's record service, and what happens while
 * nobody is signed in. Reports made signed out go into two stored queues, which a sign-in replays,
 * in a later run too. Damaged queues are tested with a recorder in place of the real service: its
 * overrides note what the base class replays. Other tests cover the banner, the set of cleared
 * achievements and a refused sign-in.
 */
#include "game/platform/games/GameService.h"

#include "device/accounts/PlayerRecords.h"
#include "game/ads/AdsManager.h"
#include "game/ads/CustomBannerAd.h"
#include "game/net/Net_ST.h"
#include "platform/PlatformTest.h"

namespace zq {
namespace {

using namespace testing;
using device::Outcome;
using device::PlayerRecords;

// This achievement takes 10,000 steps: 9000 is reported as 90 percent, and 9999 does not complete
// it.
constexpr const char* kStepped = "achievementtest_show_step10000";
constexpr const char* kPlain = "achievementtest_show";
constexpr const char* kBoard = "LeaderboardId";

class GameServiceTest : public test::PlatformTest {
protected:
    static GameSupportBase& Service() { return G::Platform().Game(); }
    // Reading empties the list, so each check sees just the requests made since the last one.
    static std::vector<std::string> Requests() { return std::exchange(PlayerRecords::Current().requests, {}); }
    static std::string Changes() { return Net_ST::I().LOADTEXT("AchievementSaveListKey"); }
    static std::string Scores() { return Net_ST::I().LOADTEXT("LeaderboardSaveMapKey"); }
    static std::string Cleared() { return Net_ST::I().LOADTEXT("ClearedAchievements"); }

    // A change is "key,kind,value" and a score "key,number"; "^" separates the entries. This
    // writes only the stored texts, so Load must follow before a replay can see them.
    static void Store(std::string_view changes, std::string_view scores) {
        Net_ST::I().SAVETEXT("AchievementSaveListKey", changes);
        Net_ST::I().SAVETEXT("LeaderboardSaveMapKey", scores);
    }
};

/// Notes what is replayed, and fails at the key "bad".
class Recorder : public GameSupportBase {
public:
    // Load reads the stored queues before the flush hands them over. The text is taken out, so a
    // second replay starts empty.
    std::string Replay() {
        Load();
        FlushSavedValuesMap();
        return std::exchange(m_heard, "");
    }

private:
    void SetAchievementValue(const std::string& key, int value) override { Hear(key, "=" + std::to_string(value)); }
    void SetAchievementComplete(const std::string& key) override { Hear(key, "!"); }
    void ReportLeaderboardScore(const std::string& key, std::int64_t score) override {
        Hear(key, ":" + std::to_string(score));
    }

    void Hear(const std::string& key, const std::string& what) {
        // It throws before noting anything, so the refused key does not show up among what was
        // heard.
        if (key == "bad") throw std::runtime_error("refused");
        m_heard += key + what + " ";
    }

    std::string m_heard;
};

TEST_F(GameServiceTest, WhatWasAchievedSignedOutIsReplayedAfterTheNextSignInOfAnyRun) {
    EarlierRun([&] {
        StartServices();
        Service().SetAchievementValue(kStepped, 9000);
        Service().SetAchievementComplete(kPlain);
        // One score is kept for a board, the highest: 300, although 200 came later.
        for (const int score : {100, 300, 200}) Service().ReportLeaderboardScore(kBoard, score);
        EXPECT_THAT(Requests(), IsEmpty());

        // A failed sign-in must leave both queues as they were for the next attempt.
        PlayerRecords::Current().signInOutcome = Outcome::Fail;
        SignIn(ServiceType::Google);
        EXPECT_EQ(Changes(), "achievementtest_show_step10000,Set,9000^achievementtest_show,Complete,0");
        EXPECT_EQ(Scores(), "LeaderboardId,300");
    });
    EarlierRun([&] {
        StartServices();
        SignIn(ServiceType::Google);
        // Changes are replayed from the newest back, so the completed achievement comes before the
        // stepped one.
        EXPECT_THAT(Requests(), ElementsAre("sign in", "load", "progress achievementtest_show 100",
                                            "progress achievementtest_show_step10000 90", "score LeaderboardId 300"));
        EXPECT_EQ(Changes() + Scores(), "");
    });

    StartServices();
    Service().ShowLeaderboardUi(kBoard);
    AwaitPopup("Sheet");
    EXPECT_EQ(TextOf("Value"), "300");
    game->Back();
    Service().ShowAchievementsUi({});
    AwaitPopup("Sheet");
    EXPECT_TRUE(Look().Shows("90 %"));
    ExpectEveryLabelFits();
}

TEST_F(GameServiceTest, DamagedQueuesLoseOnlyWhatCannotBeRead) {
    StartServices();
    // In the first case the unknown kind "Add" is dropped and extra parts are ignored; the score
    // 5000000000 needs 64 bits. In the second an empty entry at either end loses that whole queue.
    // In the third "set" has the wrong case, 3000000000 does not fit an int, and "x,1," has an
    // empty part. Of the two good scores for x the first counts. Afterwards both queues are empty,
    // so unreadable entries do not come back.
    const struct {
        const char* changes;
        const char* scores;
        const char* replayed;
    } cases[] = {
        {"a,Set,1^b,Add,2^c,Complete,0,more", "x,5000000000^y,-1,more", "c! a=1 x:5000000000 y:-1 "},
        {"a,Set,1^", "^x,5", ""},
        {"a,set,1^b,Set^c,Set,x^d,Set,3000000000^e,Set,5", "x^x,^x,1,^x,one^x,2^x,3", "e=5 x:2 "},
    };
    for (const auto& [changes, scores, replayed] : cases) {
        Store(changes, scores);
        EXPECT_EQ(Recorder().Replay(), replayed);
        EXPECT_EQ(Changes() + Scores(), "");
    }
}

TEST_F(GameServiceTest, AReplayThatFailsKeepsWhatItDidNotHandOver) {
    StartServices();
    Store("a,Set,1^bad,Set,2^c,Set,3", "x,1^bad,2^z,3");
    // Each queue stops at its own "bad", and the failure of one does not hold up the other.
    // Changes run backwards, so c is handed over and a stays; scores run forwards, so x is handed
    // over and z stays. The refused entry itself is kept for another try.
    EXPECT_EQ(Recorder().Replay(), "c=3 x:1 ");
    EXPECT_EQ(Changes(), "a,Set,1^bad,Set,2");
    EXPECT_EQ(Scores(), "bad,2^z,3");
}

TEST_F(GameServiceTest, AReplayWhileSignedOutQueuesEverythingOnceMore) {
    StartServices();
    Store("a,Set,1^b,Set,2", "x,1");
    Service().Load();
    // Signed out, each replayed change is queued again. As they are replayed from the last to the
    // first, b now stands before a. None may be lost or doubled.
    Service().FlushSavedValuesMap();
    EXPECT_EQ(Changes(), "b,Set,2^a,Set,1");
    EXPECT_EQ(Scores(), "x,1");
}

TEST_F(GameServiceTest, TheBannerMakesWayForACompletedAchievement) {
    StartServices();
    SignIn(ServiceType::Google);
    const auto hiddenAfter = [&](auto report) {
        const float before = G::Ads().BannerAd()->HideSeconds();
        report();
        game->Step();
        // The step itself may use up a little of the hiding time, so the difference is rounded to
        // whole seconds.
        return std::round(G::Ads().BannerAd()->HideSeconds() - before);
    };
    EXPECT_EQ(hiddenAfter([] { Service().SetAchievementValue(kStepped, 9999); }), 0);
    EXPECT_EQ(hiddenAfter([] { Service().SetAchievementValue(kStepped, 10'000); }), 10);
    // It is already among the cleared achievements, so completing it again hides nothing.
    EXPECT_EQ(hiddenAfter([] { Service().SetAchievementValue(kStepped, 10'000); }), 0);
    EXPECT_EQ(hiddenAfter([] { Service().SetAchievementComplete("unknown"); }), 0);
    PlayerRecords::Current().requestOutcome = Outcome::Fail;
    // The request fails, yet the achievement counts as cleared, the banner gives way and nothing
    // is queued again.
    EXPECT_EQ(hiddenAfter([] { Service().SetAchievementComplete(kPlain); }), 10);

    EXPECT_EQ(Cleared(), "achievementtest_show_step10000,unknown,achievementtest_show");
    EXPECT_EQ(Changes(), "");
}

TEST_F(GameServiceTest, NothingIsReportedWithoutStepsOrForAKeyOfTheClearedSet) {
    StartServices();
    // This is another stored set than the list that Cleared() reads. Load must run after it is
    // written; from then on kPlain is not reported.
    Net_ST::I().SAVETEXT("AchievementClearMapKey", kPlain);
    Service().Load();
    // With 0 steps a value cannot be turned into a percentage, so nothing may be sent. The count
    // is set before the sign-in, which loads from the service.
    PlayerRecords::Current().catalogue.achievementSteps[kStepped] = 0;
    SignIn(ServiceType::Google);
    // Throws away the requests of the sign-in itself, so that the last check sees the reports
    // alone.
    Requests();

    Service().SetAchievementValue(kStepped, 1);
    Service().SetAchievementValue(kPlain, 1);
    Service().SetAchievementComplete(kPlain);
    EXPECT_THAT(Requests(), IsEmpty());
}

TEST_F(GameServiceTest, ARefusedSignInOpensNoScreen) {
    StartServices();
    PlayerRecords::Current().signInOutcome = Outcome::Cancel;
    // Starting without a value tells an answer of false from a callback that never came.
    std::optional<bool> isShown;
    Service().ShowLeaderboardUi(kBoard);
    Finish(Service().ProcessShowAchievementsUi([&](bool answer) { isShown = answer; }));
    EXPECT_EQ(isShown, false);
    EXPECT_THAT(Look().popups, IsEmpty());
}

}  // namespace
}  // namespace zq
