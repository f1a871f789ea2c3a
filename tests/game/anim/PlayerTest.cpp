/*
 * Tests the sprite animation player from file parsing to drawn vertices, mostly on the hand-built
 * file from SampleFile. The fixture gives two ways to drive a player: MeshAt jumps to a frame and
 * builds its mesh directly, while StepBy runs the game for one step and so exercises the clock,
 * the end of an animation and the callback. The last test feeds randomly damaged files through the
 * same path.
 */
#include "anim/SampleFile.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Time.h"
#include "engine/ui/Painter.h"
#include "frame/FrameTest.h"
#include "game/screens/anim/AF_NGUI.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"
#include "game/screens/anim/AF_STM.h"

namespace zq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(AnimationFile, IsReadAsLaidOut) {
    AF_SPRITE_DATA file;
    file.Parsing(SampleFile());

    EXPECT_THAT(file.module_array, ElementsAre(10001, 10002, 10003, 10004));
    EXPECT_THAT(file.module_list.At(10002), testing::FieldsAre(20, 10, 40, 20, 5, 2));
    EXPECT_EQ(file.img_Name, "sample.png");
    // A length of 130 doesn't fit in seven bits, so this entry covers the two-byte length prefix.
    EXPECT_EQ(file.script_name.At("long").size(), 130);
    EXPECT_EQ(file.animations_name, (OrderedMap<std::string, int>{{"move", 40001}, {"still", 40004}}));
    EXPECT_EQ(file.animations_id.At(40002).DESC, "move");
    EXPECT_TRUE(file.animations_id.At(40003).IS_FRAME_ANI);

    const AF_SPRITE_DATA::LAYER& twisted = file.animations_id.At(40002).LAYER_ARRAY.at(0);
    // The file stores 131072 + 10001: the high bit marks the twist and the remainder is the
    // module.
    EXPECT_TRUE(twisted.IS_TWIST);
    EXPECT_EQ(twisted.MODULE_INDEX, 10001);
    // Positions are stored in 1/1024 units: 1536 gives 1.5 and -512 gives -0.5.
    EXPECT_EQ(twisted.TICK_ARRAY.at(1).POS, Vec2(1.5F, -0.5F));
    // The colour word is 0x80FF4020. Its upper three bytes are stored inverted, 255 - 128 = 127,
    // 255 - 255 = 0 and 255 - 64 = 191, while the lowest, 32, is the alpha as it stands.
    EXPECT_THAT(twisted.TICK_ARRAY.at(1).COLOR, ElementsAre(127, 0, 191, 32));
}

TEST(AnimationFile, CutShortAnywhereItIsRefused) {
    const std::string bytes = SampleFile();
    AF_SPRITE_DATA file;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // Every proper prefix must throw, so no read may run past the end and no missing tail may
        // pass as optional.
        ASSERT_THROW(file.Parsing(bytes.substr(0, size)), FormatError) << size;
    }
    // A failed parse leaves the object empty, without the modules it had read up to that point.
    EXPECT_TRUE(file.isEmpty);
    EXPECT_TRUE(file.module_list.empty());
}

class AnimationPlayer : public FrameTest {
protected:
    void SetUp() override {
        BootEmpty();
        ReplaceResource("tirnel/sample.spb", SampleFile());
        player = Build("{ AF_SPRITE_ANI: { m_mesh_name: sample.spb, m_isNGUI: true } }")->Get<AF_SPRITE_ANI>();
        player->m_onAnimationLastFrame = [this](const std::string& name) { ends.push_back(name); };
        player->SetAnimation(40001);
    }

    // Returns a reference to the widget's live mesh, which the next rendering changes. Copy
    // whatever has to outlast another call.
    const Mesh& MeshAt(float frame) const {
        player->SetFrame(frame);
        player->Rendering(false);
        return player->Get<MeshWidget>()->mesh;
    }

    void StepBy(float seconds) {
        // Scales time so that a single game step lasts the given number of seconds.
        Time::SetScale(seconds * Time::kStepsPerSecond);
        game->Step();
    }

    Ref<AF_SPRITE_ANI> player;
    std::vector<std::string> ends;
};

