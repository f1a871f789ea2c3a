/*
 * Buys, sells, draws and collects in the popups that lie over a classic game, and checks the
 * prices, stars, gold and owned counts that result. The fixture logs in and starts the game. A
 * test then opens a popup through the game's buttons or with Open, which sets the turn to POPUP
 * first. Where a test needs content of its own, it waits for the server's answer and then replaces
 * the tables or hands the popup a message directly. The roulette's draw is checked at the end
 * without a game, against a copy of its random source.
 */
#include <set>

#include "engine/scene/Dice.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/popups/RowList.h"
#include "game/frame/popups/ScriptPopupOk.h"
#include "game/popups/rewards/ScriptPopupGacha.h"
#include "game/popups/rewards/ScriptPopupReward.h"
#include "game/popups/rewards/ScriptPopupRoulette.h"
#include "game/popups/shop/Item.h"
#include "game/popups/shop/ScriptPopupInvenDetail.h"
#include "game/popups/shop/ScriptPopupShopLite.h"
#include "game/screens/PopupParent.h"
#include "screens/ScreensTest.h"

namespace zq::test {
namespace {

/// The popups over a classic game, against the real server.
class Shops : public ScreensTest {
protected:
    void SetUp() override {
        LogIn();
        PlayClassic();
    }

    // The turn is put into POPUP before the popup is made, the same state that the game's own shop
    // button leads to. This form takes path and type apart, for prefabs that don't follow the
    // naming of the short form below.
    Ref<SceneObject> Open(const std::string& path, std::string_view type) {
        Balls().SetGameState(TurnState::POPUP);
        const Ref<SceneObject> popup = SceneObject::FindFirst<PopupParent>()->Make_Popup(LoadTemplate(path));
        AwaitPopup(type);
        return popup;
    }
    // "PopupInven" becomes Prefabs/Ui_Popup/PopupInven and ScriptPopupInven.
    Ref<SceneObject> Open(const std::string& name) { return Open("Prefabs/Ui_Popup/" + name, "Script" + name); }

