#include "game/ads/rewards/StarGrant.h"

#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

Routine Grant(NetSender sender, int stars) {
    // A pending balance is an absolute number: uploaded after the addition, it would erase it.
    co_await Net_ST::I().OFF_Load();
    Net_ST::I().Call_PrivateValAdd(sender, "gem", stars);
    Net_ST::I().Call_InvenMoney(sender);
}

}  // namespace

void GrantStars(NetSender sender, int stars) {
    G::App().Start(Grant(std::move(sender), stars));
}

}  // namespace zq
