/*
 * Turns a stage index and a state into everything one map slot shows: background, number, stars,
 * crown, themed sprites and the arrow towards the next stage. Init drives all of it and stores the
 * index and state, which DoYourJob later uses to pass a tap on to the map.
 */
#include "game/screens/map/StageSlot.h"

#include <fmt/core.h>

#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/player/PlayerManager.h"
#include "game/screens/map/StageUI.h"

namespace zq {
namespace {

constexpr int kStagesPerTheme = 25;
constexpr int kThemes = 20;
constexpr int kTileShapes = 3;
constexpr int kPerfectStars = 3;
constexpr float kTileY = -7.7F;
constexpr float kLandmarkY = -9;

void ShowTile(Sprite& sprite, std::string name, float y) {
    sprite.SetSpriteName(std::move(name));
    // Has to follow the name, since the size is taken from the sprite that is set.
    sprite.UseNativeSize();
    sprite.Object().SetLocalPosition(0, y);
}

}  // namespace

ZQ_BEHAVIOUR(StageSlot);

void StageSlot::Describe(Schema<StageSlot>& schema) {
    schema.Field(ZQ_MEMBER(UImama));
    schema.Field(ZQ_MEMBER(BG_on));
    schema.Field(ZQ_MEMBER(BG_off));
    schema.Field(ZQ_MEMBER(BG_now));
    schema.Field(ZQ_MEMBER(stageLabel));
    schema.Field(ZQ_MEMBER(m_labelColors));
    schema.Field(ZQ_MEMBER(starCon));
    schema.Field(ZQ_MEMBER(stars));
    schema.Field(ZQ_MEMBER(leftArrow));
    schema.Field(ZQ_MEMBER(rightArrow));
    schema.Field(ZQ_MEMBER(topArrow));
    schema.Field(ZQ_MEMBER(crownObject));
    schema.Field(ZQ_MEMBER(On_Sprites));
    schema.Field(ZQ_MEMBER(Off_Sprites));
    schema.Field(ZQ_MEMBER(Now_Sprites));
    schema.Field(ZQ_MEMBER(StartSprites));
    schema.Handler(ZQ_MEMBER(DoYourJob));
}

void StageSlot::Init(int index, State state) {
    id = index;
    m_state = state;
    const std::vector<int>& clearStar = PlayerManager::Instance()->ClearStar();
    // The list of stars can be shorter than the list of stages; a stage without an entry counts as
    // having earned 0.
    const int earned = id < std::ssize(clearStar) ? clearStar[id] : 0;

    BG_on->SetActive(state == State::Cleared);
    BG_off->SetActive(state == State::Closed);
    BG_now->SetActive(state == State::Current);
    starCon->SetActive(state == State::Cleared);
    stageLabel->SetText(std::to_string(id + 1));
    // The state is the index, so the colours have to be in the order Closed, Cleared, Current.
    stageLabel->SetTint(m_labelColors.at(static_cast<std::size_t>(state)));
    crownObject->Object().SetActive(state == State::Cleared && earned == kPerfectStars);
    // Runs after the crown has been switched on, because it hides the crown again on a landmark.
    SetSpritesByIndex(id);
    ShowStars(earned);
    ShowPath();
    Get<Control>()->SetEnabled(state != State::Closed);
    Object().SetActive(true);
}

void StageSlot::SetSpritesByIndex(int index) {
    // Numbers run from 1 to 500 and then the art repeats: index 499 gives 500, index 500 gives 1.
    const int number = index % (kThemes * kStagesPerTheme) + 1;
    const bool isLandmark = number % kStagesPerTheme == 0;
    // A landmark closes its theme instead of opening the next: 24 gives 0 + 1 and 25 gives 1 + 0,
    // both "01", while 26 gives 1 + 1, "02".
    const std::string theme = fmt::format("{:02}", number / kStagesPerTheme + (isLandmark ? 0 : 1));
    // The shape changes at the landmark itself: 24 gives shape 1, 25 gives 2, and 75 is back at 3
    // % 3 + 1 = 1.
    const int shape = number / kStagesPerTheme % kTileShapes + 1;
    const std::string cleared = fmt::format("stage_clear_high_{}_{}", theme, isLandmark ? 2 : 1);
    const float y = isLandmark ? kLandmarkY : kTileY;

    stageLabel->Object().SetActive(!isLandmark);
    if (isLandmark) crownObject->Object().SetActive(false);
    crownObject->SetSpriteName("icon_perfect_" + theme);
    for (const Ref<Sprite>& star : StartSprites) star->SetSpriteName("stage_star_empty_" + theme);

    ShowTile(*On_Sprites[0], cleared, y);
    On_Sprites[1]->SetSpriteName("stage_clear_low_" + theme);
    // A closed landmark shows its cleared art in grey. The grey is set both ways, as a reused slot
    // may still have it from another stage.
    ShowTile(*Off_Sprites[0], isLandmark ? cleared : fmt::format("stage_lock_high_{}", shape), y);
    Off_Sprites[0]->SetGrey(isLandmark);
    Off_Sprites[1]->SetSpriteName("stage_lock_low");
    // The current stage has no landmark art, so its tile keeps the ordinary height even on a
    // landmark.
    ShowTile(*Now_Sprites[0], fmt::format("stage_play_high_{}", shape), kTileY);
    Now_Sprites[1]->SetSpriteName("stage_play_low");
}

void StageSlot::ShowStars(int count) const {
    for (int index = 0; const Ref<SceneObject>& star : stars) {
        const bool isFull = index++ < count;
        star->Child(0)->SetActive(!isFull);
        star->Child(1)->SetActive(isFull);
    }
}

void StageSlot::ShowPath() const {
    // At most one arrow shows, and none on the last stage. If a line held 5 slots, ids 0 to 3
    // would point right, 4 up, 5 to 8 left and 9 up.
    constexpr int kPerLine = GlobalDefines::g_MapSlotPerLine;
    const bool goesOn = id + 1 != StageUI::StageCount();
    const bool endsLine = (id + 1) % kPerLine == 0;
    const bool runsLeft = id / kPerLine % 2 == 1;
    topArrow->SetActive(goesOn && endsLine);
    leftArrow->SetActive(goesOn && !endsLine && runsLeft);
    rightArrow->SetActive(goesOn && !endsLine && !runsLeft);
}

void StageSlot::DoYourJob() {
    if (m_state != State::Closed) UImama->GoStage(id);
}

}  // namespace zq
