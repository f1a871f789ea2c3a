#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace zq {

template <class Type>
class Schema;
class Visual;

/// A component of a scene object: the base of everything that draws, collides, takes input or holds game logic.
///
/// A type that content names, or that is part of a copied object, is registered with `ZQ_BEHAVIOUR` (see Schema.h).
/// Its copy constructor makes the copy, which is then created, enabled and started like any new behaviour.
/// A constructor runs before the behaviour has an object, and also for templates, so real work belongs in the hooks.
class Behaviour : public Entity {
public:
    SceneObject& Object() const { return *m_object; }

    /// Another component of the same object; absent when there is none.
    template <class Component>
    Ref<Component> Get() const {
        return m_object->Get<Component>();
    }

    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the scene.
    bool IsLive() const { return m_isLive; }

    /// Runs the routine's first step now and the others from the frame loop. It dies silently when the object is
    /// deactivated or destroyed; disabling the behaviour does not stop it. On an inactive object nothing runs.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

    /// Takes this component off its object at the end of the frame.
    void Remove();

    std::string TypeName() const;

    /// Spares the walk that draws each frame a `dynamic_cast` for every component.
    virtual const Visual* AsVisual() const { return nullptr; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& original) : Entity(original), m_isEnabled(original.m_isEnabled) {}

    // The hooks, in the order of a life. An exception that leaves one is logged, and the frame goes on.

    /// Once, as soon as the object is active in the scene, even if the behaviour is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first frame step and before the first drawing, so after the opener has filled a new copy.
    virtual void OnStart() {}
    /// Every frame while live, in creation order.
    virtual void OnFrame() {}
    /// After all frame steps and routines, for what follows the work of others.
    virtual void OnLateFrame() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` has run.
    virtual void OnDestroy() {}

private:
    friend SceneObject;
    friend class ObjectBuilder;
    friend class World;

    /// Runs whichever hooks bring the behaviour in line with its flags. Hooks may change those flags again.
    void Reconcile();
    void Retire();
    void Call(void (Behaviour::*hook)(), const char* name);

    SceneObject* m_object = nullptr;
    std::vector<RoutineHandle> m_routines;
    bool m_isEnabled = true;
    bool m_isLive = false;
    bool m_isCreated = false;
    bool m_isStarted = false;
    bool m_isRetired = false;
};

/// Logs an exception that game code let escape to the engine.
void ReportFailure(const Behaviour* culprit, std::string_view activity, const std::exception_ptr& failure);

/// Calls game code so that its failure is logged and goes no further.
template <class Work>
void Guarded(const Behaviour* culprit, std::string_view activity, Work&& work) {
    try {
        work();
    } catch (...) {
        ReportFailure(culprit, activity, std::current_exception());
    }
}

}  // namespace zq
