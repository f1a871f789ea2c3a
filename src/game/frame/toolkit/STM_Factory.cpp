/*
 * Builds the game's popups: each method loads a template, places it relative to a parent, and
 * passes the caller's texts and callbacks to a component on it. Most go through `Open`, which does
 * the three steps in that order; the others do them by hand because they place or fill the popup
 * differently. The new object is returned, so the caller can go on working with it.
 */
#include "game/frame/STM.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/popups/ScriptPopupExit.h"
#include "game/ads/popups/ScriptPopupPause.h"
#include "game/frame/popups/Placement.h"
#include "game/frame/popups/ScriptPopupCatraOk.h"
#include "game/frame/popups/ScriptPopupEyeCatch.h"
#include "game/frame/popups/ScriptPopupOk.h"
#include "game/frame/popups/ScriptPopupPatch.h"
#include "game/frame/popups/ScriptPopupStatusInfo.h"
#include "game/frame/popups/ScriptPopupText.h"
#include "game/popups/shop/ScriptFlyItem.h"

namespace zq {
namespace {

// The two constants lie in different folders, `Prefabs/Ui_Popup/` and `Prefab/`. Both folders are
// in use below, so a path has to be copied with its own.
constexpr std::string_view kOk = "Prefabs/Ui_Popup/PopupOk";
constexpr std::string_view kPause = "Prefab/PopupPause";

/// Opens the template above `parent` and hands the arguments to the member that fills it.
template <class Filled, class... Parameters, class... Arguments>
Ref<SceneObject> Open(std::string_view path, Ref<SceneObject> parent, void (Filled::*fill)(Parameters...),
                      Arguments&&... arguments) {
    // The popup is placed before it is filled, so the filling member already finds it under its
    // parent.
    const Ref<SceneObject> popup = PlaceAbove(LoadTemplate(path), parent);
    ((*popup->Get<Filled>()).*fill)(std::forward<Arguments>(arguments)...);
    // A pointer to a member carries no default arguments, so callers of `Open` must pass every
    // parameter of `fill`. They must also name a component that the template has, since the result
    // of `Get` is dereferenced unchecked.
    return popup;
}

}  // namespace

// Reports back by a method name and a key on `sender`. Title and text come first here but last in
// `init_ok`; as all of them are strings, a swapped pair would still compile.
Ref<SceneObject> STM::PopupOk(Sender sender, Parent parent, std::string title, std::string text,
                              const std::string& okMethod, std::string okKey, std::string_view type, bool isReward) {
    const Ref<SceneObject> popup = PlaceAbove(LoadTemplate(kOk), parent);
    popup->Get<ScriptPopupOk>()->init_ok(sender, okMethod, std::move(okKey), std::move(title), std::move(text), type,
                                         isReward);
    return popup;
}

// The same template as above, but with a callable in place of method name and key. `init_ok` is
// called directly in both, as its arguments differ and a bare pointer to it would not tell `Open`
// which form is meant.
Ref<SceneObject> STM::PopupOk(Sender sender, Parent parent, std::string title, std::string text,
                              std::function<void()> action) {
    const Ref<SceneObject> popup = PlaceAbove(LoadTemplate(kOk), parent);
    popup->Get<ScriptPopupOk>()->init_ok(sender, std::move(action), std::move(title), std::move(text));
    return popup;
}

// A `PopupOk` with fixed Korean texts and the type "Offline", so a change to that popup's template
// or filling shows here too.
Ref<SceneObject> STM::PopupOffline(Sender sender, Parent parent, const std::string& okMethod, std::string okKey) {
    return PopupOk(sender, parent, "알림", "오프라인", okMethod, std::move(okKey), "Offline");
}

// Goes to `init_yes_no`, which wants both method and key pairs before title and text, the reverse
// of the order here.
Ref<SceneObject> STM::PopupYesNo(Sender sender, Parent parent, std::string title, std::string text,
                                 const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                 std::string cancelKey) {
    return Open("Prefab/PopupYesNo", parent, &ScriptPopupOk::init_yes_no, sender, okMethod, std::move(okKey),
                cancelMethod, std::move(cancelKey), std::move(title), std::move(text));
}

// Shares its filling member with `PopupYesNo`, but the caller cannot name a cancel method: two
// empty strings take the places of that method and its key.
Ref<SceneObject> STM::PopupYesNoDanger(Sender sender, Parent parent, std::string title, std::string text,
                                       const std::string& okMethod, std::string okKey) {
    return Open("Prefab/PopupYesNoDanger", parent, &ScriptPopupOk::init_yes_no, sender, okMethod, std::move(okKey),
                std::string(), std::string(), std::move(title), std::move(text));
}

// Differs from `PopupYesNo` in the template alone, so both templates need a `ScriptPopupOk`.
Ref<SceneObject> STM::PopupGotoShop(Sender sender, Parent parent, std::string title, std::string text,
                                    const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                    std::string cancelKey) {
    return Open("Prefabs/Ui_Popup/PopupGotoShop", parent, &ScriptPopupOk::init_yes_no, sender, okMethod,
                std::move(okKey), cancelMethod, std::move(cancelKey), std::move(title), std::move(text));
}

// Filled by `ScriptPopupPatch`, not `ScriptPopupOk`; the "no" pair takes the place that the cancel
// pair has elsewhere.
Ref<SceneObject> STM::PopupPatch(Sender sender, Parent parent, std::string title, std::string text,
                                 const std::string& okMethod, std::string okKey, const std::string& noMethod,
                                 std::string noKey) {
    return Open("Prefabs/Ui_Popup/PopupPatch", parent, &ScriptPopupPatch::init_yes_no, sender, okMethod,
                std::move(okKey), noMethod, std::move(noKey), std::move(title), std::move(text));
}

// Here the parameters already stand in the order of `init_ok`, with method and key before title
// and text, unlike in most of the other popups.
Ref<SceneObject> STM::PopupText(Sender sender, Parent parent, const std::string& okMethod, std::string okKey,
                                std::string title, std::string text, std::string order, bool isMultiLine,
                                bool isNotice) {
    return Open("Prefabs/Ui_Popup/PopupText", parent, &ScriptPopupText::init_ok, sender, okMethod, std::move(okKey),
                std::move(title), std::move(text), std::move(order), isMultiLine, isNotice);
}

// `catra` stands before the method name here but goes to `init_ok` as the last argument.
Ref<SceneObject> STM::PopupCatraOk(Sender sender, Parent parent, std::string title, std::string text, int catra,
                                   const std::string& okMethod, std::string okKey) {
    const Ref<SceneObject> popup = PlaceAbove(LoadTemplate("Prefab/PopupCatraOk"), parent);
    popup->Get<ScriptPopupCatraOk>()->init_ok(sender, okMethod, std::move(okKey), std::move(title), std::move(text),
                                              catra);
    return popup;
}

// Takes no sender and no method names, so this popup is given nobody to report back to.
Ref<SceneObject> STM::PopupStatusInfo(Parent parent, std::string title) {
    return Open("Prefab/PopupStatusInfo", parent, &ScriptPopupStatusInfo::init, std::move(title));
}

// `viewType` goes last to `init_yes_no`, after title and text. `PopupPause` passes more arguments
// behind it.
Ref<SceneObject> STM::PopupExit(Sender sender, Parent parent, std::string title, const std::string& text,
                                const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                std::string cancelKey, POPUP_TYPE viewType) {
    return Open("Prefabs/Ui_Popup/PopupExit", parent, &ScriptPopupExit::init_yes_no, sender, okMethod, std::move(okKey),
                cancelMethod, std::move(cancelKey), std::move(title), text, viewType);
}

// Forwards everything to `PopupExit` and so opens the same template; just the arguments, such as
// `viewType`, can make the two differ. A change to `PopupExit` reaches both.
Ref<SceneObject> STM::PopupOtherGame(Sender sender, Parent parent, std::string title, const std::string& text,
                                     const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                     std::string cancelKey, POPUP_TYPE viewType) {
    return PopupExit(sender, parent, std::move(title), text, okMethod, std::move(okKey), cancelMethod,
                     std::move(cancelKey), viewType);
}

// The retry pair follows `viewType`, and the template is the one that `PopupPauseOk` uses.
Ref<SceneObject> STM::PopupPause(Sender sender, Parent parent, std::string title, std::string text,
                                 const std::string& okMethod, std::string okKey, const std::string& cancelMethod,
                                 std::string cancelKey, POPUP_TYPE viewType, const std::string& retryMethod,
                                 std::string retryKey) {
    return Open(kPause, parent, &ScriptPopupPause::init_yes_no, sender, okMethod, std::move(okKey), cancelMethod,
                std::move(cancelKey), std::move(title), std::move(text), viewType, retryMethod, std::move(retryKey));
}

// Fills the pause template through `init_ok`, with no cancel pair, retry pair or view type. An
// edit to that template has to suit both ways of filling it.
Ref<SceneObject> STM::PopupPauseOk(Sender sender, Parent parent, std::string title, const std::string& okMethod,
                                   const std::string& okKey) {
    return Open(kPause, parent, &ScriptPopupPause::init_ok, sender, okMethod, okKey, std::move(title));
}

Ref<SceneObject> STM::PopupStarRating(Sender /*sender*/, Parent parent, int depth) {
    const Ref<SceneObject> popup = PlaceAbove(LoadTemplate("Prefabs/Ui_Popup/PopupStarRating"), parent);
    // Set after `PlaceAbove`, so that the caller's depth holds whatever the placing did. The
    // template needs a `Panel` on its root object.
    popup->Get<Panel>()->SetDepth(depth);
    return popup;
}

// Placed by `PlaceAtOrigin` and not filled: the template is shown as it was made.
Ref<SceneObject> STM::PopupLoading(Parent parent) {
    return PlaceAtOrigin(LoadTemplate("Prefabs/Ui_Popup/PopupLoading"), parent);
}

Ref<SceneObject> STM::PopupEyecatch(Parent parent, bool isFadeOut, std::string moveScene) {
    // `Open` places with `PlaceAbove`, so this popup, which belongs at the origin, does the steps
    // itself.
    const Ref<SceneObject> popup = PlaceAtOrigin(LoadTemplate("Prefabs/Ui_Popup/PopupEyeCatch"), parent);
    popup->Get<ScriptPopupEyeCatch>()->Init(isFadeOut, std::move(moveScene));
    return popup;
}

// The parent is the sender's own object, so `sender` is dereferenced before anything is loaded and
// must not be null.
Ref<SceneObject> STM::FlyItem(Sender sender, Vec3 start, Vec3 end, const std::string& itemId,
                              std::function<void()> endAction) {
    return Open("Prefabs/Ui_Popup/FlyItem", sender->Object(), &ScriptFlyItem::init_fly, sender, start, end, itemId,
                std::move(endAction));
}

}  // namespace zq
