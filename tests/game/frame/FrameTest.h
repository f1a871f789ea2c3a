#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "harness/GameTest.h"

namespace zq::test {

/// Opens popups and keeps what they answer.
class Opener : public Behaviour {
public:
    static void Describe(Schema<Opener>& schema);

    void CallBack(std::string key) { answers.push_back(std::move(key)); }

    std::vector<std::string> answers;
};

/// The game with an empty screen in place of a scene.
class FrameTest : public GameTest {
protected:
    void BootEmpty();
    /// Builds an object from content written in the test, under `holder`.
    Ref<SceneObject> Build(const std::string& yaml) const;
    std::vector<std::string> TakeAnswers() const { return std::exchange(opener->answers, {}); }

    /// From here on the game reads a copy of the packaged resources, in which this file has these bytes.
    void ReplaceResource(const std::string& path, std::string_view bytes);

    Ref<SceneObject> holder;
    Ref<Opener> opener;
};

}  // namespace zq::test
