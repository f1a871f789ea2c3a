/*
 * Turns the pointer's place along the widget into a fraction for the ProgressBar on the same
 * object, which holds the value and whose change handlers stand in for the slider's own.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/scene/Schema.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/widgets/Widget.h"

namespace zq {

ZQ_BEHAVIOUR(Slider);

void Slider::Describe(Schema<Slider>& schema) {
    schema.Inherit<Control>();
}

void Slider::OnDrag(Vec2 screenPoint) {
    const Rect track = Get<Widget>()->LocalRect();
    // A track without width is skipped, since the fraction is a division by it.
    if (track.Size().x > 0) Get<ProgressBar>()->SetFraction((ToLocal(screenPoint).x - track.min.x) / track.Size().x);
}

const HandlerList* Slider::ChangeHandlers() const {
    return &Get<ProgressBar>()->onChange;
}

}  // namespace zq
