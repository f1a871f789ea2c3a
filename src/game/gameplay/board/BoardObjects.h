#pragma once

#include <vector>

#include "engine/graphics/Atlas.h"
#include "engine/scene/SceneObject.h"

namespace zq {

class BallAdder;
class Block;
class BlockHolder;
class Label;
class PopupParent;

/// What a game scene lends to the board, which outlives it.
struct BoardObjects {
    /// The banner of a cleared stage.
    Ref<SceneObject> clearInfoObject;
    // The stage number and the lines left; each has its label on its second child.
    Ref<SceneObject> stageInfoObject;
    Ref<SceneObject> waveInfoObject;
    /// The turn in a classic game.
    Ref<Label> scoreText;
    Ref<PopupParent> m_popupParent;
    Ref<SceneObject> blockParent;

    Ref<BlockHolder> holderSample;
    Ref<BallAdder> adderSample;
    /// By `BlockHolder::SampleType`.
    std::vector<Ref<Block>> blockSamples;
    std::vector<SpriteImage> triSprite;
    std::vector<Color> stepColor;

    Ref<SceneObject> beamSample;
    Ref<SceneObject> beamoxSample;
    Ref<SceneObject> beamExSample;
    Ref<SceneObject> beamExBoxSample;
    Ref<SceneObject> boomSample;
    Ref<SceneObject> ExplosionSample;
    Ref<SceneObject> nuRecordEffect;

    /// The turn count of a new classic game before its first row.
    int startStage = 0;
};

}  // namespace zq
