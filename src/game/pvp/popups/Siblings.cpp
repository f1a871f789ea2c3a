/*
 * Places popups beside the one that opens them, under the same parent, so that they do not depend
 * on the opener's own object.
 */
#include "game/pvp/popups/Siblings.h"

#include "engine/ui/widgets/Panel.h"
#include "game/frame/popups/Placement.h"
#include "game/popups/ranking/ScriptPopupRanking.h"

namespace zq {

Ref<SceneObject> OpenSibling(const Behaviour& opener, Ref<SceneObject> popupTemplate) {
    constexpr int kDepthStep = 10;
    const Ref<SceneObject> popup = PlaceAtOrigin(popupTemplate, opener.Object().Parent());
    // Replaces the template's own depth: an opener at 20 gives its sibling 30.
    popup->Get<Panel>()->SetDepth(Panel::DepthAt(opener.Object()) + kDepthStep);
    return popup;
}

void OpenDuelRanking(const Behaviour& opener, Ref<SceneObject> rankingTemplate) {
    const Ref<SceneObject> ranking = OpenSibling(opener, rankingTemplate);
    ranking->Get<ScriptPopupRanking>()->Init(ranking->Parent(), ScriptPopupRanking::kDuelRating);
}

}  // namespace zq
