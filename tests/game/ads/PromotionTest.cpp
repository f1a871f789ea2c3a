/*
 * Tests the promotions: the offer list with its pictures and links, the reward for a visit, the
 * big banners and the main scene's carousel. Most tests patch the server's promotions before
 * GoOnline, then open popups and read rows, titles and opened links. Open waits until a popup has
 * settled, and StayAway plays a trip to another program by moving the clock while the game is in
 * the background. Opened empties the list of links as it reads it.
 */
#include "ads/AdsTest.h"
#include "base/Numbers.h"
#include "device/services/Links.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Time.h"
#include "engine/ui/layout/Table.h"
#include "engine/ui/widgets/Picture.h"
#include "game/ads/popups/ScriptPopupBannerBig.h"
#include "game/ads/popups/ScriptPopupExit.h"
#include "game/ads/promotion/OfferWall.h"
#include "game/ads/promotion/WidgetMoreGameAd.h"
#include "main/MainSceneTest.h"

namespace zq::test {
namespace {

using namespace testing;

constexpr double kDay = 24 * 60 * 60;

class Promotion : public AdsTest {
protected:
    static std::vector<std::string> Opened() { return std::exchange(device::Links::Current().opened, {}); }

    template <class Type>
    Ref<Type> Open(std::string_view path) {
        const Ref<Type> popup = game->Open(path)->Get<Type>();
        AwaitPopup(popup->TypeName());
        game->Wait(1);
        return popup;
    }

    void StayAway(double seconds) {
        game->Background();
        // The time is skipped between the two calls, so the game finds it gone on its return.
        Time::Skip(seconds);
        game->Foreground();
    }
};

TEST(OfferList, HoldsOnlyTheOffersThatAreReallyThere) {
    // The leading number is only an upper bound. "2" with one complete offer gives 1, "1" with two
    // gives 1, and two billion must not make the parser reserve or invent offers. An offer without
    // a picture does not count.
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0},
        {"x|t|a||a.png|", 0},
        {"-1|t|a||a.png|", 0},
        {"2|t|a||a.png|", 1},
        {"1|t|a||a.png||t|b||b.png|", 1},
        {"2000000000|`t|t`|a||a.png||t|b", 1},
    };
    for (const auto& [list, count] : cases) EXPECT_EQ(OfferWall::Parse(list).size(), count) << list;
}

TEST_F(Promotion, OffersWithBadPicturesAreSkippedAndTheRestLeadWhereTheyShould) {
    const std::string offer = InEveryLanguage("Offer");
    // The format call turns doubled braces into single ones, so {{web}} reaches the server's file
    // as {web}.
    server.Patch("promotions.json", fmt::format(R"({{"offers": [
        {{"title": {0}, "link": "a.game", "picture": "http://{{web}}/pictures/orchard.png"}},
        {{"title": {0}, "link": "b.game", "picture": "file:///etc/passwd"}},
        {{"title": {0}, "link": "c.game", "picture": "http://{{web}}/index.html"}},
        {{"title": {0}, "link": "d.game", "picture": "nodot"}},
        {{"title": {0}, "link": "ComingSoon", "picture": "http://{{web}}/pictures/lagoon.png"}},
        {{"title": {0}, "link": "HTTP://a.test", "picture": "http://{{web}}/pictures/courier.png"}}]}})",
                                                offer));
    GoOnline();
    const auto shownRows = [&](const Ref<SceneObject>& popup) {
        const Ref<SceneObject> rows = PartOf(PartOf(popup, "Offers"), "Rows");
        // The last offer is a good one, so its row becoming active shows that the bad ones before
        // it did not stop the list.
        Await([&] { return rows->Child("Item_5") && rows->Child("Item_5")->IsActive(); }, "the last offer");
        std::vector<Ref<SceneObject>> shown = rows->Children();
        std::erase_if(shown, [](const Ref<SceneObject>& row) { return !row->IsActive(); });
        return shown;
    };
    const auto names = [](const std::vector<Ref<SceneObject>>& rows) {
        std::vector<std::string> shown(rows.size());
        std::ranges::transform(rows, shown.begin(), [](const Ref<SceneObject>& row) { return row->Name(); });
        return shown;
    };

    const auto exit = Open<ScriptPopupExit>("Prefabs/Ui_Popup/PopupExit");
    const std::vector<Ref<SceneObject>> offers = shownRows(exit->Object());
    // Rows keep their place in the list as their name. Offers 1, 2 and 3 are missing for a file
    // address, a page instead of a picture and a name without a type.
    EXPECT_THAT(names(offers), ElementsAre("Item_0", "Item_4", "Item_5"));
    for (const Ref<SceneObject>& row : offers) exit->Click_URL(row);
    // Three clicks open two links: a bare game id becomes a store address, ComingSoon opens
    // nothing, and a web address is recognised in capitals and passed on unchanged.
    EXPECT_THAT(Opened(), ElementsAre("market://details?id=a.game&referrer=ow_Zanquorim", "HTTP://a.test"));

    // Beneath the sheets that the links opened.
    EXPECT_THAT(names(shownRows(game->Open("Prefab/PopupPause"))), ElementsAre("Item_0", "Item_4", "Item_5"));
}

