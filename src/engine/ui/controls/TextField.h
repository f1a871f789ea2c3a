#pragma once

#include "engine/ui/controls/Control.h"

namespace zq {

class Label;
class Widget;
enum class Key;
struct InputEvent;

/// Editable text with a caret. A press gives it the keyboard. It is multi-line unless its label is limited to one line.
class TextField : public Control {
public:
    /// A control's fields, and: label, hintLabel (shown while the field is empty), caret (a child of the label), value,
    /// limit (in UTF-16 units; 0 for none), change, submit.
    static void Describe(Schema<TextField>& schema);

    /// The field that has the keyboard; absent when none has.
    static Ref<TextField> Focused();
    void SetFocused(bool focused);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    void SetLimit(int units) { m_limit = units; }

    Ref<Label> TextLabel() const { return m_label; }
    Ref<Label> HintLabel() const { return m_hint; }

    /// Typing and editing keys, while it has the keyboard.
    void Take(const InputEvent& event);

    HandlerList onChange;
    HandlerList onSubmit;

private:
    void Change(std::string text);
    void Insert(std::string_view typed);
    void Edit(Key key);
    void MoveCaretTo(Vec2 pointInLabel);
    void Show() const;
    void OnPress(Vec2 screenPoint) override;
    void OnStart() override { Show(); }
    void OnLateFrame() override { Show(); }

    Ref<Label> m_label;
    Ref<Label> m_hint;
    Ref<Widget> m_caret;
    std::string m_text;
    std::string m_composition;
    /// Of the caret, in bytes.
    std::size_t m_position = 0;
    int m_limit = 0;
    double m_lastEdit = 0;
};

}  // namespace zq
