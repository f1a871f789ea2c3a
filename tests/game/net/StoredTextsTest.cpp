/*
 * Checks how texts survive on the device across runs, resets and edits. A test saves through
 * Net(), may wrap that in EarlierRun to stand for a previous run, then boots again and reads back.
 * LOADTEXT gives its default for a text that is absent or cannot be read, and the edits go round
 * it through Preferences. The last test pins the hash and the scrambling that stored keys and
 * values depend on.
 */
#include "base/Codecs.h"
#include "device/storage/Preferences.h"
#include "game/frame/STD.h"
#include "net/NetTest.h"

namespace zq::test {
namespace {

using device::Preferences;

using StoredTexts = NetTest;

TEST_F(StoredTexts, SurviveARestartButNotAnEditOrAnotherDevice) {
    const PrivateValues texts{{"plain", "1"}, {"empty", ""}, {"a,b", ",x,,y"}, {"별", "공 🎱"}};
    EarlierRun([&] {
        Boot();
        for (const auto& [key, value] : texts) Net().SAVETEXT(key, value);
    });
    Boot();
    for (const auto& [key, value] : texts) EXPECT_EQ(Net().LOADTEXT(key, "default"), value);
    EXPECT_EQ(Net().LOADTEXT("missing", "default"), "default");

    // ScrambleText serves both ways here: it turns the key into its stored form and the decoded
    // Base64 back into text.
    const std::string storeKey = Net_ST::ScrambleText("plain");
    const std::string stored = Net_ST::ScrambleText(FromBase64(Preferences::GetString(storeKey)).value());
    // The three edits are a well-formed text with one character more, Base64 of too little, and
    // something that is not Base64.
    for (const std::string& edited : {ToBase64(Net_ST::ScrambleText(stored + "0")), ToBase64("x"), std::string("?")}) {
        Preferences::SetString(storeKey, edited);
        EXPECT_EQ(Net().LOADTEXT("plain", "default"), "default");
    }
    // The device's id takes part in the stored form. "plain" was overwritten above, so another key
    // shows this.
    device::Phone::Current().uniqueId += "x";
    EXPECT_EQ(Net().LOADTEXT("별", "default"), "default");
}

TEST_F(StoredTexts, AnAccountResetKeepsTheTermsTheBannersAndPlainEntries) {
    Boot();
    std::string everyCharacter;
    for (char character = ' '; character <= '~'; ++character) everyCharacter += character;
    Net().SAVETEXT(everyCharacter, "1");
    Net().SAVETEXT("BIG_BANNER_OFFLIST", "a,b");
    STD::I().SetMAINMENU_POLICY(true);
    Preferences::SetInt("nowBall", 3);
    Run(Net().OFF_Save({{"gem", "9"}}));

    Net().ACCOUNT_Init();
    // The joined string is empty only if both the entry and the list of pending uploads are gone.
    EXPECT_EQ(Net().LOADTEXT(everyCharacter) + Pending(), "");
    EXPECT_EQ(Net().INVEN_GEM, 0);
    EXPECT_EQ(Net().LOADTEXT("BIG_BANNER_OFFLIST"), "a,b");
    EXPECT_TRUE(STD::I().MAINMENU_POLICY());
    EXPECT_EQ(Preferences::GetInt("nowBall"), 3);
}

TEST_F(StoredTexts, TheLanguageFollowsTheSystemUntilOneIsChosen) {
    for (const auto& entry : PrivateValues{{"de_DE", "de"}, {"zh_CN", "zh_cn"}, {"zh_HK", "zh_tw"}, {"sw_KE", "en"}}) {
        EarlierRun([&] {
            options.locale = entry.first;
            Boot();
            EXPECT_EQ(Net().m_LANG, entry.second);
        });
    }
    EarlierRun([&] {
        Boot();
        Net().SAVETEXT("SELECT_LANG", "JA");
    });
    Boot();
    EXPECT_EQ(Net().m_LANG, "ja");
}

// Worked out apart from the program. If they change, every stored text is lost.
TEST(StoredForm, NeverChanges) {
    EXPECT_EQ(Net_ST::GetHash(""), 0);
    EXPECT_EQ(Net_ST::GetHash("Zanquorim"), 653222539);
    EXPECT_EQ(Net_ST::GetHash("별 42"), 1595681694);
    // Five characters give five, the Korean one included, so scrambling works on characters and
    // not on UTF-8 bytes.
    EXPECT_EQ(Net_ST::ScrambleText("gem,별"), "EG?\x01볮");
}

}  // namespace
}  // namespace zq::test
