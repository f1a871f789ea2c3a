#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Overlay.h"

namespace zq {
class Label;
class Layout;
class Picture;
class Widget;
}  // namespace zq

namespace zq::device {

/// A card of the system over the game: how the stand-ins for a phone's dialogs and screens show themselves.
/// It outlives scenes, and takes the back key for itself.
class Sheet : public Behaviour, public Overlay {
public:
    /// Shown as it is.
    struct Row {
        std::string name;
        std::string value;
    };

    /// Its texts are in Korean, and the sheet shows them in the player's language.
    struct Content {
        std::string title;
        std::string text;
        /// One or two. The back key presses the last.
        std::vector<std::string> buttons{"닫기"};
        /// Whether it stands for another screen, so that the game is paused behind it.
        bool pausesGame = false;
        /// Gets the index of the button, after the game has resumed.
        std::function<void(int)> onAnswer;
        // Below the text.
        TexturePtr image;
        std::vector<Row> rows;
    };

    static void Describe(Schema<Sheet>& schema);

    static Ref<Sheet> Show(Content content);
    void Answer(int button);

private:
    void Fill();
    void FillButtons();
    void FitCard();

    Ref<Widget> m_card;
    /// Between the card's edge and what it holds.
    float m_margin = 0;
    Ref<Layout> m_column;
    Ref<Label> m_title;
    Ref<Label> m_text;
    /// Its size is the room that an image may take.
    Ref<Picture> m_image;
    /// Hidden, and copied for each row.
    Ref<SceneObject> m_row;
    std::vector<Ref<SceneObject>> m_buttons;
    Content m_content;
};

}  // namespace zq::device
