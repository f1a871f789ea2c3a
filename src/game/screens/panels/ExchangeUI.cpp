/*
 * Passes the two amounts of an offer on to PlayerManager. Larger trades have a better rate: 10 for
 * 5 gives 0.5 stars a unit, 1000 for 750 gives 0.75.
 */
#include "game/screens/panels/ExchangeUI.h"

#include "engine/scene/Schema.h"
#include "game/player/PlayerManager.h"

namespace zq {

ZQ_BEHAVIOUR(ExchangeUI);

void ExchangeUI::Describe(Schema<ExchangeUI>& schema) {
    schema.Handler(ZQ_MEMBER(Exchange_10_to_5));
    schema.Handler(ZQ_MEMBER(Exchange_50_to_27));
    schema.Handler(ZQ_MEMBER(Exchange_100_to_60));
    schema.Handler(ZQ_MEMBER(Exchange_500_to_325));
    schema.Handler(ZQ_MEMBER(Exchange_1000_to_750));
}

void ExchangeUI::Exchange(int stageMoney, int stars) {
    PlayerManager::Instance()->ExchangeStageMoney(stageMoney, stars);
}

}  // namespace zq
