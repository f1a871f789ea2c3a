/*
 * Gives a control its place on the screen and its click. While enabled it is listed with the
 * PointerRouter, which asks Covers whether a point hits it and calls Click after a full press.
 * Areas go from local to screen space through the object's transform and the camera, and ToLocal
 * goes the other way.
 */
#include "engine/ui/controls/Control.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Schema.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/controls/ClickSound.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

ZQ_BEHAVIOUR(Control);

void Control::Describe(Schema<Control>& schema) {
    schema.Field("padding", &Control::m_padding);
    schema.Field("press", &Control::onPress);
    schema.Field("release", &Control::onRelease);
    schema.Field("click", &Control::onClick);
    schema.Field("cancel", &Control::onCancel);
    schema.Field("enter", &Control::onEnter);
    schema.Field("leave", &Control::onLeave);
    schema.Field("dragOver", &Control::onDragOver);
    schema.Field("dragOut", &Control::onDragOut);
}

void Control::Click() {
    if (const Ref<ClickSound> sound = Get<ClickSound>()) sound->PlayForClick();
    // The subclass acts before the handlers run, so they see its new state.
    OnClick();
    onClick.Run();
}

std::vector<std::string> Control::Calls() const {
    std::vector<std::string> names;
    for (const HandlerList* list : {&onPress, &onRelease, &onClick, ChangeHandlers()}) {
        // ChangeHandlers answers null unless a subclass has such a list.
        if (!list) continue;
        for (const Handler& handler : list->Handlers()) {
            if (std::string name = handler.Name(); !name.empty()) names.push_back(std::move(name));
        }
    }
    return names;
}

Rect Control::Area() const {
    const Rect rect = Get<Widget>()->LocalRect();
    // Padding is added on both sides and before the transform: 10 makes a width of 100 into 120,
    // and it scales with the object.
    return {rect.min - m_padding, rect.max + m_padding};
}

Rect Control::ScreenArea() const {
    return (Camera::View() * Object().WorldTransform()).Bounds(Area());
}

bool Control::Covers(Vec2 screenPoint) const {
    const Rect area = ScreenArea();
    // An area shrunk to a single point takes no press.
    if (area.min == area.max || !area.Contains(screenPoint)) return false;
    // Its own faintness does not count: a shadow shields from the first frame of its fade.
    const Ref<SceneObject> parent = Object().Parent();
    const Appearance outer = parent ? Appearance::Of(*parent) : Appearance::OfScene();
    return outer.clip.rect.Contains(screenPoint) && outer.alpha >= Widget::kFaintestAlpha;
}

Vec2 Control::ToLocal(Vec2 screenPoint) const {
    return Object().WorldTransform().Inverse().Point(Camera::ScreenToWorld(screenPoint));
}

void Control::OnEnable() {
    // The router keeps a plain pointer, so OnDisable must take it out before the control is freed.
    PointerRouter::Current().m_controls.push_back(this);
}

void Control::OnDisable() {
    std::erase(PointerRouter::Current().m_controls, this);
}

}  // namespace zq
