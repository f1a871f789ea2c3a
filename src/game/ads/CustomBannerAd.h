#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class CustomBannerAd : public Behaviour {
public:
    /// A screen that covers the banner passes false when it opens and true when it closes.
    void SetViewStateRef(bool viewState) { m_showCount += viewState ? 1 : -1; }
    /// For that many more seconds.
    void Hide(float seconds) { m_hideSeconds += seconds; }
    float HideSeconds() const { return m_hideSeconds; }

private:
    float m_hideSeconds = 0;
    int m_showCount = 0;
};

}  // namespace zq
