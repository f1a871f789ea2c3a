/*
 * Checks what surrounds the play field: the background, the strips that fill a tall screen, the
 * reports of visits and the coins that fly to the HUD. The first tests run in a full game scene,
 * the later ones build small trees of objects from YAML and step them without a game. Those trees
 * name the components they refer to, with a dot for the object itself. Expected positions and
 * depths are worked out from the sizes in the text.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "anim/SampleFile.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Picture.h"
#include "frame/FrameTest.h"
#include "game/player/PlayerManager.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/scenery/BGCollecter.h"
#include "game/screens/scenery/Obj_Item.h"
#include "pack/Yaml.h"
#include "screens/ScreensTest.h"
#include "support/ServerDatabase.h"

namespace zq::test {
namespace {

using testing::ElementsAre;

using Scenery = ScreensTest;

TEST_F(Scenery, ATallScreenShowsMoreBackgroundAndStillTakesAShot) {
    Boot();
    Screen::SetHeight(1440);
    PlayLongStage();
    // The view grows with the screen: 5 * 1440 / 1280 = 5.625.
    EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize(), 5.625F);
    EXPECT_FLOAT_EQ(SceneObject::FindFirst<BGCollecter>()->Get<Picture>()->Height(), 1440);
    PlayTurn();
    EXPECT_EQ(HpAt(5, 2), 390);
}

TEST_F(Scenery, EveryReturnToAModeIsReportedButNotTheFirstVisitNorARetry) {
    LogIn();
    const auto reports = [&](std::string_view name) {
        return RunSql(server, "SELECT reports FROM counters WHERE name = '" + std::string(name) + "'");
    };
    // Three visits give two reports, because the first does not count. The retry after them must
    // not add a third.
    for (int visit = 0; visit < 3; ++visit) PlayEasyStage();
    Balls().Retry();
    PlayClassic();
    game->Wait(1);
    // No row exists for the classic mode yet, so the query gives an empty text rather than a zero.
    EXPECT_EQ(reports("2회이상_무한_모드_진입"), "");
    // The client sends one request at a time, so this comes after every report of the stages.
    PlayClassic();
    Await([&] { return reports("2회이상_무한_모드_진입") == "1"; }, "the second classic game's report");
    EXPECT_EQ(reports("2회이상_스테이지_모드_진입"), "2");
}

class SceneryPieces : public FrameTest {
protected:
    void SetUp() override { BootEmpty(); }
};

TEST_F(SceneryPieces, FillersAddAStripForEachStartedSpanOfExtraHeight) {
    struct Case {
        const char* filler;
        int height;
        const char* copies;
    };
    // The extra height over 1280 is shared by top and bottom. At 1680 each side gets 200: one
    // strip of 200 above, at 10 + 200 = 210, and three of 90 below, at -80, -170 and -260. At 2100
    // each gets 410, which starts a third strip above. Depths fall by one from strip to strip.
    for (const auto& [filler, height, copies] : {
             Case{"HighDupler", 1280, ""},
             Case{"LowDupler", 1280, ""},
             Case{"HighDupler", 1680, "210:12 "},
             Case{"LowDupler", 1680, "-80:1 -170:0 -260:-1 "},
             Case{"HighDupler", 2100, "210:12 410:11 610:10 "},
         }) {
        const Ref<SceneObject> root =
            Build("\n            " + std::string(filler) + R"(: { ScreenWidget: Screen, Sample: Strip }
            children: [{ name: Screen, Widget: { size: [720, )" +
                  std::to_string(height) + R"(] } },
                       { name: Strip, at: [0, 10], Widget: { size: 50, depth: 3 } }])");
        game->Step();
        std::string seen;
        for (const Ref<SceneObject>& child : root->Children()) {
            // The template is left out by identity, so a copy is counted whatever its name.
            if (child->Name() != "Screen" && child != root->Child("Strip"))
                seen += std::to_string(static_cast<int>(std::lround(child->LocalPosition().y))) + ":" +
                        std::to_string(child->Get<Widget>()->Depth()) + " ";
        }
        EXPECT_EQ(seen, copies) << filler << " " << height;
        game->Step();
        // Each copy put one space into the text, so the spaces count the copies. The other two
        // children are the screen and the template, and a second step must add nothing.
        EXPECT_EQ(root->Children().size(), 2 + std::ranges::count(seen, ' ')) << "only once";
    }
}

TEST_F(SceneryPieces, TheBackgroundLotteryStartsAtTheFirstAndGoesRound) {
    const Ref<SceneObject> backdrop = Build(R"(
        Picture: { texture: backgrounds/play_peaks, size: [720, 1280] }
        BGCollecter: { Renderer: ., ingameCam: Camera, screenWidget: ., bgs: [backgrounds/play_planet, backgrounds/play_aurora] }
        children: [{ name: Camera, Camera: { size: 5 } }])");
    game->Step();
    const TexturePtr planet = Texture::Load("backgrounds/play_planet");
    const TexturePtr aurora = Texture::Load("backgrounds/play_aurora");
    std::vector<TexturePtr> shown;
    // The picture begins with a texture outside the list. Three presses therefore show the first
    // entry, the second and the first again, and the player's choice ends at index 0.
    for (int press = 0; press < 3; ++press) {
        backdrop->Get<BGCollecter>()->BGLotto();
        shown.push_back(backdrop->Get<Picture>()->Image());
    }
    EXPECT_THAT(shown, ElementsAre(planet, aurora, planet));
    EXPECT_EQ(PlayerManager::Instance()->bgKind, 0);
}

TEST_F(SceneryPieces, AKnockedCoinSwingsIntoItsPlaceOnTheHudAndBursts) {
    ReplaceResource("tirnel/sample.spb", SampleFile());
    const Ref<SceneObject> hud =
        Build("{ name: Hud, at: [200, 500], Sprite: { sprite: ui/white, size: 40, depth: 7 } }");
    // Makes an object through a template, with no parent given, so the coin starts outside the
    // HUD.
    const auto make = [](const std::string& yaml) {
        return World::Current().BuildTemplate(pack::ParseYaml(yaml, "test"))->Instantiate({});
    };
    const Ref<SceneObject> coin = make(R"(
        AF_SPRITE_ANI: { m_mesh_name: sample }
        BoxCollider: { size: 0.5, trigger: true }
        Obj_Item: { m_afAni: . })");
    const Ref<Obj_Item> item = coin->Get<Obj_Item>();
    // The coin hangs one unit up in the world and knows the HUD object as its goal.
    item->Init(Game_Obj::OBJ_TYPE::ITEM_COIN, 10, Vec3(0, 1, 0), hud, -900);
    game->Wait(0.5);
    EXPECT_EQ(item->m_CAR_SATATE, Game_Obj::CAR_STATE::RUNNING) << "nothing touched it";
    EXPECT_TRUE(coin->Get<AF_SPRITE_ANI>()->m_isLoop);

    const Ref<SceneObject> ball = make("{ tag: Ball, CircleCollider: { radius: 0.1 }, Body: {} }");
    // The ball flies up into the coin's trigger and its tag marks it as a ball. The coin must
    // leave its waiting state within two seconds.
    ball->Get<Body>()->SetVelocity({0, 5});
    Await([&] { return item->m_CAR_SATATE != Game_Obj::CAR_STATE::RUNNING; }, "the knock", 2);
    // The knock hands the coin over to the HUD at once. Its collider goes off, so another ball
    // cannot knock it again, and its animation switches to drawing in the UI.
    EXPECT_EQ(coin->Parent(), hud);
    EXPECT_FALSE(coin->Get<Collider>()->IsEnabled());
    EXPECT_TRUE(coin->Get<AF_SPRITE_ANI>()->m_isNGUI);

    // Reaching FLYING means that the swing is over: the coin sits exactly on its parent and plays
    // the burst once, without a loop. The end flag may follow only after that.
    Await([&] { return item->m_CAR_SATATE == Game_Obj::CAR_STATE::FLYING; }, "the swing", 1);
    EXPECT_EQ(coin->LocalPosition(), Vec3(0));
    EXPECT_FALSE(coin->Get<AF_SPRITE_ANI>()->m_isLoop);
    EXPECT_FALSE(item->m_isEnd);
    Await([&] { return item->m_isEnd; }, "the burst", 2);
    EXPECT_TRUE(item->m_isAppendUi);
}

}  // namespace
}  // namespace zq::test
