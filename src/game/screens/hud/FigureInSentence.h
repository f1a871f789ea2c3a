#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Label;

/// Puts the bare figure that code writes into its label into a translated sentence, in its place, so that the figure
/// and its words read in the order of the player's language.
class FigureInSentence : public Behaviour {
public:
    static void Describe(Schema<FigureInSentence>& schema);

private:
    void OnStart() override;
    void OnLateFrame() override { Compose(); }
    void Compose();

    /// In Korean, with "{0}" where the figure goes.
    std::string sentence;
    Ref<Label> m_target;
    std::string m_shown;
};

}  // namespace zq
