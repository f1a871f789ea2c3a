/*
 * Checks the stage map of the main scene for a player with a given number of cleared stages. Each
 * test stores that progress, opens the scene and reads the live slots. Slots are found by their
 * order on the map, while stages go by an id that counts from 0; the two differ in a line that
 * runs from right to left.
 */
#include <set>

#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/screens/map/LastUnClearedStageFlag.h"
#include "game/screens/map/StageSlot.h"
#include "game/screens/map/StageUI.h"
#include "main/MainSceneTest.h"

namespace zq::test {
namespace {

class StageMap : public MainSceneTest {
protected:
    // Progress is stored after the boot and before the scene opens, so that it is there when the
    // map is built. With 6 cleared, ids 0 to 5 are done and 6 is the current stage.
    void EnterWith(int cleared) {
        Boot();
        StoreProgress(cleared);
        Enter();
    }

    static Ref<SceneObject> Slot(int order) { return SceneObject::Find("Slot_" + std::to_string(order)); }
    static Ref<StageUI> Map() { return SceneObject::FindFirst<StageUI>(); }
    /// The stage that carries the marker, or -1.
    static int Marked() {
        const Ref<LastUnClearedStageFlag> marker = SceneObject::FindFirst<LastUnClearedStageFlag>();
        return marker ? marker->Object().Parent()->Get<StageSlot>()->id : -1;
    }
};

TEST_F(StageMap, OnlyStagesUpToTheCurrentOneStart) {
    EnterWith(6);
    EXPECT_EQ(Marked(), 6);
    // The second line holds ids 5 to 9 in slots 9 down to 5, so slot 8 is id 6 with the number 7,
    // and slot 7 is id 7, still closed.
    EXPECT_EQ(TextOf("Slot_8/Face/Number"), "7") << "the second line runs from right to left";
    EXPECT_TRUE(Slot(0)->Child("Face/Crown")->IsActive());
    EXPECT_FALSE(Slot(1)->Child("Face/Crown")->IsActive());
    EXPECT_TRUE(Slot(1)->Child("Face/Stars/Star1/Full")->IsActive());
    EXPECT_FALSE(Slot(1)->Child("Face/Stars/Star2/Full")->IsActive());

    game->Tap(Look().FindLabel("Slot_7/Face/Number")->rect.Centre());
    game->Wait(1);
    EXPECT_EQ(Look().scene, "MainScene");

    Tap("Slot_8");
    EXPECT_EQ(Player().furtureStage, 6);
    AwaitScene("GameScene_stage");
}

TEST_F(StageMap, EightyFiveSlotsShowEveryStageAndKeepNothingOfTheLast) {
    EnterWith(60);
    EXPECT_TRUE(Look().FindControl("Slot_60"));

    std::set<int> seen;
    // The last place jumps from the end back near the top, so slots that just showed late stages
    // must show early ones and the marker again.
    for (const float place : {0.0F, 0.15F, 0.17F, 0.3F, 0.45F, 0.6F, 0.75F, 0.9F, 1.0F, 0.1F}) {
        Map()->Get<ScrollView>()->ScrollTo(place);
        game->Step();
        const std::vector<Ref<StageSlot>> slots = SceneObject::FindAll<StageSlot>();
        ASSERT_EQ(slots.size(), 85);
        for (const Ref<StageSlot>& slot : slots) {
            seen.insert(slot->id);
            const SceneObject& object = slot->Object();
            ASSERT_EQ(object.LocalPosition().y, 160 * (slot->id / 5));
            ASSERT_EQ(object.Child("Face/Closed/High")->Get<Sprite>()->IsGrey(), slot->id % 25 == 24);
            for (const Ref<Sprite>& sprite : object.GetAllBelow<Sprite>(SceneObject::Inactive::Include)) {
                ASSERT_TRUE(sprite->Image().Region()) << sprite->SpriteName();
            }
        }
        EXPECT_EQ(Marked(), place < 0.2F ? 60 : -1) << place;
    }
    // Neighbouring places overlap, and the set counts each id once.
    EXPECT_EQ(seen.size(), StageUI::StageCount());
}

TEST_F(StageMap, WithEverythingClearedTheLastStageIsInViewAndNothingIsMarked) {
    EnterWith(500);
    EXPECT_EQ(Marked(), -1);
    EXPECT_TRUE(Look().FindControl("Slot_495"));
    EXPECT_FALSE(Slot(495)->Child("Up")->IsActive());
    EXPECT_EQ(Slot(495)->Child("Face/Cleared/High")->Get<Sprite>()->SpriteName(), "stage_clear_high_20_2");
}

}  // namespace
}  // namespace zq::test
