#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Where install attribution would begin. This build only notes that its edition asks for it.
class AppsFlyerManager : public Behaviour {
public:
    void Init();
    bool IsInitialized() const { return m_isInitialized; }

private:
    bool m_isInitialized = false;
};

}  // namespace zq
