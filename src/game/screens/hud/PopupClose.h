#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

/// Hides a panel that a `PopupButton` showed and lets play go on. It lies inside that panel, and takes the back key
/// unless a dialog is open above it.
class PopupClose : public Behaviour {
public:
    static void Describe(Schema<PopupClose>& schema);

    void DoYourJob();

private:
    void OnFrame() override;

    Ref<SceneObject> target;
};

}  // namespace zq
