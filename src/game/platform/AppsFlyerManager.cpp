/*
 * Records that attribution is wanted when the build settings enable it.
 */
#include "game/platform/AppsFlyerManager.h"

#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

void AppsFlyerManager::Init() {
    if (G::BuildSettings().IsAppsFlyerEnabled()) m_isInitialized = true;
}

}  // namespace zq
