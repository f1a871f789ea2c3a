#pragma once

#include <string>

#include "game/frame/popups/Popup.h"
#include "game/net/NetEventReceiver.h"

namespace zq {

class Label;
class Picture;
class TweenAlpha;
class TweenScale;

/// Shown while the player waits for an opponent. When nobody comes in time, it hands the other side to the AI.
/// It can slide out of the way, by the position tween on its root.
class PVP_PopupMatching : public Popup, public NetEventReceiver {
public:
    static void Describe(Schema<PVP_PopupMatching>& schema);

    /// The cancel button answers `cancelKey`, after its own handlers. The wait begins now.
    void Init(Ref<Behaviour> sender, const std::string& cancelMethod, std::string cancelKey);

    void Minimize();
    void Maximize() { Slide(false); }
    /// Turns the shadow's fade round, for the way back.
    void SetTweenerReverse() const;
    /// Closes from any state, and from wherever it is.
    void Shutdown();
    /// From the moment that it begins to slide away until it begins to come back. Aside, it lies beneath every other
    /// child of its holder, in every frame, whichever opened first, so that it never covers or dims a popup.
    bool IsAside() const override { return minimized; }

    /// Its requests need no answer. The one that leaves matching is its own so that the endpoint does not end the
    /// AI's match on the reply.
    void Event(MSG_TYPE /*type*/, MSG_paser& /*reply*/) override {}

private:
    void OnStart() override;
    void OnFrame() override;
    void OnBackKey() override;
    Routine MatchingTimeCoroutine();
    void Slide(bool away);
    /// At the lowest depth of its holder and its other children, and first among them.
    void LieBeneathTheOthers();

    Ref<Label> user1NickNameLabel;
    Ref<Picture> user1FlagImage;
    Ref<Control> cancelButton;
    Ref<TweenAlpha> alphaTweener;
    Ref<TweenScale> scaleTweener;
    Ref<SceneObject> m_minimizeButton;
    Ref<SceneObject> m_maximizeButton;
    Vec3 m_minimizedPosition{0};
    std::string m_Cancel_return;
    bool minimized = false;
    /// Its layer while it is in the middle of the screen.
    int m_depthInFront = 0;
};

}  // namespace zq
