/*
 * Sets up an empty game for the frame tests: `BootEmpty` leaves a popup holder with a panel at
 * depth 40 and an `Opener` on the screen, and `Build` puts test content under that holder, so it
 * must come after `BootEmpty`.
 */
#include "frame/FrameTest.h"

#include "base/Files.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Schema.h"
#include "engine/scene/World.h"
#include "engine/ui/layout/UiRoot.h"
#include "engine/ui/widgets/Panel.h"
#include "pack/Yaml.h"

namespace zq::test {

ZQ_BEHAVIOUR(Opener);

void Opener::Describe(Schema<Opener>& schema) {
    schema.Handler(ZQ_MEMBER(CallBack));
}

void FrameTest::BootEmpty() {
    Boot();
    const Ref<SceneObject> screen = SceneObject::Create("UI");
    screen->Add<UiRoot>();
    holder = SceneObject::Create("PopupRoot", screen);
    holder->Add<Panel>()->SetDepth(40);
    opener = screen->Add<Opener>();
    game->Step();
}

Ref<SceneObject> FrameTest::Build(const std::string& yaml) const {
    return World::Current().BuildTemplate(pack::ParseYaml(yaml, "test"))->Instantiate(holder);
}

void FrameTest::ReplaceResource(const std::string& path, std::string_view bytes) {
    const std::filesystem::path copy = folder / "resources";
    // A second call finds the game already on the copy and keeps its earlier replacements.
    if (Resources::Folder() != copy)
        std::filesystem::copy(Resources::Folder(), copy, std::filesystem::copy_options::recursive);
    Resources::SetFolder(copy);
    WriteFile(copy / path, bytes, Durability::Cached);
}

}  // namespace zq::test
