/*
 * Hands the active children that aren't doomed to Arrange, at once or in the late frame.
 */
#include "engine/ui/layout/Layout.h"

namespace zq {

void Layout::Reposition() {
    std::vector<SceneObject*> children;
    for (const auto& child : Object().ChildList()) {
        if (child->IsActive() && !child->IsDoomed()) children.push_back(child.get());
    }
    Arrange(children);
}

void Layout::OnLateFrame() {
    // Several requests before a late frame cost one pass.
    if (std::exchange(m_isStale, false)) Reposition();
}

}  // namespace zq
