#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class CustomBannerAd : public Behaviour {
public:
    /// A screen that covers the banner passes false when it opens and true when it closes.
    void SetViewStateRef(bool viewState) { m_showCount += viewState ? 1 : -1; }

private:
    int m_showCount = 0;
};

}  // namespace zq
