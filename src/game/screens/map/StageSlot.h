#pragma once

#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;
class Sprite;
class StageUI;

/// One stage on the map. Slots are reused, so `Init` sets everything that it shows.
class StageSlot final : public Behaviour {
public:
    enum class State { Closed, Cleared, Current };

    static void Describe(Schema<StageSlot>& schema);

    void Init(int index, State state);
    /// Starts the stage, unless it is closed.
    void DoYourJob();

    /// The stage, from 0.
    int id = -1;

private:
    /// The tile, and the ground under it.
    using Look = std::array<Ref<Sprite>, 2>;

    void SetSpritesByIndex(int index);
    void ShowStars(int count) const;
    void ShowPath() const;

    Ref<StageUI> UImama;
    Ref<SceneObject> BG_on;
    Ref<SceneObject> BG_off;
    Ref<SceneObject> BG_now;
    Ref<Label> stageLabel;
    /// By state.
    std::array<Color, 3> m_labelColors;
    Ref<SceneObject> starCon;
    /// The first child of each is the empty star, the second the full one.
    std::vector<Ref<SceneObject>> stars;
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    Ref<SceneObject> topArrow;
    Ref<Sprite> crownObject;
    Look On_Sprites;
    Look Off_Sprites;
    Look Now_Sprites;
    std::vector<Ref<Sprite>> StartSprites;
    State m_state = State::Closed;
};

}  // namespace zq
