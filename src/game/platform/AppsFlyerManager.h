#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// The attribution service, which in this build only knows whether it was started.
class AppsFlyerManager : public Behaviour {
public:
    void Init();
    bool IsInitialized() const { return m_isInitialized; }

private:
    bool m_isInitialized = false;
};

}  // namespace zq
