#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class PopupParent;

/// Opens the shop for more balls.
class InGameBallButton : public Behaviour {
public:
    static void Describe(Schema<InGameBallButton>& schema);

    void OpenShop();

private:
    Ref<PopupParent> PopPa;
};

/// Between shots, stops play and shows a panel.
class PopupButton : public Behaviour {
public:
    static void Describe(Schema<PopupButton>& schema);

    void DoYourJob();

private:
    Ref<SceneObject> Popup;
};

/// Breaks the row above the end line, once.
class RescueButton : public Behaviour {
public:
    static void Describe(Schema<RescueButton>& schema);

    void DoYourJob();
};

class RetryButton : public Behaviour {
public:
    static void Describe(Schema<RetryButton>& schema);

    void DoYourJob();
};

/// Calls the balls back and ends the turn.
class ReturnButton : public Behaviour {
public:
    static void Describe(Schema<ReturnButton>& schema);

    void DoYourJob();

private:
    void OnFrame() override;

    /// Seconds until it takes another press.
    float buttonTerm = 0;
};

}  // namespace zq
