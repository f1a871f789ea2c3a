#pragma once

#include "engine/ui/controls/Button.h"

namespace zq {

/// A switch or a tab. Of the toggles that share a parent and a group other than 0, at most one is on.
class Toggle : public Button {
public:
    /// A button's fields, and: value, group, on and off (lists of objects shown in that state), change.
    static void Describe(Schema<Toggle>& schema);

    bool IsOn() const { return m_isOn; }
    /// Runs `onChange` when the value changes.
    void SetOn(bool on) { Set(on, true); }
    void SetOnSilently(bool on) { Set(on, false); }

    HandlerList onChange;

private:
    void Set(bool on, bool tells);
    void ShowValue() const;
    void OnCreate() override;
    void OnClick() override { SetOn(m_group != 0 || !m_isOn); }
    const HandlerList* ChangeHandlers() const override { return &onChange; }

    bool m_isOn = false;
    int m_group = 0;
    std::vector<Ref<SceneObject>> m_shownWhenOn;
    std::vector<Ref<SceneObject>> m_shownWhenOff;
};

}  // namespace zq
