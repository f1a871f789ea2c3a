/*
 * Logs what happens to a manager's instance and builds the object that carries a new one, so that
 * the `Singleton` template holds just the type-dependent part.
 */
#include "game/frame/Singleton.h"

#include "base/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace zq {

void SingletonBase::WarnOfUseAfterQuit(const std::type_info& type) {
    Log::Warning(
        "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.",
        zq::TypeName(type));
}

// `FindOrCreate` has already taken the first one when this runs, so extra instances are logged and
// left in place.
void SingletonBase::ReportFound(const SceneObject& first, std::size_t count) {
    if (count > 1) {
        Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
    } else {
        Log::Info("[Singleton] Using instance already created: {}", first.Name());
    }
}

Ref<SceneObject> SingletonBase::MakeHome(const std::type_info& type) {
    const std::string name = zq::TypeName(type);
    const Ref<SceneObject> home = SceneObject::Create("(singleton) " + name);
    // A scene load that destroyed this object would run the manager's `OnDestroy`, after which
    // `Instance` stays empty for the rest of the run.
    home->SurviveSceneLoads();
    Log::Info("[Singleton] {} was needed, so '{}' was created to survive scene loads.", name, home->Name());
    return home;
}

}  // namespace zq
