#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Widget;

/// A ticker: a label, anchored by its left end, runs leftwards through a frame and then enters again.
class ScriptTop : public Behaviour {
public:
    static void Describe(Schema<ScriptTop>& schema);

private:
    void OnFrame() override;

    Ref<Widget> m_Scroll_back;
    Ref<Widget> m_Scroll_label;
};

}  // namespace zq
