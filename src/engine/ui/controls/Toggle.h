#pragma once

#include "engine/ui/controls/Button.h"

namespace zq {

/// A switch or a tab. Of the toggles that share a parent and a group other than 0, at most one is on.
class Toggle : public Button {
public:
    /// A button's fields, and: value, group, on and off (lists of objects shown in that state), change.
    static void Describe(Schema<Toggle>& schema);

    bool IsOn() const;
    /// Runs `onChange` when the value changes.
    void SetOn(bool on);
    void SetOnSilently(bool on);

    HandlerList onChange;
};

}  // namespace zq
