/*
 * Takes a snapshot of the screen and answers questions about it. `OfScreen` collects popups,
 * labels and controls, drops those that are not live or fail their filter, sorts the rest from
 * bottom to top and converts rectangles to screenshot units. The finders then search from the
 * back, so the topmost match wins. They read only the stored lists, so a snapshot does not follow
 * later steps.
 */
#include "drive/View.h"

#include <algorithm>

#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"

namespace zq::drive {
namespace {

// The flip turns the upper edge into the smaller y, so the corners trade their y to keep min below
// max. On a screen 100 high, 20 to 30 becomes 70 to 80.
Rect Flipped(Rect rect) {
    return {drive::Flipped({rect.min.x, rect.max.y}), drive::Flipped({rect.max.x, rect.min.y})};
}

// Matches whole path segments: `Ok` fits `Menu/Ok` but not `Menu/BookOk`. Equal sizes are settled
// first, as there is no character before the match to look at.
bool PathEndsIn(std::string_view path, std::string_view end) {
    return path.ends_with(end) && (path.size() == end.size() || path[path.size() - end.size() - 1] == '/');
}

/// The live components that pass the filter, bottommost first.
template <class Component, class Filter>
std::vector<Ref<Component>> InDrawingOrder(Filter passes) {
    std::vector<Ref<Component>> found = SceneObject::FindAll<Component>();
    std::erase_if(found, [&](const Ref<Component>& component) { return !component->IsLive() || !passes(*component); });
    // Stable, so components of which neither is drawn after the other keep the order in which they
    // were found.
    std::stable_sort(found.begin(), found.end(), [](const Ref<Component>& lower, const Ref<Component>& upper) {
        return IsDrawnAfter(upper->Object(), lower->Object());
    });
    return found;
}

}  // namespace

Vec2 Flipped(Vec2 point) {
    return {point.x, Screen::Size().y - point.y};
}

View View::OfScreen() {
    View view{ActiveSceneName()};

    const auto isOverlay = [](const Behaviour& behaviour) {
        return dynamic_cast<const Overlay*>(&behaviour) != nullptr;
    };
    for (const auto& popup : InDrawingOrder<Behaviour>(isOverlay)) view.popups.push_back(popup->TypeName());

    const auto isSeen = [](const zq::Label& label) {
        const Rect rect = label.ScreenRect();
        return !label.Text().empty() && rect.min != rect.max && label.IsShownAt(rect.Centre());
    };
    for (const auto& label : InDrawingOrder<zq::Label>(isSeen)) {
        view.labels.push_back({label->Object().Path(), label->PlainText(), Flipped(label->ScreenRect()), label->Fits(),
                               label->PrintedScale()});
    }

    // Judged at the centre alone: a control covered there by another is left out, even if its
    // edges are free.
    const auto isReached = [](zq::Control& control) {
        return PointerRouter::ControlAt(control.ScreenArea().Centre()) == control;
    };
    for (const auto& control : InDrawingOrder<zq::Control>(isReached)) {
        view.controls.push_back({control->Object().Path(), Flipped(control->ScreenArea()), control->Calls()});
    }
    return view;
}

bool View::HasPopup(std::string_view type) const {
    return std::find(popups.begin(), popups.end(), type) != popups.end();
}

bool View::Shows(std::string_view text) const {
    return std::any_of(labels.begin(), labels.end(), [&](const Label& label) { return label.text == text; });
}

// The pointer leads into this view's own list, so the view must outlive it.
const View::Label* View::FindLabel(std::string_view pathEnd) const {
    const auto found = std::find_if(labels.rbegin(), labels.rend(),
                                    [&](const Label& label) { return PathEndsIn(label.path, pathEnd); });
    return found == labels.rend() ? nullptr : &*found;
}

// Path and calls count alike: a higher control that matches by a call wins over a lower one that
// matches by path.
const View::Control* View::FindControl(std::string_view target) const {
    const auto found = std::find_if(controls.rbegin(), controls.rend(), [&](const Control& control) {
        return PathEndsIn(control.path, target) || std::count(control.calls.begin(), control.calls.end(), target) > 0;
    });
    return found == controls.rend() ? nullptr : &*found;
}

}  // namespace zq::drive