    void AwaitText(std::string_view text) {
        Await([&] { return Look().Shows(text); }, text);
        ExpectEveryLabelFits();
    }
};

TEST_F(Shops, ABoughtBallCostsMoreNextTimeAndJoinsTheShot) {
    // The first ball costs 100, which leaves 110 of the 210 stars. That is 10 short of the next
    // price of 120, so the second tap leads to the question about the shop. The video's 20 stars
    // then make 130.
    SetStars(210);
    Tap("MoreBalls");
    Tap("ToBalls");
    Tap("Slot_0/Buy");
    EXPECT_EQ(Stars(), 110);
    EXPECT_EQ(TextOf("Slot_0/Buy/Price"), "120");
    ExpectEveryLabelFits();

    Tap("Slot_0/Buy");
    Confirm("Go to the shop?");
    WatchVideo("Video");
    Confirm("20");
    Await([] { return Stars() == 130; }, "the video's stars");

    game->Back();
    AwaitNoPopup("ScriptPopupShopLite");
    Shoot();
    // Two in flight: the usual ball and the bought one.
    AwaitBallsInFlight(2);
}

TEST_F(Shops, TheGameGoesOnAfterTheShopInTheOtherGameSceneToo) {
    game->LoadScene("GameScene");
    Tap("StarUI.OpenShop");
    AwaitPopup("ScriptPopupShopLite");
    EXPECT_EQ(State(), TurnState::POPUP);
    game->Back();
    // Closing the shop has to bring the turn from POPUP back to WAIT, or the game would stand
    // still.
    Await([] { return State() == TurnState::WAIT; }, "the next turn");
}

TEST_F(Shops, ItemsAreBoughtOneAtATimeAndSoldOnceWhateverTheTaps) {
    Tap("StarUI.OpenShop");
    // Each purchase is awaited before the next tap. Three pebbles at 100 gold take the 500 down to
    // 200, and the refused pearl further down must leave that amount alone.
    for (int owned = 1; owned <= 3; ++owned) {
        Tap("Item_달 조약돌/Buy");
        Confirm("Moon Pebble\r\nBuy it?");
        Await([&] { return OwnedCount(102) == owned; }, "the purchase");
    }
    Tap("Item_성운 진주/Buy");
    AwaitPopup("ScriptPopupOk");
    const Ref<SceneObject> question = SceneObject::FindFirst<ScriptPopupOk>()->Object();
    // For goods with a picture the dialog hides its plain question and shows the item instead.
    EXPECT_FALSE(PartOf(question, "Question")->IsActive());
    EXPECT_EQ(PartOf<Sprite>(PartOf(question, "Goods"), "Picture")->SpriteName(), "nebula_pearl");
    Confirm("Nebula Pearl\r\nBuy it?");
    Confirm("fail\r\nYou can’t afford it, or there is no room.");
    EXPECT_EQ(Net_ST::I().INVEN_GOLD, 200);
    game->Back();
    AwaitNoPopup("ScriptPopupShopLite");

    Open("PopupInven");
    Tap("Item_달 조약돌");
    AwaitPopup("ScriptPopupInvenDetail");
    Tap("Sell");
    Tap("Sale/More");
    // Two pebbles bring 16 stars, so one brings 8. "Fewer" goes back to a single one before the
    // sale.
    EXPECT_EQ(TextOf("Stars/Label_금액"), "16");
    Tap("Sale/Fewer");
    // Both calls come within one frame, before the popup can close. Only the first may sell: 2 of
    // the 3 pebbles remain, and 8 stars are paid, not 16. The wait below gives a second sale the
    // time to show itself.
    for (int taps = 0; taps < 2; ++taps) SceneObject::FindFirst<ScriptPopupInvenDetail>()->Click_Sell();
    AwaitNoPopup("ScriptPopupInvenDetail");
    game->Wait(0.5);
    EXPECT_EQ(TextOf("Label_갯수"), "2");
    EXPECT_EQ(Stars(), 8);
}

TEST_F(Shops, TheGoldThatPaysForItemsIsShownBesideTheStarsInAShapeOfItsOwn) {
    Tap("StarUI.OpenShop");
    // The amount is awaited, as the popup can be up before the gold is shown.
    AwaitText("500");
    EXPECT_EQ(TextOf("Gold/Amount"), "500");
    const Ref<SceneObject> shop = SceneObject::FindFirst<ScriptPopupShopLite>()->Object();
    EXPECT_EQ(PartOf<Sprite>(PartOf(shop, "Gold"), "Icon")->SpriteName(), "coin");
    EXPECT_EQ(PartOf<Sprite>(PartOf(shop, "Stars"), "Icon")->SpriteName(), "star");

    Tap("Item_달 조약돌/Buy");
    Confirm("Moon Pebble\r\nBuy it?");
    Await([&] { return TextOf("Gold/Amount") == "400"; }, "the gold after the purchase");
    ExpectEveryLabelFits();
}

TEST_F(Shops, AnItemIsOfferedInItsFirstCurrencyWithAllThatIsOwnedOfIt) {
    const Ref<SceneObject> shop = Open("PopupShopLite");
    shop->Get<ScriptPopupShopLite>()->OpenPakageTab();
    // The server's items must have come before the tables are replaced, so that its answer does
    // not overwrite them.
    Await([&] { return Look().Shows("Moon Pebble"); }, "the server's items");
    // 101 has two prices and is offered for the gems, 3, not the gold. 103 is not for sale and 104
    // has no price above zero, so neither gets a row. 999 has a price but is no known item. 105
    // costs gold alone.
    Net_ST::I().DIC_JSON_PRICE_DB = ItemPrice::ParseTable(R"([
        {"uid": 101, "is_buy": true, "buy_gem": 3, "buy_gold": 7},
        {"uid": 102, "is_buy": true, "buy_heart": 5},
        {"uid": 103, "is_buy": false, "buy_gem": 4},
        {"uid": 104, "is_buy": true, "buy_gem": 0, "buy_gold": -1},
        {"uid": 999, "is_buy": true, "buy_gem": 1},
        {"uid": 105, "is_buy": true, "buy_gold": 2}])");
    // 101 lies in three stacks that add up to 1 + 2 + 4 = 7. A stack of 0, as for 105, counts as
    // not owned, just like the absent 102.
    Net_ST::I().JSON_INVEN_NOW = Inventory::Parse(R"({"max": 20, "item_list": [
        {"id": 101, "count": 1}, {"id": 105, "count": 0}, {"id": 101, "count": 2}, {"id": 101, "count": 4}]})");
    shop->Get<ScriptPopupShopLite>()->SetLayout();
    // The rows it replaces go at the end of the frame.
    game->Step();
    // One error in all, for the unknown item; 103 and 104 are left out silently.
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("[id:999]")));

    std::vector<std::string> names;
    for (const Ref<Label>& label : shop->GetAllBelow<Label>()) {
        if (label->Object().Name() == "Label_아이템이름") names.push_back(label->Text());
    }
    // The rows keep the order of the price table: 101, 102, 105.
    EXPECT_THAT(names, testing::ElementsAre("Stardust", "Moon Pebble", "Aurora Crystal"));

    const struct {
        const char* row;
        const char* price;
        const char* currency;
        const char* owned;
    } offers[] = {{"Item_별가루", "3", "star", "7"},
                  {"Item_달 조약돌", "5", "heart", nullptr},
                  {"Item_오로라 수정", "2", "coin", nullptr}};
    for (const auto& offer : offers) {
        SCOPED_TRACE(offer.row);
        const Ref<SceneObject> row = PartOf(shop, offer.row);
        const Ref<SceneObject> tag = PartOf(row, "Sprite_금액백판");
        EXPECT_EQ(PartOf<Label>(tag, "Label_금액")->Text(), offer.price);
        EXPECT_EQ(PartOf<Sprite>(tag, "Sprite_아이콘")->SpriteName(), offer.currency);
        // A null in the table above stands for an item that is not owned, whose count plate must
        // be hidden.
        EXPECT_EQ(PartOf(row, "Sprite_보유백판")->IsActive(), offer.owned != nullptr);
        if (offer.owned) EXPECT_EQ(PartOf<Label>(row, "Label_개수")->Text(), offer.owned);
    }
}

