#pragma once

#include <typeinfo>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// The part of `Singleton` that does not depend on the manager's type.
class SingletonBase : public Behaviour {
protected:
    static void WarnOfUseAfterQuit(const std::type_info& type);
    static void ReportFound(const SceneObject& first, std::size_t count);
    static Ref<SceneObject> MakeHome(const std::type_info& type);
};

/// Base of a manager that is made on first use and survives scene loads. Main thread only.
///
/// Once any instance has been destroyed, `Instance` is absent for the rest of the run. That is meant for the end of the
/// application, so a manager is never placed in a scene.
template <class Manager>
class Singleton : public SingletonBase {
public:
    static Ref<Manager> Instance() {
        if (applicationIsQuitting) {
            WarnOfUseAfterQuit(typeid(Manager));
            return {};
        }
        if (!_instance) FindOrCreate();
        return _instance;
    }

protected:
    /// A manager that overrides this calls it too.
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    // Only the manager itself is one.
    friend Manager;
    Singleton() = default;

    static void FindOrCreate() {
        const std::vector<Ref<Manager>> found = SceneObject::FindAll<Manager>();
        if (found.empty()) {
            // Known before its hooks run, as they may ask for it.
            auto manager = std::make_unique<Manager>();
            _instance = manager.get();
            MakeHome(typeid(Manager))->Attach(std::move(manager));
        } else {
            _instance = found.front();
            ReportFound(_instance->Object(), found.size());
        }
    }

    static inline Ref<Manager> _instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace zq
