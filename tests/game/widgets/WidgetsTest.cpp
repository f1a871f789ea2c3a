/*
 * Exercises small interface behaviours one at a time, each on a scene built from inline text in an
 * empty game. A test builds its objects, feeds them pointer events, client values or direct calls,
 * lets time pass through game->Wait or game->Step, and then reads labels, sprites, positions or
 * textures. Net_ST is reached through one shared instance, so the tests that use it set the values
 * they rely on themselves.
 */
#include "engine/graphics/DrawList.h"
#include "engine/scene/Time.h"
#include "engine/ui/Painter.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "frame/FrameTest.h"
#include "game/net/Net_ST.h"
#include "game/screens/widgets/ButtonEffect.h"
#include "game/screens/widgets/NGUI_MYSET.h"
#include "game/screens/widgets/SpriteSelector.h"
#include "game/screens/widgets/UIModifier.h"
#include "game/screens/widgets/UIModifier_cat.h"

namespace zq::test {
namespace {

using testing::ElementsAre;

class SmallWidgets : public FrameTest {
protected:
    void SetUp() override { BootEmpty(); }

    static std::string Shown(Ref<SceneObject> root) {
        std::string names;
        for (const Ref<SceneObject>& child : root->Children()) {
            // Each child must carry a Sprite, since the result of Get is used unchecked. Names
            // come out in child order, so two sprites shown at once would give two letters.
            if (child->Get<Sprite>()->IsEnabled()) names += child->Name();
        }
        return names;
    }
};

TEST_F(SmallWidgets, ALabelCountsUpAndAFollowerEndsOnItsTarget) {
    const Ref<SceneObject> counter = Build("{ Label: {}, NGUI_MYSET: {} }");
    const Ref<SceneObject> follower = Build("{ NGUI_MYSET: {} }");
    const Ref<SceneObject> target = Build("{ at: [100, 30] }");
    counter->Get<NGUI_MYSET>()->UTIL_숫자추적(Easing::Ease::Linear, 101, 2);
    follower->Get<NGUI_MYSET>()->SetEasing(Easing::Ease::EaseInQuad, 2);
    follower->Get<NGUI_MYSET>()->UTIL_X추적(target);

    game->Wait(1);
    // Halfway to 101 is 50.5, which the label shows as 50.
    EXPECT_EQ(counter->Get<Label>()->Text(), "50");
    // EaseInQuad has covered a quarter of the way at half time, hence 25 of 100. The height stays
    // 0 because the follower tracks x alone until it arrives.
    EXPECT_NEAR(follower->LocalPosition().x, 25, 0.1);
    EXPECT_EQ(follower->LocalPosition().y, 0);

    // Moving the target in mid-flight shows that the end point is not fixed at the start: the
    // follower lands on the new place, and there takes over y as well.
    target->SetLocalPosition(-7, 8);
    game->Wait(2);
    EXPECT_EQ(counter->Get<Label>()->Text(), "101");
    EXPECT_EQ(follower->LocalPosition(), target->LocalPosition());
}

TEST_F(SmallWidgets, AViewPansAgainstADragUnlessItBeginsOnAControl) {
    Build("{ at: [0, 300], Widget: { size: 100 }, Button: {} }");
    const Ref<SceneObject> view = Build("{ ZOOM_SCROLL: {} }");
    // Each drag starts from wherever the last one left the view, and the wait lets the view come
    // to rest before it is read.
    const auto dragLeft = [&](float y, float distance) {
        game->Down({360, y});
        game->Move({360 - distance, y});
        game->Up();
        game->Wait(2);
        return view->LocalPosition().x;
    };
    // Pointer y runs downwards with the middle of the screen at 640, so the button built at height
    // 300 is met at 640 - 300 = 340. A press at 900 misses it.
    EXPECT_EQ(dragLeft(340, 100), 0);
    EXPECT_NEAR(dragLeft(900, 100), 0.27, 1e-3);
    // Three times the distance does not bring three times the shift: the view ends at 0.5.
    EXPECT_NEAR(dragLeft(900, 300), 0.5, 1e-3);
}

TEST_F(SmallWidgets, AHeldButtonRepeatsOnlyWhileThePointerIsDownOnIt) {
    const Ref<SceneObject> root = Build(R"(
        Widget: { size: 100 }
        Button: {}
        Opener: {}
        ButtonHelper: { onDown: Opener.CallBack(down), onPressed: Opener.CallBack(held), onUp: Opener.CallBack(up) })");
    game->Move({360, 640});
    game->Step();
    game->Down({360, 640});
    game->Move({0, 0});
    game->Move({360, 640});
    game->Up();
    game->Step();
    // Hovering before the press leaves no entry, and the trip to the corner and back adds neither
    // a second down nor an early up.
    EXPECT_THAT(root->Get<Opener>()->answers, ElementsAre("down", "held", "held", "up"));
}

TEST_F(SmallWidgets, SelectorsShowExactlyOneSprite) {
    // The language has to be set before Build, because the sprite is read straight afterwards with
    // no frame in between.
    Net_ST::I().m_LANG = "ja";
    const Ref<SceneObject> root = Build(R"(
        LocalizationSprite: { spriteKR: a, spriteJP: b, spriteOther: c }
        SpriteSelector: { spriteItemList: [a, b, c] }
        children: [{ name: a, Sprite: {} }, { name: b, Sprite: {} }, { name: c, Sprite: {} }])");
    EXPECT_EQ(Shown(root), "b");
    // Three items make 0 to 2 the valid indices. 2 selects c, while 3 and -1 log one error each
    // and leave c showing.
    for (const int index : {2, 3, -1}) root->Get<SpriteSelector>()->SpriteSelect(index);
    EXPECT_EQ(Shown(root), "c");
    EXPECT_THAT(errors.Take(), ElementsAre("Argument size error", "Argument size error"));
}

TEST_F(SmallWidgets, BalancesAndTimersFollowTheClient) {
    const Ref<SceneObject> bar = Build(R"(
        ScriptwidgetMoney: { m_Label_Heart: a, m_Label_Heart_Min: b, m_Label_Heart_Sec: c }
        children: [{ name: a, Label: {} }, { name: b, Label: {} }, { name: c, Label: {} },
                   { Label: {}, MoneyLabelText: {} }])");
    Net_ST& client = Net_ST::I();
    client.INVEN_GEM = 77;
    client.INVEN_HEART = 3;
    client.INVEN_HEART_MAX = 5;
    game->Wait(0.2);
    // 126 s is 2:06. After 1.1 s the clock stands at 2:04 or 2:05, depending on which side of a
    // tick the labels were last written, so both are accepted.
    client.SetINVEN_HEART_SEC(126);
    game->Wait(1.1);

    std::vector<std::string> texts;
    // Labels are gathered in child order: hearts, minutes, seconds, then the unnamed one with the
    // gems. Reordering the children above changes what is expected below.
    for (const Ref<Label>& label : bar->GetAllBelow<Label>()) texts.push_back(label->Text());
    EXPECT_THAT(texts, ElementsAre("3/5", "2", testing::AnyOf("04", "05"), "77"));
}

TEST_F(SmallWidgets, ATickerComesRoundAndALockHoldsItsPanel) {
    const Ref<SceneObject> ticker = Build(R"(
        Widget: { size: [300, 40] }
        ScriptTop: { m_Scroll_back: ., m_Scroll_label: Text }
        children: [{ name: Text, Widget: { size: 30 } }])");
    const Ref<SceneObject> list =
        Build("{ at: [5, 4], Panel: { clip: 100 }, ScrollLock: { ownScroll: ., limit: 10 } }");
    game->Wait(1);
    EXPECT_NEAR(ticker->Child(0)->LocalPosition().x, -25.6, 0.1);
    game->Wait(0.3);
    // In 0.3 s the text goes from just left of zero to almost the full width of 300, which is the
    // jump back to the right-hand end.
    EXPECT_NEAR(ticker->Child(0)->LocalPosition().x, 297, 2);
    EXPECT_EQ(list->LocalPosition(), Vec3(5, 10, 0));
    // The list is lifted from 4 to its limit of 10, and the clip moves by -10 to match. The two
    // cancel out, so the clipped window itself stays put vertically.
    EXPECT_EQ(list->Get<Panel>()->ClipOffset(), Vec2(0, -10));
}

TEST_F(SmallWidgets, RestylingARowAnchorsItsLabels) {
    const Ref<SceneObject> row = Build(R"(
        Widget: { size: [600, 120] }
        UIModifier: { childName1: a, childName2: b }
        children: [{ name: a, Label: {} }, { name: b, Label: {} }])");
    row->Get<UIModifier>()->DoYourJob();
    // The size is read a frame after the restyling, which gives the anchors time to stretch the
    // label to 600 - 117 - 197 = 286.
    game->Step();
    EXPECT_EQ(row->Child("a")->Get<Label>()->Size(), Vec2(600 - 117 - 197, 50));
}

TEST_F(SmallWidgets, RestylingACardGivesItsPlateTheBackingAndTheCardNone) {
    const Ref<SceneObject> card = Build(R"(
        Sprite: { sprite: ui/row, size: [200, 100] }
        UIModifier_cat: { childName: Plate, atlasName: ui, spriteName: white }
        children: [{ name: Plate, Sprite: { sprite: balls/ball_1, alpha: 0.5 } }])");
    card->Get<UIModifier_cat>()->DoYourJob();
    game->Step();
    // The plate is fetched by position because DoYourJob renames it, and a lookup by its old name
    // would no longer find it.
    const Ref<Sprite> plate = card->Child(0)->Get<Sprite>();
    EXPECT_EQ(card->Child(0)->Name(), "Sprite_<#Cat>백판");
    EXPECT_EQ(plate->Image().atlas, "ui");
    EXPECT_EQ(plate->SpriteName(), "white");
    // The plate began at half alpha, so equality with kWhite also shows that its old tint is
    // replaced.
    EXPECT_EQ(plate->Tint(), kWhite);
    // The plate is inset by 3 on three sides but reaches 21 past the fourth, which makes it 194 by
    // 118, taller than the card.
    EXPECT_EQ(plate->Size(), Vec2(200 - 3 - 3, 100 - 3 + 21));
    EXPECT_EQ(card->Get<Sprite>()->Image().atlas, "");
    EXPECT_EQ(card->Get<Sprite>()->Size(), Vec2(200, 100));
}

TEST_F(SmallWidgets, AButtonTurnsAndBlinksInRealTimeOnlyWhileItsEffectIsEnabled) {
    Time::SetScale(0);
    const Ref<SceneObject> button = Build(R"(
        Widget: { size: 100, alpha: 0.2 }
        TweenAlpha: { from: 0.2, to: 1, duration: 0.2, enabled: false }
        TweenRotation: { from: 0, to: 90, duration: 0.2, enabled: false }
        ButtonEffect: { tweenTarget: ., CycleDelay: 1 })");
    const Ref<Widget> widget = button->Get<Widget>();
    double clock = 0;
    // Lit or dim at each moment, in seconds since the effect was enabled.
    const auto seen = [&](std::initializer_list<double> moments) {
        std::string looks;
        for (const double moment : moments) {
            game->Wait(moment - clock);
            clock = moment;
            looks += widget->Alpha() > 0.6F ? '+' : '-';
        }
        return looks;
    };
    EXPECT_EQ(seen({0.9, 1.4}), "-+");
    EXPECT_EQ(button->LocalRotation(), 90);
    EXPECT_EQ(seen({2.2, 2.9, 3.4}), "-+-");

    button->Get<ButtonEffect>()->SetEnabled(false);
    EXPECT_EQ(seen({4.4, 5.8, 6.6}), "---");
    button->Get<ButtonEffect>()->SetEnabled(true);
    // The effect starts its cycle afresh when enabled, so the clock must go back to zero with it.
    // The looks then repeat those of the first round.
    clock = 0;
    EXPECT_EQ(seen({0.9, 1.4, 2.2}), "-+-");
}

TEST_F(SmallWidgets, ALabelIsLaidOutAfreshEverySoOftenOfGameTime) {
    const Ref<SceneObject> label = Build("{ Label: { text: Hello }, NguiLabelAutoRefresh: { _refreshTime: 1 } }");
    const auto picture = [&](double seconds) {
        game->Wait(seconds);
        DrawList list;
        PaintScene(list);
        // An empty list yields null, which the assertion on the first picture catches before
        // pictures are compared.
        return list.batches.empty() ? nullptr : list.batches.back().texture;
    };
    const TexturePtr first = picture(0.1);
    ASSERT_TRUE(first);
    EXPECT_EQ(picture(0.7), first);
    // The looks fall at 0.1, 0.8 and 1.2 s of game time, so the refresh due after 1 s lies between
    // the last two.
    const TexturePtr second = picture(0.4);
    EXPECT_NE(second, first);

    Time::SetScale(0);
    EXPECT_EQ(picture(2), second);
    Time::SetScale(1);
    const TexturePtr third = picture(1);
    EXPECT_NE(third, second);
    label->SetActive(false);
    game->Wait(3);
    label->SetActive(true);
    // After three seconds of inactivity a new picture appears within 0.1 s, without another full
    // second of waiting.
    EXPECT_NE(picture(0.1), third);
}

}  // namespace
}  // namespace zq::test