/// In the languages whose names run longest.
class ShopNames : public Shops, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The locale has to be set before the base class logs in and starts the game.
        options.locale = GetParam();
        Shops::SetUp();
    }
};

TEST_P(ShopNames, HaveRoomForTwoLinesClearOfTheirPrices) {
    const Ref<SceneObject> shop = Open("PopupShopLite");
    shop->Get<ScriptPopupShopLite>()->OpenPakageTab();
    Await([&] { return Look().FindLabel("Label_아이템이름") != nullptr; }, "the server's items");
    game->Wait(0.5);
    constexpr std::string_view kName = "/Sprite_정보백판/Label_아이템이름";
    constexpr float kClearance = 8;
    const drive::View view = Look();
    int rows = 0;
    for (const drive::View::Label& name : view.labels) {
        // A row is known by the tail of its label's path. What precedes the tail is the row's own
        // path, under which its "Buy" button is found.
        if (!name.path.ends_with(kName)) continue;
        const std::string row = name.path.substr(0, name.path.size() - kName.size());
        const drive::View::Control* price = view.FindControl(row + "/Buy");
        ASSERT_NE(price, nullptr) << row;
        ++rows;
        EXPECT_TRUE(name.fits) << name.text;
        // A name that had been shrunk to fit would pass the check above, so its scale must still
        // be 1.
        EXPECT_EQ(name.scale, 1) << name.text;
        // The box, which holds two lines.
        EXPECT_GE(price->rect.min.y - name.rect.max.y, kClearance) << name.text;
    }
    // Without this, a changed path would match no label and the test would pass having checked
    // nothing.
    EXPECT_GE(rows, 6);
}

// Only the language goes into the test's name: "de_DE" gives "de". The names must differ from each
// other.
INSTANTIATE_TEST_SUITE_P(, ShopNames, testing::Values("de_DE", "ru_RU", "fr_FR"),
                         [](const auto& locale) { return std::string(locale.param).substr(0, 2); });

