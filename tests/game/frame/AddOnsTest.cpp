/*
 * Tests small components that attach to a label, a sound or a button and adjust it while the game
 * runs: translation, sound options and the offline guard. Each test builds its objects from a
 * short description, changes a setting and steps the game, because the components react during a
 * step.
 */
#include "engine/audio/SoundSource.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/widgets/Label.h"
#include "frame/FrameTest.h"
#include "game/frame/STD.h"
#include "game/frame/popups/RowList.h"
#include "game/net/Net_ST.h"
#include "support/LocalServer.h"

namespace zq::test {
namespace {

using AddOns = FrameTest;

TEST_F(AddOns, ALabelIsTranslatedBeforeItIsDrawn) {
    options.locale = "ja_JP";
    BootEmpty();
    const Ref<Label> label = Build("{ Label: { text: 닫기 }, LocalizationLabelExtension: {} }")->Get<Label>();
    game->Step();
    EXPECT_EQ(label->Text(), "閉じる");

    // Text assigned later has to be translated as well, not just the text the label was built
    // with.
    label->SetText("취소");
    game->Step();
    EXPECT_EQ(label->Text(), "キャンセル");

    // The literal part must stay as typed: its colour code is shown as characters and not taken as
    // markup.
    label->SetTextWithLiteral("", "[ff0000]typed");
    game->Step();
    EXPECT_EQ(label->PlainText(), "[ff0000]typed");
}

TEST_F(AddOns, EachSoundFollowsItsOwnOption) {
    BootEmpty();
    const Ref<SceneObject> root = Build(R"(
        children:
          - { name: Click, ClickSound: {}, UIPlaySoundExtension: {} }
          - { name: Effect, SoundSource: {}, AudioSourceExtension: { m_isBGM: false } }
          - { name: Jingle, SoundSource: {}, AudioSourceExtension: {} }
          - { name: Music, SoundSource: { loop: true, playWhenEnabled: true }, BGMPlayer: { m_target: . } })");

    // The options are switched one at a time and then both on, so a sound tied to the wrong option
    // is caught. Jingle leaves m_isBGM unset and follows the music option.
    for (const auto& [effects, music] : {std::pair(false, true), {true, false}, {true, true}}) {
        STD::I().SetOPTION_FX(effects);
        STD::I().SetOPTION_BGM(music);
        game->Step();
        EXPECT_EQ(PartOf<ClickSound>(root, "Click")->IsEnabled(), effects);
        EXPECT_EQ(PartOf<SoundSource>(root, "Effect")->IsEnabled(), effects);
        EXPECT_EQ(PartOf<SoundSource>(root, "Jingle")->IsEnabled(), music);
        EXPECT_EQ(PartOf<SoundSource>(root, "Music")->IsEnabled(), music);
    }
}

TEST_F(AddOns, AGuardedButtonIsDisabledAndMarkedWhileOffline) {
    LocalServer server;
    server.Start();
    options.server = server.Address();
    BootEmpty();
    const Ref<SceneObject> root = Build(R"(
        children:
          - { name: Guarded, at: [30, 40], Widget: { size: 80 }, Button: {}, ScriptOfflineGuard: { m_Icon: Icon } }
          - { name: Icon, active: false, Widget: {} })");
    const Ref<Button> button = PartOf<Button>(root, "Guarded");
    Net_ST::I().SetDisConnect(-1);
    game->Step();
    // The description makes two children, so index 2 is a mark that the guard added itself, placed
    // at the button's position and 1 nearer in depth.
    const Ref<SceneObject> mark = root->Child(2);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_TRUE(mark->IsActive());
    EXPECT_EQ(mark->LocalPosition(), Vec3(30, 40, -1));

    // The mark is the button's sibling, not its child, so it doesn't vanish with the button unless
    // the guard hides it.
    button->Object().SetActive(false);
    EXPECT_FALSE(mark->IsActive());
    button->Object().SetActive(true);
    EXPECT_TRUE(mark->IsActive());

    Net_ST::I().SetDisConnect(0);
    // Coming back online takes a while against the local server, hence the await instead of a
    // single step.
    Await([&] { return button->IsEnabled(); }, "the connection");
    EXPECT_FALSE(mark->IsActive());
    EXPECT_EQ(button->StateColor(Button::State::Normal).a, 1);

    button->Object().Destroy();
    game->Step();
    // The guard must also remove its mark when the button is destroyed, or it would be left behind
    // under the root.
    EXPECT_FALSE(mark);
}

}  // namespace
}  // namespace zq::test
