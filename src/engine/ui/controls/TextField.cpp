/*
 * Edits UTF-8 text around a caret that is a byte offset and has to stay on the start of a
 * character. Take sends typed text to Insert and keys to Edit; these work out the new text and
 * caret and pass the text to Change, which stores it, redraws and tells the handlers. Show also
 * runs in each late frame, so a key that just moves the caret needs no redraw of its own. The
 * focused field is recorded in the current PointerRouter, so fields share one keyboard focus.
 */
#include "engine/ui/controls/TextField.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/scene/Input.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/widgets/Label.h"

namespace zq {
namespace {

// A full cycle: the caret is on for the first 0.53 seconds and off for the rest.
constexpr double kBlinkSeconds = 1.06;
constexpr float kCaretWidth = 3;

/// The start of the character before or after a position.
std::size_t Neighbour(const std::string& text, std::size_t position, int direction) {
    if (position == (direction < 0 ? 0 : text.size())) return position;
    // Bytes of the form 10xxxxxx continue a character and are stepped over. In the bytes C3 A9 61,
    // going forward from 0 passes 1, which is such a byte, and stops at 2.
    do position += direction;
    while (position > 0 && position < text.size() && (text[position] & 0xC0) == 0x80);
    return position;
}

}  // namespace

ZQ_BEHAVIOUR(TextField);

void TextField::Describe(Schema<TextField>& schema) {
    schema.Inherit<Control>();
    schema.Field("label", &TextField::m_label);
    schema.Field("hintLabel", &TextField::m_hint);
    schema.Field("caret", &TextField::m_caret);
    schema.Field("value", &TextField::m_text);
    schema.Field("limit", &TextField::m_limit);
    schema.Field("change", &TextField::onChange);
    schema.Field("submit", &TextField::onSubmit);
}

Ref<TextField> TextField::Focused() {
    const Ref<TextField>& field = PointerRouter::Current().m_focused;
    return field && field->IsLive() ? field : nullptr;
}

void TextField::SetFocused(bool focused) {
    Ref<TextField>& field = PointerRouter::Current().m_focused;
    // Giving up the focus clears the shared reference only if this field holds it, so a late call
    // can't take the keyboard from another field.
    if (focused || field == this) field = focused ? this : nullptr;
    m_composition.clear();
    m_lastEdit = Time::Unscaled();
}

void TextField::SetText(std::string text) {
    text = m_limit > 0 ? Utf16Prefix(text, m_limit) : ToUtf8(ToUtf32(text));
    // The caret moves before Change, because Show inserts the composition at m_position and
    // std::string::insert throws if that lies beyond the new text.
    m_position = text.size();
    Change(std::move(text));
}

// Expects m_position to fit the new text already. The text is stored and shown before the handlers
// run, so they read the new value; setting an equal text redraws but tells nobody.
void TextField::Change(std::string text) {
    const bool hasChanged = text != m_text;
    m_text = std::move(text);
    Show();
    if (hasChanged) onChange.Run();
}

void TextField::Take(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Text: Insert(event.text); break;
        case InputEvent::Kind::Composition: m_composition = event.text; break;
        case InputEvent::Kind::KeyDown: Edit(event.key); break;
        default: return;
    }
    // Restarts the blink, so the caret is visible right after an edit.
    m_lastEdit = Time::Unscaled();
}

void TextField::Insert(std::string_view typed) {
    const bool isMultiLine = m_label->MaxLines() != 1;
    std::u32string characters = ToUtf32(typed);
    if (!isMultiLine) std::replace(characters.begin(), characters.end(), U'\n', U' ');
    // Newline is the one control character that survives, and a single-line field has none left by
    // now: there "a", tab, "b", newline, "c" becomes "ab c".
    std::erase_if(characters,
                  [](char32_t character) { return (character < U' ' && character != U'\n') || character == 0x7F; });

    std::string inserted = ToUtf8(characters);
    // With a limit of 10 and 8 units in the field, 2 are left for the insertion.
    if (m_limit > 0) inserted = Utf16Prefix(inserted, m_limit - Utf16Length(m_text));
    // The typed text takes the place of the composition, which Show would otherwise still draw
    // after it.
    m_composition.clear();
    std::string text = std::string(m_text).insert(m_position, inserted);
    m_position += inserted.size();
    Change(std::move(text));
}

void TextField::Edit(Key key) {
    // While an input method composes, the keys are its own.
    if (!m_composition.empty()) return;
    // Erases between the caret and a position on either side of it, and leaves the caret at the
    // lower end. At an end of the text Neighbour answers the caret itself, so nothing is erased
    // and onChange doesn't run.
    const auto eraseTo = [this](std::size_t other) {
        const std::size_t length = std::max(other, m_position) - std::min(other, m_position);
        m_position = std::min(other, m_position);
        Change(std::string(m_text).erase(m_position, length));
    };
    // Finds the other line by geometry, from a point one caret height above or below the caret's
    // centre; y grows upwards, so Up is +1.
    const auto changeLine = [this](float lines) {
        const Rect caret = m_label->CaretRect(static_cast<int>(m_position));
        MoveCaretTo(caret.Centre() + Vec2(0, caret.Size().y * lines));
    };
    switch (key) {
        case Key::Left: m_position = Neighbour(m_text, m_position, -1); break;
        case Key::Right: m_position = Neighbour(m_text, m_position, 1); break;
        case Key::Up: changeLine(1); break;
        case Key::Down: changeLine(-1); break;
        case Key::Home: m_position = 0; break;
        case Key::End: m_position = m_text.size(); break;
        case Key::Backspace: eraseTo(Neighbour(m_text, m_position, -1)); break;
        case Key::Delete: eraseTo(Neighbour(m_text, m_position, 1)); break;
        // The newline goes through Insert so that the limit holds for it too.
        case Key::Enter: m_label->MaxLines() == 1 ? onSubmit.Run() : Insert("\n"); break;
        case Key::None:
        case Key::Back: break;
    }
}

void TextField::MoveCaretTo(Vec2 pointInLabel) {
    const std::size_t position = std::min<std::size_t>(m_label->PositionAt(pointInLabel), m_text.size());
    // The label may show an ellipsis where the text has something else.
    m_position = position == m_text.size() ? position : Neighbour(m_text, Neighbour(m_text, position, 1), -1);
}

void TextField::OnPress(Vec2 screenPoint) {
    SetFocused(true);
    // Focusing has dropped any composition, so the label must be brought back to the plain text
    // before a point in it is turned into a position.
    Show();
    MoveCaretTo(Appearance::Of(m_label->Object()).toScreen.Inverse().Point(screenPoint));
}

void TextField::Show() const {
    const bool isFocused = Focused().Get() == this;
    // The composition is only drawn, not stored: it appears at the caret, hides the hint, and
    // pushes the drawn caret to its own end.
    const std::string shown = isFocused ? std::string(m_text).insert(m_position, m_composition) : m_text;
    if (m_label->Text() != shown) m_label->SetTextWithLiteral({}, shown);
    if (m_hint) m_hint->SetEnabled(shown.empty());
    if (!m_caret) return;

    m_caret->SetEnabled(isFocused && std::fmod(Time::Unscaled() - m_lastEdit, kBlinkSeconds) < kBlinkSeconds / 2);
    if (!isFocused) return;
    const Rect caret = m_label->CaretRect(static_cast<int>(m_position + m_composition.size()));
    m_caret->SetSize({kCaretWidth, caret.Size().y});
    m_caret->Object().SetLocalPosition(caret.Centre().x, caret.Centre().y);
}

}  // namespace zq