TEST_F(Promotion, TheListIsFetchedOnlyWhenItsVersionChangesAndServesOffline) {
    GoOnline();
    const auto refresh = [&] {
        std::optional<OfferWall::Offers> offers;
        Run(OfferWall::Refresh(G::App(), Net().IsConnect(), offers));
        return offers.value().size();
    };
    EXPECT_EQ(refresh(), 3);
    // Replaces the stored list but not its version. The single offer that follows proves that an
    // unchanged version leads to no new fetch.
    Net().SAVETEXT("OFFERWALL_LIST", "1|t|a||a.png|");
    EXPECT_EQ(refresh(), 1);
    // A version that differs from the server's forces a fetch, which brings the three offers back.
    Net().SAVETEXT("OFFERWALL_VER", "older");
    EXPECT_EQ(refresh(), 3);
    game->SetNetwork(false);
    game->Wait(1);
    // Offline there is nothing to fetch from, so the stored list has to serve.
    EXPECT_EQ(refresh(), 3);
}

TEST_F(Promotion, AVisitOfMoreThanFiveSecondsPaysOnceADayEvenIfThePopupGoesAtOnce) {
    GoOnline();
    const int before = ParseInt(OnServer("gem"));
    auto popup = Open<ScriptPopupExit>("Prefabs/Ui_Popup/PopupExit");
    const auto visit = [&](double seconds) {
        Tap("MoreGames");
        StayAway(seconds);
        return Look().HasPopup("ScriptPopupOk");
    };
    EXPECT_FALSE(visit(4));
    StayAway(60);
    ASSERT_TRUE(visit(6));
    // The answer is given twice and the popup destroyed straight after. The reward must still
    // arrive, and only once: 20 gems, not 40.
    for (int answers = 0; answers < 2; ++answers) popup->CallBack("ok_추천게임_방문보상");
    popup->Object().Destroy();
    game->Wait(2);
    EXPECT_EQ(OnServer("gem"), std::to_string(before + 20));

    popup = Open<ScriptPopupExit>("Prefabs/Ui_Popup/PopupExit");
    // The countdown to the next reward has just begun at one day.
    EXPECT_THAT(TextOf("Amount"), StartsWith("23:59:"));
    EXPECT_FALSE(visit(6));
    // The absence itself lasts a day, so on return the waiting time is over and the visit is long
    // enough.
    EXPECT_TRUE(visit(kDay));
}