TEST_F(AnimationPlayer, ALayerMovesBetweenJoinedKeyframesAndIsGoneElsewhere) {
    const Mesh::Vertex topLeft = MeshAt(2.5F).vertices.at(0);
    // At frame 2.5 of 10 the layer has covered 25 of its 100 units, and the pivot moves the left
    // edge 5 further back. The module starts 10 down in an image 50 high, so its top lies at 1 -
    // 10/50 = 0.8.
    EXPECT_EQ(topLeft.position, Vec2(25 - 5, 2));
    EXPECT_EQ(topLeft.uv, Vec2(0, 0.8F));
    EXPECT_EQ(MeshAt(5).vertices.at(3).position, Vec2(50 + 15, -8));
    EXPECT_EQ(MeshAt(5).vertices.at(0).color, Color::FromBytes(255, 255, 255, 127));

    player->m_Color = {1, 0.5F, 1, 1};
    EXPECT_EQ(MeshAt(5).vertices.at(0).color, Color::FromBytes(255, 127, 255, 127));
    // The keyframe at 10 isn't joined to the one at 20, so nothing is drawn from 10 on.
    EXPECT_TRUE(MeshAt(10).vertices.empty());
    EXPECT_TRUE(MeshAt(19).vertices.empty());

    // Without easing, frame 9 still shows the keyframe at 0, so the left edge is at 0 - 5. The
    // replacement module 10003 starts at 40 of 100, hence 0.4.
    player->m_FrameEasing = false;
    player->m_Replace_Module[10001] = 10003;
    EXPECT_EQ(MeshAt(9).vertices.at(0).position.x, -5);
    EXPECT_EQ(MeshAt(9).vertices.at(0).uv.x, 0.4F);
}

TEST_F(AnimationPlayer, CornersAreOffsetMirroredScaledAndTurnedInThatOrder) {
    player->SetAnimation(40002);
    // The slot's first keyframe is at frame 5, so at the start it has no position. At frame 6 its
    // stored 7168 / 1024 gives 7.
    EXPECT_TRUE(player->Get_SlotPos(30001).empty());

    const Mesh& mesh = MeshAt(6);
    ASSERT_EQ(mesh.vertices.size(), 8);
    EXPECT_EQ(mesh.indices.size(), 12);
    // (-5, 2) + (1, 2) is mirrored and doubled to (8, 4), turned to (-4, 8) and moved by (1.5, -0.5).
    EXPECT_NEAR(mesh.vertices[1].position.x, -2.5F, 1e-4);
    EXPECT_NEAR(mesh.vertices[1].position.y, 7.5F, 1e-4);

    AF_SPRITE_DATA::TICK event;
    EXPECT_THAT(player->Get_SlotPos(30001), ElementsAre(Vec2(7, 0)));
    EXPECT_TRUE(player->Get_EventPos(20003, event));
    EXPECT_FALSE(player->Get_EventPos(30001, event));
}

TEST_F(AnimationPlayer, FlipBooksStepThroughTheModules) {
    player->SetAnimation(40003);
    std::string shown[3];
    for (int frame = 0; frame < 14; ++frame) {
        // Just short of a whole frame counts as that frame.
        const Mesh& mesh = MeshAt(std::max(static_cast<float>(frame) - 5e-6F, 0.0F));
        for (int layer = 0; layer < 3; ++layer) {
            // Each module is a fifth of the image wide, so the left edge times 5 is the module's
            // index. Layers take four vertices each.
            shown[layer] += std::to_string(RoundToInt(mesh.vertices.at(layer * 4).uv.x * 5));
        }
    }
    // Each module lasts two frames. The third book doesn't repeat its end modules when it turns
    // round, so its cycle is 12 frames, not 16.
    EXPECT_THAT(shown, ElementsAre("00112233001122", "33221100332211", "00112233221100"));
}

TEST_F(AnimationPlayer, TheEndPausesWrapsOrChains) {
    player->m_isLoop = false;
    // The animation lasts one second. Steps of 0.4 reach 0.8, and the next would pass the end, so
    // the player pauses at 0.8 and reports the end once.
    for (int step = 0; step < 5; ++step) StepBy(0.4F);
    EXPECT_TRUE(player->m_isPause);
    EXPECT_NEAR(player->GetTime(), 0.8F, 1e-5);
    EXPECT_THAT(std::exchange(ends, {}), ElementsAre("move"));

    player->m_isLoop = true;
    player->m_isPause = false;
    player->SetTime(-0.5F);
    // -0.5 + 2.3 = 1.8, which wraps by one length to 0.8 and passes the end once.
    StepBy(2.3F);
    EXPECT_NEAR(player->GetTime(), 0.8F, 1e-5);
    EXPECT_THAT(std::exchange(ends, {}), ElementsAre("move"));

    player->SetNextAnimation("absent");
    player->m_isNextAuto = true;
    StepBy(0.4F);
    // An unknown successor leaves the clock at 0.8; plain looping would have wrapped 1.2 to 0.2.
    EXPECT_NEAR(player->GetTime(), 0.8F, 1e-5);

    player->SetNextAnimation("still");
    player->m_isNextAuto = true;
    for (int step = 0; step < 3; ++step) StepBy(0.4F);
    EXPECT_EQ(player->GetAnimationID(), 40004);
    // "still" has no length, so its clock stays at 0, and its end is reported once however many
    // steps follow.
    EXPECT_EQ(player->GetTime(), 0);
    EXPECT_THAT(ends, ElementsAre("move", "still"));
}

