#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// Translates the label on its object, and again whenever code writes another Korean text into it.
/// It works in the late step, so the Korean is never drawn. A label that shows what a player wrote goes without it.
///
/// With a `sentence`, what code writes is a figure instead, which takes the place of "{0}" in the translated sentence:
/// so a figure and its words stand in one label, in the order of the player's language.
class LocalizationLabelExtension : public Behaviour {
public:
    static void Describe(Schema<LocalizationLabelExtension>& schema);

private:
    void OnStart() override;
    void OnLateFrame() override { Localization(); }
    void Localization();

    /// In Korean.
    std::string sentence;
    std::string m_beforText;
    Ref<Label> m_target;
};

}  // namespace zq
