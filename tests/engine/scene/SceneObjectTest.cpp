/*
 * Covers the life of scene objects: hook order, handles, copying, event handlers, poses, scene
 * loading and content errors. Most tests spawn objects with a Probe from short YAML, hang code on
 * its hooks, call Step and compare the journal as one string. Destruction is deferred, so handles
 * stay valid until a Step has run. Tests that expect failures collect them from the error log, or
 * catch the exception where content is loaded.
 */
#include "EngineTest.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "engine/scene/Scenes.h"
#include "scene/Probe.h"
#include "support/TemporaryFolder.h"

namespace zq {
namespace {

using test::Probe;
using testing::ElementsAre;
using testing::HasSubstr;

// The folder is the first base because its path has to exist when it is passed to EngineTest. The
// journal is shared by the whole program, so the constructor drops what earlier tests left in it.
class SceneObjectTest : protected test::TemporaryFolder, public test::EngineTest {
protected:
    SceneObjectTest() : EngineTest(Path()) { Probe::TakeJournal(); }

    // Stores the YAML in its encoded form, so "scenes/Next" becomes scenes/Next.object below the
    // temporary folder.
    void Package(const std::string& resource, const std::string& yaml) {
        WriteFile(Path() / (resource + ".object"), pack::ParseYaml(yaml, "test.yaml").Encode(), Durability::Cached);
    }
};

TEST_F(SceneObjectTest, HooksRunInTheOrderOfALifeAndBehavioursStepInCreationOrder) {
    const auto older = Spawn("{name: A, Probe: {notesFrames: true}}");
    const auto newer = Spawn("{name: B, Probe: {notesFrames: true}}");
    older->SetParent(newer);
    EXPECT_EQ(Probe::TakeJournal(), "A.create A.enable B.create B.enable");

    newer->Destroy();
    EXPECT_TRUE(older);
    Step();
    // A starts and steps first since it is older, even though it is now B's child. Destruction
    // goes the other way, from the parent down, and both objects still get their full frame
    // beforehand.
    EXPECT_EQ(Probe::TakeJournal(), "A.start B.start A.frame B.frame B.disable B.destroy A.disable A.destroy");
    EXPECT_FALSE(older);
}

TEST_F(SceneObjectTest, AnObjectMayDeactivateItselfWhileItIsEnabled) {
    const auto object = Spawn("{name: A, active: false, Probe: {}, children: [{name: B, Probe: {}}]}");
    object->Get<Probe>()->hooks["enable"] = [&] { object->SetActive(false); };
    object->SetActive(true);
    Step();
    // B has no entries at all: its parent was inactive again before its turn came.
    EXPECT_EQ(Probe::TakeJournal(), "A.create A.enable A.disable");
}

TEST_F(SceneObjectTest, AStaleHandleStaysAbsentWhenItsSlotIsReusedAndUsingItOnlyFailsThatCall) {
    const auto stale = SceneObject::Create("Gone");
    stale->Destroy();
    Step();
    // Creates several objects so that one is likely to land in the freed slot.
    for (int count = 0; count < 8; ++count) SceneObject::Create("Successor");
    EXPECT_FALSE(stale);

    Spawn("{name: A, Probe: {}}")->Get<Probe>()->hooks["frame"] = [&] { stale->SetName("Ghost"); };
    Spawn("{name: B, Probe: {notesFrames: true}}");
    Step();
    EXPECT_THAT(errors.Take(),
                ElementsAre(HasSubstr("OnFrame of Probe on A: used a missing or destroyed SceneObject")));
    // The exception ends only A's hook, and B still gets its frame in the same step.
    EXPECT_THAT(Probe::TakeJournal(), HasSubstr("B.frame"));
}

TEST_F(SceneObjectTest, FarewellsMayUseAndDestroyEachOther) {
    const auto first = Spawn("{name: A, Probe: {}}");
    const auto second = Spawn("{name: B, Probe: {}}");
    Ref<SceneObject> latecomer;
    first->Get<Probe>()->hooks["destroy"] = [&] { second->Destroy(); };
    // Spawns a child under an object that is itself being destroyed. The newcomer must go through
    // its whole life and vanish with its parent, and the second Destroy of A must change nothing.
    second->Get<Probe>()->hooks["destroy"] = [&] { latecomer = Spawn("{name: C, Probe: {}}", *first); };
    first->Destroy();
    first->Destroy();
    Step(2);
    EXPECT_THAT(Probe::TakeJournal(), testing::EndsWith("B.destroy C.create C.enable C.disable C.destroy"));
    EXPECT_FALSE(first || second || latecomer);
}

TEST_F(SceneObjectTest, ACopyKeepsItsStateAndPointsIntoItself) {
    const auto outsider = Spawn("{name: Outsider, Probe: {}}")->Get<Probe>();
    const auto original = Spawn(R"yaml(
        name: Row
        Probe: {object: Icon, peers: [Icon, .], event: "Icon:Probe.적기(@text)"}
        children: [{name: Icon, Probe: {text: old}}])yaml");
    original->Get<Probe>()->peers.push_back(outsider);
    original->Get<Probe>()->event.Add(outsider, [] { FAIL() << "code bound to the original ran for the copy"; });

    const auto copy = original->Instantiate();
    const auto probe = copy->Get<Probe>();
    const auto icon = copy->Child("Icon");
    EXPECT_EQ(probe->object, icon);
    // References into the copied tree now point to the copy's own objects, while the outsider
    // stays as it was.
    EXPECT_THAT(probe->peers, ElementsAre(icon->Get<Probe>(), probe, outsider));
    EXPECT_EQ(original->Get<Probe>()->object, original->Child(0));

    // The text is changed after copying, and the journal shows the new one, so the handler reads
    // @text when it runs.
    icon->Get<Probe>()->text = "new";
    Probe::TakeJournal();
    probe->event.Run();
    EXPECT_EQ(Probe::TakeJournal(), "Icon.new");
}

TEST_F(SceneObjectTest, HandlersMayChangeTheirListFailAndLoseTheirTarget) {
    const auto doomed = Spawn("{name: Doomed, Probe: {}}")->Get<Probe>();
    const auto probe = Spawn("{name: A, Probe: {event: [Probe.적기(template), Probe.Hide(.)]}}")->Get<Probe>();
    probe->event.Add(probe, [&] {
        // Replaces the list while it is being run. The run in progress still goes through its old
        // entries, so "last" is heard, and "next" waits for the second run.
        probe->event.Clear();
        probe->event.Add({probe, "적기", {"next"}});
        probe->Object().Destroy();
    });
    probe->event.Add({doomed, "적기", {"never"}});
    probe->event.Add({probe, "Misspelt"});
    probe->event.Add({probe, "적기", {"last"}});
    doomed->Remove();
    Step();
    Probe::TakeJournal();

    probe->event.Run();
    probe->event.Run();
    // The removed target is skipped silently, but the misspelt handler is reported. The destroyed
    // object still answers because no Step has come in between.
    EXPECT_EQ(Probe::TakeJournal(), "A.template A.disable A.last A.next");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Probe.Misspelt")));
}

TEST_F(SceneObjectTest, PosesConvertBetweenSpacesEvenWhenAScaleIsZero) {
    const auto parent = Spawn("{at: [10, 0, 1], scale: [2, 2, 0], rotation: 90}");
    const auto child = Spawn("{at: [10, 4, 3]}");
    child->SetParentKeepingWorldPose(parent);
    // The offset (0, 4) turned back by 90 degrees is (4, 0), and halved by the scale it is (2, 0).
    EXPECT_LT(Length(Vec2(child->LocalPosition()) - Vec2(2, 0)), 1e-5F);
    EXPECT_EQ(child->WorldPosition().z, 3);
    EXPECT_EQ(child->LocalRotation(), -90);
    EXPECT_THROW(parent->SetParent(child), std::logic_error);

    parent->SetLocalScale(Vec3(0));
    child->SetWorldPosition({5, 5, 0});
    // With a scale of 0 no local position can reach (5, 5), so the child ends up at its parent.
    EXPECT_EQ(Vec2(child->WorldPosition()), Vec2(10, 0));
}

Routine NoteScene(Probe& probe, std::string scene) {
    // The lambda may refer to the scene name because that parameter lives in the coroutine frame
    // for as long as the wait does.
    co_await WaitUntil([&] { return ActiveSceneName() == scene; });
    probe.Note("sees");
}

TEST_F(SceneObjectTest, ASceneHasStartedBeforeASurvivorSeesItsName) {
    Package("scenes/Next", "children: [{name: New, Probe: {object: 'template:Rows/<#112> 줄'}}]");
    // The template refers to itself, so loading it must not follow the reference without end.
    Package("templates/Rows/<#112> 줄", "{name: Row, Probe: {object: 'template:Rows/<#112> 줄'}}");
    Spawn("{name: Old, Probe: {}}");
    const auto survivor = Spawn("{name: Survivor, Probe: {}}")->Get<Probe>();
    survivor->Object().SurviveSceneLoads();
    survivor->Start(NoteScene(*survivor, "Next"));
    Step();
    Probe::TakeJournal();

    EXPECT_THROW(LoadScene("../scenes/../../Next"), std::runtime_error);
    LoadScene("Next");
    // Loading is only requested here; the old scene goes and the new one comes in a later Step.
    EXPECT_EQ(ActiveSceneName(), "");
    Step(2);
    EXPECT_EQ(Probe::TakeJournal(), "Old.disable Old.destroy New.create New.enable New.start Survivor.sees");
    // Row is loaded as a template only: a search doesn't find it, and its Probe writes no entries.
    EXPECT_FALSE(SceneObject::Find("Row"));
    EXPECT_EQ(SceneObject::Find("New")->Get<Probe>()->object->Name(), "Row");
}

TEST_F(SceneObjectTest, BadContentIsReportedWithFileLineAndValue) {
    const std::pair<const char*, const char*> cases[] = {
        {"Prob: {}", R"(no such key or behaviour type: "Prob")"},
        {"Probe: {txt: a}", R"(Probe has no such field: "txt")"},
        {"at: [1, x]", R"(expected a number: "x")"},
        {"Probe: {object: Nobody}", R"(no object has this name: "Nobody")"},
        {"Probe: {object: Twin}", R"(several objects have this name: "Twin")"},
        {"Probe: {peers: [Twin/Leaf]}", R"(this object has no Probe: "Twin/Leaf")"},
        {"Probe: {event: Probe.Shout}", R"(Probe has no such handler: "Probe.Shout")"},
        {"Probe: {event: Probe.Hide}", "this handler takes 1 arguments"},
        {"Probe: {object: 'template:None'}", R"(the resource "templates/None.object" is missing)"},
    };
    for (const auto& [line, message] : cases) {
        const std::string yaml =
            fmt::format("children: [{{name: Twin}}, {{name: Twin, children: [name: Leaf]}}]\n{}", line);
        EXPECT_THAT([&] { Template(yaml); },
                    testing::ThrowsMessage<ContentError>(testing::StartsWith(fmt::format("test.yaml:2: {}", message))));
    }
}

TEST_F(SceneObjectTest, TruncatedPackagedContentIsRefused) {
    const std::string bytes = pack::ParseYaml("{name: A, children: [{at: [1, 2]}]}", "test.yaml").Encode();
    // Tries each shorter length from 0 up, so a cut at any byte has to be noticed.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(Value::Decode(bytes.substr(0, length)), FormatError) << length;
    }
}

}  // namespace
}  // namespace zq
