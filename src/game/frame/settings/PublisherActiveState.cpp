#include "game/frame/settings/PublisherActiveState.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "game/frame/G.h"
#include "game/frame/settings/BuildSettings.h"

namespace zq {

ZQ_BEHAVIOUR(PublisherActiveState);

void PublisherActiveState::Describe(Schema<PublisherActiveState>& schema) {
    schema.Field(ZQ_MEMBER(Types));
    schema.Field(ZQ_MEMBER(InvertTypeCheck));
    schema.Field(ZQ_MEMBER(IsActive));
}

void PublisherActiveState::OnCreate() {
    const bool isListed = std::count(Types.begin(), Types.end(), G::BuildSettings().PublisherType) > 0;
    if (isListed != InvertTypeCheck) Object().SetActive(IsActive);
}

}  // namespace zq