TEST_F(Promotion, BigBannersComeOneByOneAndCanBeHiddenForTheDay) {
    server.Patch("promotions.json", fmt::format(R"({{"big_banners": [
        {{"title": {}, "link": "file:///etc/passwd", "picture": "http://{{web}}/pictures/welcome.png"}},
        {{"title": {}, "link": "", "picture": "http://{{web}}/pictures/welcome.png"}},
        {{"title": {}, "link": "", "picture": "http://{{web}}/pictures/absent.png"}},
        {{"title": {}, "link": "", "picture": "http://{{web}}/pictures/lagoon.png"}}]}})",
                                                InEveryLanguage("One"), InEveryLanguage("Twin"), InEveryLanguage("Two"),
                                                InEveryLanguage("Three")));
    GoOnline();
    // The titles, each with a star if it has a picture.
    const auto walk = [&](std::string_view titleToHide) {
        const auto popup = Open<ScriptPopupBannerBig>("Prefabs/Ui_Popup/PopupBannerBig");
        std::string seen;
        // The loop ends when the popup is gone. The pause lets the next banner take the place of
        // the one just dismissed.
        for (; popup; game->Wait(0.6)) {
            seen += TextOf("Title") + (PartOf<Picture>(popup->Object(), "Poster")->Image() ? "* " : " ");
            // Neither the file address nor the empty links may open anything, which the last check
            // confirms.
            Tap("Poster");
            TextOf("Title") == titleToHide ? Tap("HideToday") : game->Back();
        }
        return seen;
    };
    // Twin has the same picture as One and never appears. Two does appear without a star, because
    // its picture cannot be fetched.
    EXPECT_EQ(walk("Two"), "One* Two Three* ");
    EXPECT_EQ(walk(""), "One* Three* ");
    // Hiding lasts for the day, so moving the calendar on by one brings Two back.
    Calendar::Set(Calendar::UtcNow().AddDays(1));
    EXPECT_EQ(walk(""), "One* Two Three* ");
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(Promotion, WithoutBannersTheBigPopupClosesByItselfAndStaysClosed) {
    server.Patch("promotions.json", R"({"big_banners": []})");
    GoOnline();
    const auto popup = game->Open("Prefabs/Ui_Popup/PopupBannerBig")->Get<ScriptPopupBannerBig>();
    Await([&] { return popup->IsClosing(); }, "the closing");
    // A network message that arrives while the popup is closing must not bring it back.
    NetSender(popup).Tell(MSG_TYPE::SOCKET_DISCONNECT);
    EXPECT_TRUE(popup->IsClosing());
    AwaitNoPopup("ScriptPopupBannerBig");
}

using Strips = MainSceneTest;

TEST_F(Strips, TheDrawerShowsTheEventsAndACarouselThatRestsWhenTouched) {
    LocalServer server;
    // Popups at launch would cover the strip that the test is about to press.
    server.SwitchOffLaunchPopups();
    server.Start();
    options.server = server.Address();
    Enter();
    Choose("EventStrip/View/Rows/Item_0");
    EXPECT_THAT(device::Links::Current().opened, ElementsAre(EndsWith("index.html#coupons")));

    const auto leftmost = [&] {
        std::vector<Ref<SceneObject>> rows =
            SceneObject::FindFirst<WidgetMoreGameAd>()->Object().GetBelow<Table>()->Object().Children();
        std::erase_if(rows, [](const Ref<SceneObject>& row) { return !row->IsActive(); });
        // The carousel moves its rows, so the smallest x tells which offer is in front. Inactive
        // rows are left out, as their position means nothing.
        return (*std::ranges::min_element(rows, {}, [](const auto& row) { return row->LocalPosition().x; }))->Name();
    };
    std::set<std::string> seen;
    // One sample a second for 24 seconds is enough to see all three offers come to the front.
    for (int second = 0; second < 24; ++second, game->Wait(1)) seen.insert(leftmost());
    EXPECT_THAT(seen, ElementsAre("Item_0", "Item_1", "Item_2"));

    SceneObject::FindFirst<WidgetMoreGameAd>()->Press_URL();
    const std::string resting = leftmost();
    // The touch has to hold the carousel still for at least this long.
    game->Wait(3.9);
    EXPECT_EQ(leftmost(), resting);
}

}  // namespace
}  // namespace zq::test
