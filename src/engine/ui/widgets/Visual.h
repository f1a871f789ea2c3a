#pragma once

#include "engine/graphics/Canvas.h"
#include "engine/scene/Behaviour.h"

namespace zq {

class Panel;
class Widget;

/// How an object is drawn, as decided by the panels and widgets on it and above it.
struct Appearance {
    /// At the top of the scene.
    static Appearance OfScene();
    static Appearance Of(const SceneObject& object);

    /// Steps from an object's parent to the object.
    void Enter(const SceneObject& object);

    Transform toScreen;
    ClipRegion clip;
    float alpha = 1;
    /// Null in the bottom layer.
    const Panel* layer = nullptr;
    int layerDepth = 0;
    int depth = 0;
    /// The live widget of the object itself, if it has one.
    const Widget* widget = nullptr;
};

bool IsDrawnAfter(const SceneObject& object, const SceneObject& other);

/// A component that has a say in how its object and all below it are drawn.
class Visual : public Behaviour {
public:
    virtual void Affect(Appearance& appearance) const = 0;
    const Visual* AsVisual() const final { return this; }
};

}  // namespace zq
