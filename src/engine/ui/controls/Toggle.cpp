/*
 * Keeps an on/off value, shows the matching objects and switches off the other toggles of its
 * group. Every change after loading passes through Set; a click on a grouped toggle can only turn
 * it on.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/scene/Schema.h"

namespace zq {

ZQ_BEHAVIOUR(Toggle);

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Inherit<Button>();
    schema.Field("value", &Toggle::m_isOn);
    schema.Field("group", &Toggle::m_group);
    schema.Field("on", &Toggle::m_shownWhenOn);
    schema.Field("off", &Toggle::m_shownWhenOff);
    schema.Field("change", &Toggle::onChange);
}

void Toggle::Set(bool on, bool tells) {
    // Storing the value first means that handlers of the siblings already see this toggle on.
    if (std::exchange(m_isOn, on) == on) return;
    ShowValue();
    if (const Ref<SceneObject> parent = Object().Parent(); on && m_group != 0 && parent) {
        for (const Ref<SceneObject>& sibling : parent->Children()) {
            const Ref<Toggle> other = sibling->Get<Toggle>();
            // The nested call passes false, so it doesn't go through the siblings again. Their
            // handlers run before this toggle's own.
            if (other && other != this && other->m_group == m_group) other->Set(false, tells);
        }
    }
    if (tells) onChange.Run();
}

void Toggle::ShowValue() const {
    for (const Ref<SceneObject>& object : m_shownWhenOn) object->SetActive(m_isOn);
    for (const Ref<SceneObject>& object : m_shownWhenOff) object->SetActive(!m_isOn);
}

void Toggle::OnCreate() {
    Button::OnCreate();
    // A loaded value hasn't gone through Set, so its objects are shown here.
    ShowValue();
}

}  // namespace zq