TEST_F(Shops, ABoughtItemGlidesAFortiethOfTheWayAtATimeAndGoesWithItsFade) {
    const Ref<SceneObject> shop = Open("PopupShopLite");
    const Vec3 end(300, -500, 0);
    int arrivals = 0;
    const Ref<SceneObject> icon =
        STM::I().FlyItem(shop->Get<Behaviour>(), Vec3(-100, 300, 0), end, "102", [&] { ++arrivals; });
    // A step is due once 0.02 s have passed, and then with every frame.
    game->Step();
    EXPECT_EQ(icon->WorldPosition(), Vec3(-100, 300, 0));
    for (int frame = 0; frame < 30; ++frame) {
        const Vec3 before = icon->WorldPosition();
        game->Step();
        const Vec3 after = icon->WorldPosition();
        // Each step covers a fortieth of what is left, not of the whole way, so the steps shrink:
        // x goes from -100 by 400 / 40 = 10 to -90, then by 390 / 40 = 9.75 to -80.25.
        EXPECT_NEAR(after.x - before.x, (end.x - before.x) / 40, 1e-3);
        EXPECT_NEAR(after.y - before.y, (end.y - before.y) / 40, 1e-3);
        EXPECT_EQ(after.z, before.z);
    }
    // Such steps only come nearer to the end and never land on it. The flight is over when the
    // icon's object is gone, at which the reference turns false.
    Await([&] { return !icon; }, "the end of the flight");
    game->Step();
    // The callback has run once, and the extra frame did not run it again.
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Shops, APackageShowsWhatItSavesAndDeliversItsContents) {
    SetStars(200);
    Open("PopupShop");
    Tap("Tab 2");
    Await([] { return Net_ST::I().eventImage.size() == 2; }, "the pictures");
    Tap("Item_stargazer");
    AwaitPopup("ScriptPopupShopDetail");
    // Only the end is compared, as other text may stand before the number. The package costs 168
    // instead of 210, and 200 - 168 leaves 32 stars.
    EXPECT_THAT(TextOf("OldPrice"), testing::EndsWith("210"));
    EXPECT_EQ(TextOf("BuyPackage/Face/Sprite_금액백판/Label_금액"), "168");
    Tap("BuyPackage");
    Confirm("Stargazer’s Kit\r\nBuy it?");
    Confirm("The bundle is yours.");
    AwaitNoPopup("ScriptPopupShopDetail");
    EXPECT_EQ(Stars(), 32);
    EXPECT_EQ(OwnedCount(201), 2);
}

TEST_F(Shops, ARefusedDrawGivesItsPointsBackAndAGrantedOneOpensABox) {
    STD::I().SetPLAYING_POINT(100);
    const Ref<ScriptPopupGacha> gacha = Open("PopupGacha")->Get<ScriptPopupGacha>();
    const auto dismissError = [&] {
        AwaitPopup("ScriptPopupOk");
        Tap("Ok");
        AwaitNoPopup("ScriptPopupOk");
    };
    // An unknown box raises one error when it is set up and another when it is drawn from. The
    // points must be back at 100 after that, as the good draw below needs them all.
    gacha->Init("Box", "unknown");
    dismissError();
    Tap("Draw");
    dismissError();
    EXPECT_EQ(STD::I().PLAYING_POINT(), 100);

    gacha->Init("Box", "normal");
    Tap("ShowOdds");
    AwaitText("Moon Pebble x3, Paper Lantern x1");
    EXPECT_TRUE(Look().Shows("25.0%"));
    Tap("Draw");
    AwaitNoPopup("ScriptPopupGacha");
    game->Wait(0.3);
    // The back key does not close this popup here: its "Open" button is tapped next.
    game->Back();
    Tap("ScriptPopupGachaDetail.Button_Open");
    Tap("Result/Ok");
    AwaitNoPopup("ScriptPopupGachaDetail");
    EXPECT_EQ(STD::I().PLAYING_POINT(), 0);
}

