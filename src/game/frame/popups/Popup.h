#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"
#include "engine/ui/Overlay.h"

namespace zq {

class Control;
class Widget;

/// The life of every popup: it fades in, takes the back key while it is ready, fades out, and destroys its object.
///
/// Its template has a shadow whose alpha tween is the opening animation, and on its root a `Panel` and a `TweenPlayer`
/// that plays the closing animation and then calls `Popup.Closed`. A subclass's `Describe` begins with
/// `schema.Inherit<Popup>()`, and one that overrides `OnFrame` calls this one too. A popup that sends requests derives
/// from `NetPopup`.
class Popup : public Behaviour, public Overlay {
public:
    enum class UI_STATE {
        CREATED,
        READY_TOUCH,
        CLOSE_ANI,
        CLOSED,

        // Steps that only some popups take. During them a popup neither closes nor polls the back key.
        CALL_KILLME,
        CALL_REWARD,
        CALL_INVEN_USE,
        CALL_INVEN_SELL,
        SHOW_LOOP_ANI,
        SHOW_END_ANI,
        SHOW_RESULT,
        MINIMIZE_ANI,
    };

    /// m_sprite_shadow; handlers: Close, Closed.
    static void Describe(Schema<Popup>& schema);

    UI_STATE State() const { return m_UI_SATATE; }
    bool IsReady() const { return m_UI_SATATE == UI_STATE::READY_TOUCH; }
    bool IsClosing() const { return m_UI_SATATE == UI_STATE::CLOSE_ANI || m_UI_SATATE == UI_STATE::CLOSED; }
    /// Whether it has moved out of the way, as a minimised popup does, and leaves the scene beneath to the player.
    virtual bool IsAside() const { return false; }

    /// Once the closing animation has ended, the handler `method` of `sender` is called with `key`, once.
    /// Without a sender or a method the popup answers nobody.
    void Init_Callback(Ref<Behaviour> sender, const std::string& method, std::string key);

    /// Begins to close, if the popup is ready and `MayClose` agrees.
    void Close();
    /// Destroys the popup with everything inside it, provided that its shadow has faded.
    void Closed();

protected:
    void OnFrame() override;

    /// When a new popup becomes ready. By default, once the shadow has faded in.
    virtual bool HasOpened() const { return !IsShadowFading(); }
    /// Runs once, when the opening has made the popup ready.
    virtual void OnOpened() {}
    virtual void OnBackKey() { Close(); }
    virtual bool MayClose() const { return true; }
    /// Runs once, as the closing animation begins.
    virtual void OnClosing() {}

    /// A popup that has begun to close stays closing, whatever is asked for here.
    void SetState(UI_STATE state);
    void BecomeReady() { SetState(UI_STATE::READY_TOUCH); }
    /// Begins to close from any state, for a popup whose own work is done. Does nothing the second time.
    void ForceClose();
    bool IsShadowFading() const;

    /// A call of the handler `method` of `sender`, with what the described text field `keyField` of this popup holds
    /// when the call fires. It does nothing without a sender or a method.
    Handler AnswerTo(Ref<Behaviour> sender, const std::string& method, std::string keyField);
    /// Closes and answers at once; or does neither, when the popup will not close. So a popup answers only once.
    void CloseWithAnswer(const Handler& answer);
    /// Makes a click on the control do `CloseWithAnswer`. An absent control is skipped.
    void AnswerOnClick(Ref<Control> control, Handler answer);
    /// The shadow's own control, which takes the taps beside the dialog.
    Ref<Control> ShadowControl() const;

    /// Opens a copy of the template inside this popup and above it. It goes when this popup goes.
    Ref<SceneObject> OpenSubPopup(Ref<SceneObject> popupTemplate) const;

    Ref<Widget> m_sprite_shadow;
    /// The key that `Init_Callback`'s answer will carry. It may change until then.
    std::string m_Callback_return;

private:
    UI_STATE m_UI_SATATE = UI_STATE::CREATED;
    Handler m_Callback_Btn;
};

}  // namespace zq
