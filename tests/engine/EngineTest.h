#pragma once

#include <gmock/gmock.h>

#include "base/LogCapture.h"
#include "engine/Engine.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "pack/Yaml.h"

namespace zq::test {

/// An engine with an empty scene. An error that is logged and not taken fails the test.
class EngineTest : public testing::Test {
protected:
    explicit EngineTest(std::string resources = Resources::DefaultFolder()) : engine(std::move(resources)) {
        Dice::Seed(1);
    }
    void TearDown() override { EXPECT_THAT(errors.Take(), testing::IsEmpty()); }

    /// From a description in the packaged form, that is without pieces.
    static Ref<SceneObject> Template(const std::string& yaml) {
        return World::Current().BuildTemplate(pack::ParseYaml(yaml, "test.yaml"));
    }
    static Ref<SceneObject> Spawn(const std::string& yaml, Ref<SceneObject> parent = {}) {
        return Template(yaml)->Instantiate(parent);
    }

    void Step(int frames = 1) {
        while (frames-- > 0) engine.Step();
    }

    LogCapture errors;
    Engine engine;
};

}  // namespace zq::test
