#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Scrolls the children of the clipping panel on its object by drag, wheel and inertia. It moves the object one way
/// and the clip offset the other, so the window stands still; code may do the same by hand at any time.
/// A drag that begins on a control inside it cancels that control's press.
class ScrollView : public Behaviour {
public:
    /// direction (vertical, horizontal), start (top, bottom, left, right: where short content and a reset rest),
    /// padding, content (a widget whose rectangle stands for the content's bounds), thumb (a scroll indicator).
    static void Describe(Schema<ScrollView>& schema);

    /// Stops, and goes back to the start.
    void ResetPosition();
    /// Glides until that row is in the middle of the window.
    void CentreOn(Ref<SceneObject> row);
    /// Jumps to a place between the start, 0, and the other end, 1.
    void ScrollTo(float fraction);
};

}  // namespace zq
