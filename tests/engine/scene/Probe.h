#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handler.h"

namespace zq::test {

/// Writes each of its hooks into a journal, and then runs whatever the test has hung on that hook.
class Probe : public Behaviour {
public:
    static void Describe(Schema<Probe>& schema);

    /// The entries since the last call, joined by blanks.
    static std::string TakeJournal();
    void Note(const std::string& entry) const;

    std::map<std::string, std::function<void()>> hooks;
    bool notesFrames = false;
    std::string text;
    Ref<SceneObject> object;
    std::vector<Ref<Probe>> peers;
    HandlerList event;

private:
    void Hook(const std::string& name);
    void Hide(Ref<SceneObject> target) { target->SetActive(false); }

    void OnCreate() override { Hook("create"); }
    void OnEnable() override { Hook("enable"); }
    void OnStart() override { Hook("start"); }
    void OnFrame() override { Hook("frame"); }
    void OnDisable() override { Hook("disable"); }
    void OnDestroy() override { Hook("destroy"); }
};

}  // namespace zq::test
