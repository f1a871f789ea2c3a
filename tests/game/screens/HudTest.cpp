/*
 * Plays whole game scenes through named controls and compares stars, hit points, turn state and
 * layout with numbers worked out by hand. A test first starts a stage or a classic game, then sets
 * the balance or stock it needs, since starting a game comes before such changes throughout. Taps
 * run through the game loop, so a wait follows wherever an effect takes time. The seeded suite
 * near the end replaces the fixed steps with random input and asks just that a turn can still be
 * played afterwards.
 */
#include "base/Random.h"
#include "game/screens/PopupParent.h"
#include "game/screens/hud/Buttons.h"
#include "screens/ScreensTest.h"

namespace zq::test {
namespace {

using Hud = ScreensTest;

// The blocks start at 400. The first tap uses the one item in stock, so they fall to 200 and the
// 250 stars stay. The second halves them to 100 and costs 160, which leaves 90, too few for the
// third.
TEST_F(Hud, AnItemTakesStockFirstAndThenStarsAtARisingPrice) {
    PlayLongStage();
    Player().itemCount_hpHalf = 1;
    SetStars(250);
    for (const auto& [hitPoints, stars] : {std::pair{200, 250}, {100, 90}}) {
        Tap("Halve");
        EXPECT_EQ(HpAt(0, 1), hitPoints);
        EXPECT_EQ(Stars(), stars);
    }
    // The used stock must also have reached the stored value, not just the field in memory.
    EXPECT_EQ(Net_ST::I().LOADTEXT("PRIVATE_VALUE_item_1"), "0");

    Tap("Halve");
    Confirm("You don’t have enough stars.");
    EXPECT_EQ(HpAt(0, 1), 100);
    EXPECT_EQ(State(), TurnState::WAIT);
}

TEST_F(Hud, ASecondTapPaysForNothing) {
    PlayClassic();
    SetStars(1000);
    // The four taps cost 1000 - 840 = 160 together, the price of one use of each item. A second
    // charge for either would leave less.
    for (const char* item : {"Double", "Double", "BreakAll", "BreakAll"}) Tap(item);
    EXPECT_EQ(Stars(), 840);

    Await([] { return State() == TurnState::WAIT; }, "the next turn");
    Shoot();
    game->Wait(0.1);
    // The position is taken before the first tap, so that the second lands on the same spot even
    // if the button has gone by then. One undo costs 840 - 760 = 80.
    const Vec2 undo = Look().FindControl("Undo")->rect.Centre();
    game->Tap(undo);
    game->Tap(undo);
    EXPECT_EQ(Stars(), 760);
    EXPECT_EQ(State(), TurnState::WAIT);
}

TEST_F(Hud, MissingStarsHoldAShotAndALaterVisitToTheShopEndsBetweenShots) {
    LogIn();
    PlayLongStage();
    // Leaving the shop must bring back the state it was opened from: SHOOT for the shot that the
    // undo interrupted, WAIT between turns.
    const auto leaveShop = [&] {
        AwaitPopup("ScriptPopupShopLite");
        EXPECT_EQ(State(), TurnState::POPUP);
        game->Back();
        AwaitNoPopup("ScriptPopupShopLite");
    };
    Shoot();
    Tap("Undo");
    Confirm("Go to the shop?");
    leaveShop();
    EXPECT_EQ(State(), TurnState::SHOOT);
    AwaitTurnEnd();

    Tap("StarUI.OpenShop");
    leaveShop();
    EXPECT_EQ(State(), TurnState::WAIT);
}

TEST_F(Hud, TheExchangeTradesWhatThePlayerHasAndItsBackKeyDoesNothingElse) {
    PlayLongStage();
    Player().stageMoney = 19;
    Tap("StageMoney");
    game->Wait(0.3);
    ExpectEveryLabelFits();
    // The first tap turns 19 into 9 and adds 5 stars. The second finds fewer than 10 and must
    // change nothing.
    for (int taps = 0; taps < 2; ++taps) Tap("ExchangeUI.Exchange_10_to_5");
    EXPECT_EQ(Stars(), 5);
    EXPECT_EQ(Player().stageMoney, 9);

    // Puts a message box over the exchange. One press of the back key may close just the box, and
    // the next just the exchange, without a pause popup opening behind them.
    SceneObject::FindFirst<PopupParent>()->PoorPopup();
    AwaitPopup("ScriptPopupOk");
    game->Back();
    AwaitNoPopup("ScriptPopupOk");
    EXPECT_TRUE(Look().HasPopup("ExchangeUI"));
    game->Back();
    game->Wait(0.3);
    EXPECT_THAT(Look().popups, testing::IsEmpty());
    EXPECT_EQ(State(), TurnState::WAIT);
}

TEST_F(Hud, TheGaugeFollowsTheBrokenBlocksAndTheWarningTheLastRow) {
    Drawing drawing{.rows = std::vector<std::string>(10, "..........."), .hitPoints = 1};
    // Four blocks of one hit point stand in the tenth row. One broken block is a quarter of the
    // stage, enough for the first star and not for the second. The turn then moves the rest to row
    // 11, the last before the stage is lost.
    drawing.rows.back() = "###..#.....";
    Play(drawing);
    const auto shows = [](std::string_view path) { return SceneObject::Find("UI")->Child(path)->IsActiveInScene(); };
    EXPECT_FALSE(shows("Screens/Hud/Top/StageHud/Progress/Star0/Lit"));
    EXPECT_FALSE(shows("Backdrop/Warning/Glow"));
    PlayTurn();
    EXPECT_TRUE(shows("Screens/Hud/Top/StageHud/Progress/Star0/Lit"));
    EXPECT_FALSE(shows("Screens/Hud/Top/StageHud/Progress/Star1/Lit"));
    // The alarm comes first and gives way to the steady glow within two seconds.
    EXPECT_TRUE(shows("Backdrop/Warning/Alarm"));
    game->Wait(2);
    EXPECT_FALSE(shows("Backdrop/Warning/Alarm"));
    EXPECT_TRUE(shows("Backdrop/Warning/Glow"));
}

class AnyInput : public ScreensTest, public testing::WithParamInterface<int> {};

TEST_P(AnyInput, LeavesAGameThatCanBePlayedOn) {
    Random random(GetParam());
    // Even seeds play the classic game and odd ones a small stage, so both modes meet random
    // input.
    GetParam() % 2 == 0 ? PlayClassic() : Play(Drawing{.rows = {"..#######.."}, .hitPoints = 6, .balls = 5});
    SetStars(2000);
    const auto canAim = [&] { return State() == TurnState::WAIT && Look().FindControl("TouchArea"); };
    const auto tapOneOf = [&](std::initializer_list<std::string_view> targets) {
        for (const std::string_view target : targets) {
            if (Look().FindControl(target)) return game->Tap(target);
        }
    };

    for (int step = 0; step < 600; ++step) {
        const std::vector<drive::View::Control> controls = Look().controls;
        // The upper bound is exclusive, as the index into the controls below also needs. Of the
        // twelve values three pick the back key, a minimise or a wait, and the other nine tap a
        // control. With a result open, 0 falls through to a tap as well.
        const int choice = random.Range(0, 12);
        if (choice == 0 && !Look().HasPopup("StageClearUI") && !Look().HasPopup("GameOverUI")) {
            game->Back();
        } else if (choice == 1) {
            game->Background();
            game->Foreground();
        } else if (choice == 2) {
            game->Wait(random.Range(0.0F, 2.0F));
        } else if (!controls.empty()) {
            const drive::View::Control& control = controls[random.Range(0, static_cast<int>(controls.size()))];
            // Home would lead to the main scene and fail the check on the scene below.
            if (!control.path.ends_with("Home") && !control.path.ends_with("Share")) game->Tap(control.rect.Centre());
        }
        ASSERT_EQ(Look().scene, "GameScene_stage");
    }
    // Up to 120 tries of half a second give the game a minute of its own time to get back to a
    // turn. The first name in the list that is present gets the tap.
    for (int tries = 0; tries < 120 && !canAim(); ++tries) {
        tapOneOf({"Sheet.Answer", "Resume", "Ok", "Close", "Retry", "Next"});
        game->Wait(0.5);
    }
    Await(canAim, "a turn that can be played");
    EXPECT_GE(Stars(), 0);
    PlayTurn(20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnyInput, testing::Range(0, 6));

TEST_F(Hud, SpeedUpTogglesAndRecallEndsTheTurn) {
    PlayLongStage();
    Shoot();
    for (const BallShootType pace : {BallShootType::ACCEL, BallShootType::NORMAL}) {
        Tap("SpeedUp");
        EXPECT_EQ(Balls().ShootType(), pace);
    }
    game->Wait(0.15);
    Tap("Recall");
    game->Wait(0.5);
    EXPECT_EQ(State(), TurnState::WAIT);
    // The row has moved down to 2 with its 400 intact, where a full turn of ten balls leaves 390.
    EXPECT_EQ(HpAt(5, 2), 400);
}

TEST_F(Hud, TheHintsTakeTurnsUntilAnItemHasBeenUsed) {
    PlayLongStage();
    const auto hintAt = [&](int turn) {
        // Ending a turn adds one, so setting the count to one less makes the hint appear for the
        // turn asked for.
        Board().Turn = turn - 1;
        Shoot();
        game->Wait(0.15);
        Tap("Recall");
        game->Wait(0.5);
        // The view is kept in a variable because the label found below points into it.
        const drive::View view = Look();
        const drive::View::Label* hint = view.FindLabel("Bubble/Text");
        return hint ? hint->text : "";
    };
    EXPECT_EQ(hintAt(14), "");
    EXPECT_EQ(hintAt(15), "Halve every block!");
    EXPECT_EQ(hintAt(30), "Twice the balls this turn!");
    Player().itemCount_hpHalf = 1;
    Tap("Halve");
    // Halve has been used by now, so its hint is passed over and the other one comes a second
    // time.
    EXPECT_EQ(hintAt(45), "Twice the balls this turn!");
}

TEST_F(Hud, ARescuedRowStaysGoneThroughAnUndoUntilARetryBringsTheStageBack) {
    Drawing drawing{.rows = std::vector<std::string>(11, "...........")};
    drawing.rows.front() = "###........";
    drawing.rows.back() = "#.........#";
    Play(drawing);
    SetStars(1000);
    const int firstTurn = Board().Turn;
    const Ref<SceneObject> ui = SceneObject::Find("UI");
    const Ref<SceneObject> rescue = SceneObject::Create("Rescue", ui);
    // The button's action is called directly on a new object. It must take away the two blocks of
    // row 11 and leave the three of row 1.
    rescue->Add<RescueButton>()->DoYourJob();
    game->Wait(0.5);
    EXPECT_FALSE(rescue->IsActive());
    const std::string rescued = "0,1:0/100 1,1:0/100 2,1:0/100";
    EXPECT_EQ(Layout(), rescued);

    Shoot(60);
    game->Wait(0.1);
    Tap("Undo");
    game->Wait(0.5);
    EXPECT_EQ(Layout(), rescued);

    PlayTurn(60);
    EXPECT_EQ(Board().Turn, firstTurn + 1);
    SceneObject::Create("Retry", ui)->Add<RetryButton>()->DoYourJob();
    game->Wait(0.5);
    // The retry goes back to the start of the stage, before the rescue, so both blocks of row 11
    // return with their 100 hit points.
    EXPECT_EQ(Board().Turn, firstTurn);
    EXPECT_EQ(HpAt(0, 11), 100);
    EXPECT_EQ(HpAt(10, 11), 100);
    EXPECT_EQ(State(), TurnState::WAIT);
}

}  // namespace
}  // namespace zq::test
