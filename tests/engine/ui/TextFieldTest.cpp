/*
 * Types, pastes and composes text in a focused field through input events, then compares the
 * stored text with what the label shows. Focus has to come first in a test, since it builds the
 * field and taps it; later input acts at the caret that earlier keys left.
 */
#include "engine/ui/controls/TextField.h"

#include "engine/ui/widgets/Label.h"
#include "ui/UiTest.h"

namespace zq::test {
namespace {

class Typing : public UiTest {
protected:
    void Focus(int lines) {
        field = Show(R"(
            Widget: { size: [400, 200] }
            TextField: { label: Text, hintLabel: Hint, caret: Caret }
            children:
              - { name: Hint, Label: { text: hint } }
              - { name: Text, Label: { size: [400, 200] }, children: [{ name: Caret, Widget: {} }] })")
                    ->Get<TextField>();
        field->TextLabel()->SetMaxLines(lines);
        Tap({0, 0});
    }

    void Type(std::string text) { Send({.kind = InputEvent::Kind::Text, .text = std::move(text)}); }
    void Press(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            Send({.kind = InputEvent::Kind::KeyDown, .key = key});
            Send({.kind = InputEvent::Kind::KeyUp, .key = key});
        }
    }

    Ref<TextField> field;
};

TEST_F(Typing, KeysEditWholeCharactersAtTheCaret) {
    using enum Key;
    Focus(1);
    EXPECT_TRUE(field->HintLabel()->IsEnabled());
    Type("a한😀z");
    EXPECT_FALSE(field->HintLabel()->IsEnabled());

    // Left and Backspace remove the emoji, the next Backspace and Left do nothing at the start,
    // and Right and Delete remove the Hangul syllable. That leaves "az" with the caret between the
    // letters.
    Press({Left, Backspace, Home, Backspace, Left, Right, Delete});
    Type("[s]");
    Press({End, Delete, Right});
    Type("!");
    EXPECT_EQ(field->Text(), "a[s]z!");
    EXPECT_EQ(field->TextLabel()->PlainText(), "a[s]z!");

    Tap({-190, 0});
    Type(">");
    Tap({0, 300});
    Type("unheard");
    EXPECT_EQ(field->Text(), ">a[s]z!");
}

TEST_F(Typing, APasteIsCleanedAndCutAtTheLimitWithoutSplittingACharacter) {
    Focus(1);
    int submits = 0;
    field->onSubmit.Add(field, [&] { ++submits; });
    field->SetLimit(6);
    // The line break becomes one space and the control characters go. An emoji counts as two
    // towards the limit: "a b" and one emoji make 5, a second would make 7, and of "xyz" only x
    // still fits.
    Type("a\r\nb\x01\x7F😀😀");
    EXPECT_EQ(field->Text(), "a b😀");
    Type("xyz");
    Press({Key::Enter});
    EXPECT_EQ(field->Text(), "a b😀x");
    EXPECT_EQ(submits, 1);
}

TEST_F(Typing, ACompositionIsShownButOnlyItsResultIsKept) {
    Focus(1);
    Type("ab");
    Press({Key::Left});
    Send({.kind = InputEvent::Kind::Composition, .text = "하"});
    // While a composition is open, Backspace leaves the stored text alone.
    Press({Key::Backspace});
    EXPECT_EQ(field->TextLabel()->Text(), "a하b");
    EXPECT_EQ(field->Text(), "ab");
    Type("한");
    EXPECT_EQ(field->TextLabel()->Text(), "a한b");
}

TEST_F(Typing, SeveralLinesTakeEnterAndTheArrows) {
    Focus(0);
    Type("one");
    Press({Key::Enter});
    Type("one");
    Press({Key::Up});
    Type("!");
    EXPECT_EQ(field->Text(), "one!\none");
}

TEST_F(Typing, AChangeHandlerMayDestroyTheField) {
    Focus(1);
    field->onChange.Add(field, [&] { field->Object().Destroy(); });
    Type("a");
    // No field hears this, as the first change destroyed it.
    Type("b");
    EXPECT_FALSE(TextField::Focused());
}

}  // namespace
}  // namespace zq::test
