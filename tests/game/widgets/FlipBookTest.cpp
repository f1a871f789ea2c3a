/*
 * Builds small scenes from inline text and compares strings that record what was visible in each
 * step of 0.1 s. Build makes the objects, game->Wait moves time on, and the watching helpers take
 * one sample per step, so a whole rhythm becomes a literal such as 12233..112. The time scale is
 * zero throughout, so whatever moves here runs on real time.
 */
#include "game/screens/effects/flipbooks/FlipBook.h"

#include "engine/scene/Time.h"
#include "engine/ui/widgets/Sprite.h"
#include "frame/FrameTest.h"
#include "game/screens/effects/AlphaEffect.h"
#include "game/screens/effects/flipbooks/ActiveRotationEffect.h"

namespace zq::test {
namespace {

class FlipBooks : public FrameTest {
protected:
    void SetUp() override {
        BootEmpty();
        Time::SetScale(0);
    }

    /// What `shown` answers in the middle of each of that many steps of 0.1 s.
    std::string Watch(int steps, const std::function<std::string()>& shown) {
        std::string seen;
        for (int step = 0; step < steps; ++step) {
            // Sampling 0.05 s into the step keeps clear of its edges, where an image due at a
            // multiple of 0.1 s could be read as the old or the new one.
            game->Wait(0.05);
            seen += shown();
            game->Wait(0.05);
        }
        return seen;
    }

    std::string WatchSprite(Ref<SceneObject> object, int steps) {
        const Ref<Sprite> sprite = object->Get<Sprite>();
        // Dropping five characters turns ball_1 into 1 and ball_10 into 10, so one step can add
        // two digits.
        return Watch(steps, [&] { return sprite->IsEnabled() ? sprite->SpriteName().substr(5) : "."; });
    }

    Ref<SceneObject> Book(const std::string& type, const std::string& settings) const {
        return Build("{ Sprite: { sprite: balls/ball_1 }, " + type + ": { m_effectImage: ., " + settings + " } }");
    }
};

TEST_F(FlipBooks, EachKindShowsItsImagesInItsRhythm) {
    // In 12233..112 the two dots are the 0.2 s of m_Cycle_delay, and image 1 lasts one step at
    // first but two in the next round.
    const std::array<const char*, 3> cases[] = {
        {"ImageRotationEffect", "AutoStart: true", "123......."},
        {"ImageRotationEffect", "AutoStart: true, NonDisable: true", "1233333333"},
        {"ImageRotationEffect", "AutoStart: true, Loop: true, m_Cycle_delay: 0.2", "12233..112"},
        {"ImageRotationEffect", "AutoStart: true, Loop: true, NoDelay: true", "1223311223"},
        {"ImageRotationEffect", "Loop: true", "1111111111"},
        {"CollectionRotateEffect", "AutoStart: true, NonDisable: true", "123......."},
        {"CustomRotationEffect", "Loop: true, m_CustomDelayList: [5]", "12233....."},
    };
    for (const auto& [type, settings, seen] : cases) {
        EXPECT_EQ(WatchSprite(Book(type, settings + std::string(", spriteCount: 3")), 10), seen) << settings;
    }
}

TEST_F(FlipBooks, ALoopPassesImageTenPausesAndFinishes) {
    const Ref<SceneObject> object = Book("ImageRotationEffect", "AutoStart: true, Loop: true, NoDelay: true");
    const Ref<FlipBook> book = object->Get<FlipBook>();
    EXPECT_EQ(book->SpriteCount(), 44);
    // Image 1 takes one step and the later ones two each, so 9 ends with step 17, 10 fills 18 and
    // 19, 11 fills 20 and 21, and step 22 shows 12.
    EXPECT_THAT(WatchSprite(object, 22), testing::EndsWith("991010111112"));

    book->Pause();
    const std::string held = WatchSprite(object, 1);
    EXPECT_EQ(WatchSprite(object, 3), held + held + held);
    book->Restart();
    // Beginning again at image 1 would give something like 1223, without a 13, so this shows that
    // the book goes on from where it was held.
    EXPECT_THAT(WatchSprite(object, 4), testing::HasSubstr("13"));
    book->Finish();
    EXPECT_EQ(WatchSprite(object, 3), "...");
}

TEST_F(FlipBooks, ObjectsTakeTurnsAndEmptyListsAreHarmless) {
    const Ref<SceneObject> root = Build(R"(
        ActiveRotationEffect: { AutoStart: true, Loop: true, objectList: [1, 2, 3] }
        children: [{ name: 1, active: false }, { name: 2, active: false }, { name: 3, active: false }])");
    Build("{ ActiveRotationEffect: { AutoStart: true, Loop: true } }");
    Book("CustomRotationEffect", "AutoStart: true, Loop: true");

    const auto active = [&] {
        std::string names;
        for (const Ref<SceneObject>& child : root->Children()) names += child->IsActive() ? child->Name() : "";
        return names;
    };
    EXPECT_EQ(Watch(5, active), "12312");
}

TEST_F(FlipBooks, AnOutlineFadesInAndIsDeactivatedOnceFadedOut) {
    const Ref<SceneObject> root = Build(R"(
        AlphaEffect: { outlineEffect: Outline }
        children: [{ name: Outline, Widget: {}, TweenAlpha: { from: 0, to: 1, duration: 0.2, enabled: false } }])");
    const Ref<SceneObject> outline = root->Child(0);
    EXPECT_FALSE(outline->IsActive());
    root->Get<AlphaEffect>()->ActiveAlpha();
    game->Wait(0.3);
    EXPECT_EQ(outline->Get<Widget>()->Alpha(), 1);

    root->Get<AlphaEffect>()->DeactiveAlpha();
    // The samples fall 0.05, 0.15 and 0.25 s after the call, so the outline is still active during
    // its fade of 0.2 s and gone at the third.
    EXPECT_EQ(Watch(3, [&] { return outline->IsActive() ? "+" : "."; }), "++.");
}

}  // namespace
}  // namespace zq::test
