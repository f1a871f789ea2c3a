/*
 * Runs the life of the scene: it builds object trees from descriptions, calls the hooks of
 * behaviours in a fixed order each frame, and puts destruction and scene changes off to the
 * frame's end. New trees are built under the shelf, where they lie dormant; ChangeScene moves the
 * next scene's objects from there to the live root. Doomed objects and behaviours wait in lists
 * that DestroyDoomed empties, so a hook can destroy things while the step order is being walked.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Value.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Resources.h"

namespace zq {
namespace {

Value ReadDescription(std::string_view folder, std::string_view name) {
    return Value::Decode(Resources::Read(fmt::format("{}/{}.object", folder, name)));
}

}  // namespace

World::World() : m_scene(new SceneObject("")), m_shelf(new SceneObject("")) {
    m_scene->m_isActiveInScene = true;
}

World::~World() = default;

void World::LoadScene(std::string_view name) {
    const Ref<SceneObject> scene = BuildTemplate(ReadDescription("scenes", name));
    scene->SetName(std::string(name));
    // Of several loads within a frame the last one wins. The new scene has been read by now, so a
    // load that throws leaves the earlier choice in place.
    if (m_nextScene) m_nextScene->Destroy();
    m_nextScene = scene;
}

Ref<SceneObject> World::LoadTemplate(std::string_view path) {
    // An entry whose object has gone tests as false; the template is then built again and its
    // entry overwritten.
    if (const auto known = m_templates.find(path); known != m_templates.end() && known->second) return known->second;

    const Value description = ReadDescription("templates", path);
    ObjectBuilder builder(description, *m_shelf);
    // Known before its fields are read, so that templates can refer to each other.
    const auto entry = m_templates.insert_or_assign(std::string(path), builder.Root()).first;
    try {
        builder.ReadFields();
    } catch (...) {
        // Without this, the next load of the same path would find a template whose fields were
        // only partly read.
        m_templates.erase(entry);
        throw;
    }
    return builder.Root();
}

Ref<SceneObject> World::BuildTemplate(const Value& description) {
    ObjectBuilder builder(description, *m_shelf);
    builder.ReadFields();
    return builder.Root();
}

void World::Step() {
    RunStarts();
    CallLive(&Behaviour::OnFrame, "OnFrame");
    StepRoutines(Fiber::Phase::Routines);
    // CallLive passes over behaviours that have not started, so those that OnFrame or a routine
    // brought in need their OnStart here to take part in the late step.
    RunStarts();
    CallLive(&Behaviour::OnLateFrame, "OnLateFrame");
    StepRoutines(Fiber::Phase::EndOfFrame);
    DestroyDoomed();
    if (m_nextScene) ChangeScene();
    // Starts that the destructions or the new scene have queued run within this frame.
    RunStarts();
}

void World::SetFocus(bool hasFocus) {
    Broadcast("OnApplicationFocus", [&](Behaviour& behaviour) { behaviour.OnApplicationFocus(hasFocus); });
}

void World::SetPaused(bool isPaused) {
    Broadcast("OnApplicationPause", [&](Behaviour& behaviour) { behaviour.OnApplicationPause(isPaused); });
}

void World::Shutdown() {
    Broadcast("OnApplicationQuit", [](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    // Farewells may create objects, which then go as well.
    while (m_scene->ChildCount() > 0) {
        // Destroy only marks the object here; it leaves the list when DestroyDoomed detaches it,
        // so this walk sees a steady list.
        for (const auto& object : m_scene->m_children) object->Destroy();
        DestroyDoomed();
    }
    for (const auto& object : m_shelf->m_children) object->Destroy();
    DestroyDoomed();
}

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    const auto fiber = std::make_shared<Fiber>(owner, std::move(routine));
    m_fibers.push_back(fiber);
    owner.m_routines.emplace_back(fiber);
    // The fiber is in both lists before it first runs, so a routine that starts others or affects
    // its owner finds everything in order.
    fiber->Resume();
    return RoutineHandle(fiber);
}

// The lists below grow while they are walked, and shrink only between walks. Hence the indices.
// NOLINTBEGIN(modernize-loop-convert): a range-based loop would not survive a list that grows under it.

void World::StepRoutines(Fiber::Phase phase) {
    // The count is taken beforehand, so a routine that is started during the walk is not polled
    // until the next one.
    for (std::size_t index = 0, count = m_fibers.size(); index < count; ++index) m_fibers[index]->Poll(phase);
    std::erase_if(m_fibers, [](const auto& fiber) { return !fiber->IsRunning(); });
}

void World::RunStarts() {
    while (!m_unstarted.empty()) {
        // The pass walks a list that it has taken over, so an OnStart may queue more behaviours;
        // the outer loop then goes round again.
        for (const Ref<Behaviour>& behaviour : std::exchange(m_unstarted, {})) {
            // The flag is set before the call, so a behaviour that is queued twice starts once.
            // One that is not live drops out of the list unstarted.
            if (behaviour && behaviour->m_isLive && !std::exchange(behaviour->m_isStarted, true)) {
                behaviour->Call(&Behaviour::OnStart, "OnStart");
            }
        }
    }
}

void World::CallLive(void (Behaviour::*hook)(), const char* name) {
    for (std::size_t index = 0, count = m_stepOrder.size(); index < count; ++index) {
        Behaviour& behaviour = *m_stepOrder[index];
        // Tested at its turn and not beforehand, since an earlier hook in the same walk may have
        // switched this behaviour off.
        if (behaviour.m_isLive && behaviour.m_isStarted) behaviour.Call(hook, name);
    }
}

void World::Broadcast(const char* name, const std::function<void(Behaviour&)>& call) {
    for (std::size_t index = 0, count = m_stepOrder.size(); index < count; ++index) {
        Behaviour& behaviour = *m_stepOrder[index];
        // Unlike CallLive, this also reaches live behaviours that have not started yet.
        if (behaviour.m_isLive) Guarded(&behaviour, name, [&] { call(behaviour); });
    }
}

// NOLINTEND(modernize-loop-convert)

void World::DestroyDoomed() {
    if (m_doomedObjects.empty() && m_doomedBehaviours.empty()) return;

    // Every farewell runs before anything is freed, so each can still use what dies with it. A farewell may doom more,
    // or put something new under a doomed object; so go round until all is quiet.
    for (bool isQuiet = false; !isQuiet;) {
        std::vector<Behaviour*> leaving;
        for (const Ref<Behaviour>& behaviour : m_doomedBehaviours) {
            if (behaviour) leaving.push_back(behaviour.Get());
        }
        for (const Ref<SceneObject>& object : m_doomedObjects) {
            if (!object) continue;
            // Inactive behaviours are included, because they are freed with the object too and
            // must be retired first.
            for (Behaviour* behaviour : object->ComponentsBelow(SceneObject::Inactive::Include)) {
                leaving.push_back(behaviour);
            }
        }
        // The doomed lists stay as they are between rounds, so those retired earlier turn up
        // again; the loop ends when a round finds nobody new.
        std::erase_if(leaving, [](const Behaviour* behaviour) { return behaviour->m_isRetired; });
        for (Behaviour* behaviour : leaving) behaviour->Retire();
        isQuiet = leaving.empty();
    }

    // The step order holds plain pointers, so the retired must leave it before the lines below
    // free them.
    std::erase_if(m_stepOrder, [](const Behaviour* behaviour) { return behaviour->m_isRetired; });
    for (const Ref<Behaviour>& doomed : std::exchange(m_doomedBehaviours, {})) {
        if (const Behaviour* behaviour = doomed.Get()) {
            std::erase_if(behaviour->Object().m_components, [&](const auto& own) { return own.get() == behaviour; });
        }
    }
    for (const Ref<SceneObject>& object : std::exchange(m_doomedObjects, {})) {
        // Nobody adopts what Detach hands over, so the object goes. The test is for one that has
        // already gone along with a doomed parent.
        if (object) object->Detach();
    }
}

void World::ChangeScene() {
    // Emptied first, so that a farewell or a waking hook that calls LoadScene sets up the
    // following change and does not destroy the scene being moved in. The shelf still owns the
    // object, so the reference stays good.
    SceneObject& next = *std::exchange(m_nextScene, {});
    for (const auto& object : m_scene->m_children) {
        if (!object->m_survivesLoads) object->Destroy();
    }
    DestroyDoomed();

    // The whole scene is in place, and can be found, before the first of its hooks runs.
    m_sceneName = next.Name();
    std::vector<Behaviour*> awakened;
    for (const Ref<SceneObject>& object : next.Children()) {
        m_scene->Adopt(object->Detach()).PassActivityDown(awakened);
        for (Behaviour* behaviour : object->ComponentsBelow(SceneObject::Inactive::Include)) {
            // Behaviours of surviving objects keep their earlier places, so they step before those
            // of the new scene.
            m_stepOrder.push_back(behaviour);
        }
    }
    // Its children have moved out, so only the empty holder leaves the shelf.
    next.Detach();
    for (Behaviour* behaviour : awakened) behaviour->Reconcile();
}

}  // namespace zq
