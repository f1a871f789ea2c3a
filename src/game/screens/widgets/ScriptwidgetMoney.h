#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class AF_SPRITE_ANI;
class Label;

/// The currency bar: gems, gold, both kinds of hearts with their timers, and the box that the second kind opens.
/// A bar may leave out any of its parts.
class ScriptwidgetMoney : public Behaviour {
public:
    static void Describe(Schema<ScriptwidgetMoney>& schema);

private:
    void OnStart() override { OnFrame(); }
    void OnFrame() override;
    void ShowBox() const;

    Ref<Label> m_Label_Gem;
    Ref<Label> m_Label_Gold;
    Ref<Label> m_Label_Heart;
    Ref<Label> m_Label_Heart_Min;
    Ref<Label> m_Label_Heart_Sec;
    Ref<Label> m_Label_Heart2;
    Ref<Label> m_Label_Heart2_Min;
    Ref<Label> m_Label_Heart2_Sec;
    Ref<AF_SPRITE_ANI> m_BoxAni;
    Ref<SceneObject> m_num_panel;
    Ref<SceneObject> m_time_panel;
};

}  // namespace zq
