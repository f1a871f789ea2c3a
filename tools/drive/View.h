#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace zq::drive {

/// Between the screen's units, y up, and those of a screenshot, y down. It is its own inverse.
Vec2 Flipped(Vec2 point);

/// What a player could see and reach at one moment. Rectangles are those of a screenshot.
struct View {
    struct Label {
        std::string path;
        std::string text;
        Rect rect;
        bool fits;
        /// The share of its font size at which the text is drawn, below 1 when it shrinks to fit.
        float scale;
    };

    struct Control {
        std::string path;
        Rect rect;
        std::vector<std::string> calls;
    };

    static View OfScreen();

    bool HasPopup(std::string_view type) const;
    /// Whether a label shows exactly that text.
    bool Shows(std::string_view text) const;
    /// The topmost label whose path ends so; null when there is none.
    const Label* FindLabel(std::string_view pathEnd) const;
    /// The topmost control whose path ends in `target` or whose calls hold it; null when there is none.
    const Control* FindControl(std::string_view target) const;

    std::string scene;
    // All three with the topmost last.
    std::vector<std::string> popups;
    std::vector<Label> labels;
    /// Only those that a tap at their centre would reach.
    std::vector<Control> controls;
};

}  // namespace zq::drive