TEST_F(AnimationPlayer, AssigningAnAnimationKeepsTheClockAndAnUnknownOneIsTheFirst) {
    player->SetTime(0.5F);
    player->m_visual_id = 40003;
    player->Rendering(false);
    // Assigning the field keeps the clock: 0.5 seconds at 20 frames a second is frame 10.
    // SetAnimation resets it to 0.
    EXPECT_EQ(player->GetFrameNum(), 10);
    EXPECT_EQ(player->GetAnimationName(), "");

    player->SetAnimation("absent");
    EXPECT_EQ(player->GetAnimationID(), 40001);
    EXPECT_EQ(player->GetTime(), 0);
}

TEST_F(AnimationPlayer, PlayersShareAFileUntilTheCacheIsCleared) {
    // The name without its extension must find the same cached file as "sample.spb".
    const auto another = [this] { return Build("{ AF_SPRITE_ANI: { m_mesh_name: sample } }")->Get<AF_SPRITE_ANI>(); };
    player->SetFps(40);
    EXPECT_EQ(another()->GetFps(), 40);
    AF_STM::I().Resource_Clear();
    EXPECT_EQ(another()->GetFps(), 20);
    // The first player holds on to its old file after the cache is cleared, including the changed
    // speed.
    EXPECT_EQ(player->GetFps(), 40);

    player->SetSprite("../absent");
    game->Step();
    EXPECT_TRUE(player->IsEmpty());
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("파일이 없음 : ../absent")));
}

TEST_F(AnimationPlayer, ItIsClippedAndFadedByItsPanelInEitherMode) {
    player->Object().SetParent(Build("{ Panel: { clip: [10, 100], alpha: 0.5 } }"));
    player->SetAnimation(40003);
    for (const bool isNgui : {false, true}) {
        player->m_isNGUI = isNgui;
        game->Step();
        EXPECT_EQ(static_cast<bool>(player->Get<AF_NGUI>()), isNgui);

        DrawList list;
        PaintScene(list);
        // The checks below sit in a loop, so an empty list would pass without testing anything.
        ASSERT_FALSE(list.vertices.empty());
        for (const DrawList::Vertex& vertex : list.vertices) {
            // The panel is 10 wide around the centre at 360, so clipped vertices stay within 5 of
            // it.
            EXPECT_NEAR(vertex.position.x, 360, 5.01);
            EXPECT_EQ(vertex.a, 128);
        }
    }
}

TEST_F(AnimationPlayer, AMutatedFileIsRefusedOrPlayed) {
    const std::string sound = SampleFile();
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    Random random(1);
    int played = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = sound;
        for (int count = 0; count < 3; ++count) {
            bytes[random.Range(0, static_cast<int>(bytes.size()))] = static_cast<char>(random.Range(0, 256));
        }
        ReplaceResource("tirnel/mutant.spb", bytes);
        // The resource name is the same in every round, so without clearing the cache an earlier
        // mutant could be played again. Going through "sample" also makes the second SetSprite a
        // real change of name.
        AF_STM::I().Resource_Clear();
        player->SetSprite("sample");
        player->SetSprite("mutant");
        if (player->IsEmpty()) {
            ASSERT_THAT(errors.Take(), ElementsAre(HasSubstr("mutant")));
            continue;
        }
        ++played;
        for (const int id : std::vector(player->Get_AniIDs())) {
            player->SetAnimation(id);
            for (int step = 0; step < 3; ++step) StepBy(0.3F);
            DrawList list;
            PaintScene(list);
        }
    }
    // Guards the test itself: if nearly every mutant were refused, playback of damaged data would
    // hardly be tried.
    EXPECT_GT(played, 500);
}

}  // namespace
}  // namespace zq::test
