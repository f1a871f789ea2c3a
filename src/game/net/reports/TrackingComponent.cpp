#include "game/net/reports/TrackingComponent.h"

#include "engine/scene/Schema.h"
#include "game/net/reports/TrackingDataReport.h"

namespace zq {

ZQ_BEHAVIOUR(TrackingComponent);

void TrackingComponent::Describe(Schema<TrackingComponent>& schema) {
    schema.Field(ZQ_MEMBER(trackingText));
    schema.Field(ZQ_MEMBER(trackingValue));
    schema.Handler(ZQ_MEMBER(AddTrackingValue));
}

void TrackingComponent::AddTrackingValue() {
    TrackingDataReport::Report().LogAdd(trackingText, trackingValue);
}

}  // namespace zq
