#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Overlay.h"

namespace zq {

/// The panel that trades stage money for stars. An offer that the player cannot afford does nothing.
class ExchangeUI : public Behaviour, public Overlay {
public:
    static void Describe(Schema<ExchangeUI>& schema);

    void Exchange_10_to_5() { Exchange(10, 5); }
    void Exchange_50_to_27() { Exchange(50, 27); }
    void Exchange_100_to_60() { Exchange(100, 60); }
    void Exchange_500_to_325() { Exchange(500, 325); }
    void Exchange_1000_to_750() { Exchange(1000, 750); }

private:
    static void Exchange(int stageMoney, int stars);
};

}  // namespace zq