TEST_F(Shops, TheWheelStopsOnWhatItHasPaidAndAVideoBuysTheLastSpin) {
    constexpr int kSpins = 12;
    // Each spin takes 100 from the gauge. 1250 pays for twelve and leaves 50, too little for
    // another, so the last spin must come from the video.
    Player().SetGiftGauge(kSpins * 100 + 50);
    const Ref<SceneObject> popup = Open("Prefab/PopupRoulette", "ScriptPopupRoulette");
    const auto underPointer = [&] {
        const auto prizes = PartOf(popup, "Wheel")->GetAllBelow<Label>();
        // The pointer is at the top, so the prize beneath it is the label that stands highest once
        // the wheel has turned.
        return (*std::ranges::max_element(prizes, {}, [](auto prize) { return prize->Object().WorldPosition().y; }))
            ->Text();
    };
    for (int spin = 0; spin < kSpins; ++spin) {
        const int before = Stars();
        Tap("Spin");
        // The stars are paid at the tap, before the wheel stops, so the difference already tells
        // where it must stop.
        const std::string paid = std::to_string(Stars() - before);
        // At every second spin the back key is pressed before the result is confirmed. With or
        // without it, the wheel must end on the prize that was paid.
        if (spin % 2 == 1) game->Back();
        Confirm(paid);
        EXPECT_EQ(underPointer(), paid);
    }
    EXPECT_EQ(Player().giftGauge(), 50);

    const int before = Stars();
    WatchVideo("SpinForVideo");
    AwaitPopup("ScriptPopupOk");
    Confirm(std::to_string(Stars() - before));
    AwaitNoPopup("ScriptPopupRoulette");
}

TEST_F(Shops, TheRewardPopupShowsWhatItsVideoGrants) {
    Open("Prefab/PopupReward", "ScriptPopupReward");
    WatchVideo("Watch");
    Confirm("30");
    Await([] { return Stars() == 30; }, "the stars");
    EXPECT_FALSE(Look().HasPopup("ScriptPopupReward"));
}

TEST_F(Shops, TheRewardPopupsBackKeyEndsItsIntroFirstAndItsContinuationRunsAsItBeginsToClose) {
    const Ref<SceneObject> popup = Open("Prefab/PopupReward", "ScriptPopupReward");
    int continued = 0;
    popup->Get<ScriptPopupReward>()->Init(45, [&] { ++continued; });
    // During the intro the card stays hidden. The first press of the back key only brings it out,
    // and the second one closes the popup.
    EXPECT_FALSE(PartOf(popup, "Card")->IsActive());
    game->Back();
    EXPECT_TRUE(PartOf(popup, "Card")->IsActive());
    EXPECT_FALSE(PartOf(popup, "Intro")->IsActive());
    EXPECT_EQ(TextOf("Card/Amount"), "45");
    EXPECT_EQ(continued, 0);

    game->Back();
    EXPECT_EQ(continued, 1);
    // The popup still exists when the continuation has run, so it was called at the start of the
    // closing. It must not be called a second time at the end.
    EXPECT_TRUE(popup);
    AwaitNoPopup("ScriptPopupReward");
    EXPECT_EQ(continued, 1);
}

TEST_F(Shops, EveryVerdictOnACouponIsTold) {
    // The order matters: WELCOME must be accepted before it can be refused as used, and EARLYBIRD
    // before FIRSTLIGHT, which shares its limit of one. The third code contains the "|" that
    // separates fields in messages; it must be refused as a whole, not cut down to WELCOME and
    // reported as used.
    for (const auto& [code, verdict] : {std::pair{"WELCOME", "Your gift is in the mail."},
                                        {"WELCOME", "That coupon has been used."},
                                        {"WELCOME|`x", "That code is not valid."},
                                        {"PLAYTEST", "That coupon has expired."},
                                        {"EARLYBIRD", "Your gift is in the mail."},
                                        {"FIRSTLIGHT", "You have used another [Early bird] early coupon."}}) {
        Open("PopupCoupon");
        Tap("Code");
        game->Type(code);
        Tap("Redeem");
        Confirm(verdict);
        game->Back();
        AwaitNoPopup("ScriptPopupCoupon");
    }
}

