#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Fiber.h"

namespace zq {

class Value;

/// Owns every scene object, template and routine, and steps them. Game code uses it through Scenes.h.
class World : public ProcessWide<World> {
public:
    World();
    ~World();

    const std::string& SceneName() const { return m_sceneName; }
    /// Reads the scene now, so that a bad name throws to the caller, and changes to it at the end of the frame.
    void LoadScene(std::string_view name);
    Ref<SceneObject> LoadTemplate(std::string_view path);
    /// A template made from a description instead of a resource.
    Ref<SceneObject> BuildTemplate(const Value& description);

    /// Starts, frame steps, routines, late steps; then the frame's end with its destructions and scene change.
    void Step();

    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);
    /// Tells every behaviour that the application quits, then destroys every object.
    void Shutdown();

private:
    friend Behaviour;
    friend SceneObject;

    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StepRoutines(Fiber::Phase phase);
    void RunStarts();
    void CallLive(void (Behaviour::*hook)(), const char* name);
    void Broadcast(const char* name, const std::function<void(Behaviour&)>& call);
    void DestroyDoomed();
    void ChangeScene();

    std::unique_ptr<SceneObject> m_scene;
    /// Never active, so nothing under it comes to life.
    std::unique_ptr<SceneObject> m_shelf;
    std::map<std::string, Ref<SceneObject>, std::less<>> m_templates;
    std::string m_sceneName;
    /// On the shelf; its children are the next scene's top-level objects.
    Ref<SceneObject> m_nextScene;

    std::vector<Behaviour*> m_stepOrder;
    std::vector<Ref<Behaviour>> m_unstarted;
    std::vector<std::shared_ptr<Fiber>> m_fibers;
    std::vector<Ref<SceneObject>> m_doomedObjects;
    std::vector<Ref<Behaviour>> m_doomedBehaviours;
};

}  // namespace zq
