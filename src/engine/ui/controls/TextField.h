#pragma once

#include "engine/ui/controls/Control.h"

namespace zq {

class Label;

/// Editable text with a caret. A press gives it the keyboard. It is multi-line unless its label is limited to one line.
class TextField : public Control {
public:
    /// A control's fields, and: label, hintLabel (shown while the field is empty), value, limit (in UTF-16 units; 0 for
    /// none), change, submit.
    static void Describe(Schema<TextField>& schema);

    /// The field that has the keyboard; absent when none has.
    static Ref<TextField> Focused();
    void SetFocused(bool focused);

    const std::string& Text() const;
    void SetText(std::string text);
    void SetLimit(int units);

    Ref<Label> TextLabel() const;
    Ref<Label> HintLabel() const;

    HandlerList onChange;
    HandlerList onSubmit;
};

}  // namespace zq
