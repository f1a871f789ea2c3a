#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

/// A usage report that is set up in content and sent by a control's handler.
class TrackingComponent final : public Behaviour {
public:
    static void Describe(Schema<TrackingComponent>& schema);

    void AddTrackingValue();

    std::string trackingText;
    int trackingValue = 1;
};

}  // namespace zq
