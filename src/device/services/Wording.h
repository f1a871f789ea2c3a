#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/ProcessWide.h"

namespace zq {
class SceneObject;
}

namespace zq::device {

/// The stand-ins write what they show in Korean, as the game does, and show it in the player's language through the
/// game's own translation, which the game hands over when it is made. Until then, a text is shown as it is written.
class Wording : public ProcessWide<Wording> {
public:
    using Translation = std::function<std::string(std::string_view korean)>;

    static std::string Of(std::string_view korean);
    /// For a text with "{0}", which the value takes the place of once the text is translated, so that each language
    /// puts it where it belongs.
    static std::string Of(std::string_view korean, std::string_view value);
    /// Writes the text of every label below the object, hidden ones too, in the player's language: what a stand-in's
    /// template says, once it is copied. The labels follow a change of language for as long as nothing else writes
    /// them, since some stand-ins outlive the scenes in which the player changes it.
    static void Translate(SceneObject& root);

    Translation translation;
    /// Anything that changes with the language that `translation` answers in.
    std::function<int()> language;
};

}  // namespace zq::device
