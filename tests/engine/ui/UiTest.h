#pragma once

#include "EngineTest.h"
#include "engine/graphics/DrawList.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Painter.h"

namespace zq::test {

/// A screen that is worked through posted input. Points are UI units from its centre, and each event takes a frame.
class UiTest : public EngineTest {
protected:
    Ref<SceneObject> Show(const std::string& yaml) const { return Spawn(yaml, screen); }

    void Send(InputEvent event) {
        Input::Post(std::move(event));
        Step();
    }
    void Down(Vec2 point) { Send({InputEvent::Kind::PointerDown, point + Screen::Size() / 2.0F}); }
    void Move(Vec2 point) { Send({InputEvent::Kind::PointerMove, point + Screen::Size() / 2.0F}); }
    void Up() { Send({InputEvent::Kind::PointerUp, Input::PointerPosition()}); }
    void Tap(Vec2 point) {
        Down(point);
        Up();
    }

    static DrawList Painted() {
        DrawList list;
        PaintScene(list);
        return list;
    }

    Ref<SceneObject> screen = Spawn("{ UiRoot: {} }");
};

}  // namespace zq::test
