#pragma once

#include <span>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Arranges the active children of its object, at its start and whenever it is asked to.
/// Children that are about to be destroyed take no room.
class Layout : public Behaviour {
public:
    void Reposition();
    /// Before this frame is drawn, for rows that are still being filled.
    void RepositionLater() { m_isStale = true; }

protected:
    virtual void Arrange(std::span<SceneObject* const> children) const = 0;

private:
    void OnStart() override { Reposition(); }
    void OnLateFrame() override;

    bool m_isStale = false;
};

}  // namespace zq