TEST_F(Shops, AttendanceStampsTheDaysCollectedAndSurvivesALongerStreak) {
    const Ref<SceneObject> popup = Open("PopupAttendance");
    Await([] { return Net_ST::I().LOADTEXT("_lastReceivedLoginCombo") == "0"; }, "the streak");
    EXPECT_EQ(TextOf("Day6/Label count"), "150");
    const auto stamps = [&] {
        std::string days;
        for (const auto& box : PartOf(popup, "Days")->Children()) {
            // One letter for each day: "x" for collected, "o" for the day that can be collected
            // now, "." for the rest. The first wins if both marks are active.
            days += box->Child("Sprite checked")->IsActive() ? 'x' : box->Child("Sprite check")->IsActive() ? 'o' : '.';
        }
        return days;
    };
    EXPECT_EQ(stamps(), "o......");
    // A streak of 6 leaves the seventh day open. 99 is far beyond the seven boxes and just stamps
    // them all.
    for (const auto& [streak, expected] : {std::pair{"6", "xxxxxxo"}, {"99", "xxxxxxx"}}) {
        NetSender(popup->Get<NetPopup>()).Tell(MSG_TYPE::VALUE_GET, streak);
        EXPECT_EQ(stamps(), expected);
    }
}

TEST_F(Shops, AttendanceSkipsAGiftItCannotReadAndStopsAtAnEmptyDay) {
    const Ref<SceneObject> popup = Open("PopupAttendance");
    Await([] { return Net_ST::I().LOADTEXT("_lastReceivedLoginCombo") == "0"; }, "the streak");
    const auto count = [&](int day) {
        return PartOf<Label>(PartOf(popup, "Day" + std::to_string(day)), "Label count");
    };
    std::vector<std::string> before;
    before.reserve(7);
    for (int day = 0; day < 7; ++day) before.push_back(count(day)->Text());

    NetSender(popup->Get<NetPopup>())
        .Tell(MSG_TYPE::PUBLIC_VALUE, "login_goods|7|Lo0|gem:7|Lo1x|gem:8|Lo2|gem|Lo3|gem:1|Lo9|gem:5||Lo5|gem:9");
    EXPECT_EQ(count(0)->Text(), "7");
    EXPECT_TRUE(count(0)->Object().IsActive());
    EXPECT_EQ(count(3)->Text(), "1");
    // A single gift needs no number: the text is set, but its label is hidden.
    EXPECT_FALSE(count(3)->Object().IsActive());
    for (const int day : {1, 2, 4, 5, 6}) EXPECT_EQ(count(day)->Text(), before.at(day)) << day;

    // A message with another heading is logged as an error, yet its gift for day 4 is still shown.
    NetSender(popup->Get<NetPopup>()).Tell(MSG_TYPE::PUBLIC_VALUE, "other|1|Lo4|gem:4");
    EXPECT_EQ(count(4)->Text(), "4");
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("login_goods: 원하지않는값 전달")));
}

TEST(Roulette, EachDrawStopsInTheSectorThatItsHundredthFallsIn) {
    Dice dice;
    Dice::Seed(7);
    // The last hundredth of each sector, by the chances 3, 16, 26, 9, 12 and 34.
    constexpr std::array kLastOfSector{2, 18, 44, 53, 65, 99};
    std::set<int> drawn;
    // Copied after the seeding, the twin gives the same numbers as the game's source as long as
    // each draw takes exactly one number from the range 0 to 99.
    Random twin = Dice::Source();
    // Runs until each of the hundred values has come up, about 520 draws on average. The limit
    // keeps a source that never yields some value from looping forever.
    for (int draw = 0; drawn.size() < 100; ++draw) {
        ASSERT_LT(draw, 10000);
        const int hundredth = twin.Range(0, 100);
        // Finds the first sector whose last hundredth is not below the draw: 2 still falls in
        // sector 0, and 3 in sector 1.
        const auto sector = std::ranges::lower_bound(kLastOfSector, hundredth) - kLastOfSector.begin();
        ASSERT_EQ(ScriptPopupRoulette::GetRandomRewardIndex(), sector) << hundredth;
        drawn.insert(hundredth);
    }
}

}  // namespace
}  // namespace zq::test
