#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;
class PopupParent;

/// The star balance, and the way from it into the shop.
class StarUI : public Behaviour {
public:
    static void Describe(Schema<StarUI>& schema);

    void OpenShop();

    /// Where won stars fly to.
    Ref<SceneObject> m_icon;

private:
    void OnCreate() override { OnFrame(); }
    void OnFrame() override;

    Ref<Label> starText;
    Ref<PopupParent> PopPa;
};

/// The score of one mode. In any other it hides its object.
class ScoreUI : public Behaviour {
public:
    static void Describe(Schema<ScoreUI>& schema);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Label> scoreLabel;
    bool Classic = false;
};

/// Hides its object outside a classic game.
class BestScoreLabel : public Behaviour {
public:
    static void Describe(Schema<BestScoreLabel>& schema);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<zq::Label> Label;
};

class StageMoneyUI : public Behaviour {
public:
    static void Describe(Schema<StageMoneyUI>& schema);

private:
    void OnFrame() override;

    Ref<Label> ownLabel;
};

}  // namespace zq
