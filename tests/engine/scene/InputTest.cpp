/*
 * Posts a burst of events at once and checks that they're handed out over several frames, with no
 * edge lost.
 */
#include "engine/scene/Input.h"

#include "EngineTest.h"

namespace zq {
namespace {

using InputTest = test::EngineTest;
using enum InputEvent::Kind;

TEST_F(InputTest, EveryEdgeOfABurstGetsAFrameOfItsOwn) {
    // This release has no press before it and leaves no trace in the result.
    Input::Post({PointerUp, {1, 1}});
    Input::Post({PointerDown, {10, 20}});
    Input::Post({PointerMove, {30, 40}});
    Input::Post({PointerUp, {50, 60}});
    Input::Post({.kind = KeyDown, .key = Key::Back});
    Input::Post({.kind = KeyUp, .key = Key::Back});

    std::string seen;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        if (Input::PointerPressed()) seen += fmt::format("press@{}", Input::PointerPosition().x);
        if (Input::PointerReleased()) seen += fmt::format("release@{}", Input::PointerPosition().x);
        if (Input::KeyPressed(Key::Back)) seen += "down";
        if (Input::KeyReleased(Key::Back)) seen += "up";
        seen += ';';
    }
    // The move shares a frame with the release, so the press is still seen at 10, and the fifth
    // frame is empty.
    EXPECT_EQ(seen, "press@10;release@50;down;up;;");
}

}  // namespace
}  // namespace zq
