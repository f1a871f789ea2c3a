/*
 * Raises OnClickAd when the pointer is released within the widget's screen rectangle, wherever the
 * press began; the object must have a Widget.
 */
#include "game/ads/native/AdmobNativeClickChecker.h"

#include "engine/scene/Input.h"
#include "engine/ui/widgets/Widget.h"
#include "game/ads/AdEvents.h"

namespace zq {

void AdmobNativeClickChecker::Touched() const {
    Raise(OnClickAd{AdsType::AdmobNativeAd, _place});
}

void AdmobNativeClickChecker::OnFrame() {
    if (Input::PointerReleased() && Get<Widget>()->ScreenRect().Contains(Input::PointerPosition())) Touched();
}

}  // namespace zq
