#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// Translates the label on its object, and again whenever code writes another Korean text into it.
/// It works in the late step, so the Korean is never drawn. A label that shows what a player wrote goes without it.
class LocalizationLabelExtension : public Behaviour {
private:
    void OnStart() override;
    void OnLateFrame() override { Localization(); }
    void Localization();

    std::string m_beforText;
    Ref<Label> m_target;
};

}  // namespace zq
