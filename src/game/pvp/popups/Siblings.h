#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Opens a copy of the template beside the popup `opener`, one layer above it.
Ref<SceneObject> OpenSibling(const Behaviour& opener, Ref<SceneObject> popupTemplate);

/// The same for the ranking popup, which it turns to the duel ratings.
void OpenDuelRanking(const Behaviour& opener, Ref<SceneObject> rankingTemplate);

}  // namespace zq
