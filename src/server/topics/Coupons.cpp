/*
 * Redeems coupon codes: an account may redeem one coupon of each kind, and a success records the
 * code and posts the coupon's letter as a gift.
 */
#include "base/Text.h"
#include "server/store/Mailbox.h"
#include "server/topics/Topics.h"

namespace zq::server {
namespace {

Fields Redeem(Request& request) {
    World& world = request.world;
    const Player player = request.Sender();
    const std::string code = ToUpper(Trim(request.Text()));
    const Content::Coupon* coupon = world.content.coupons.Find(code);
    if (!coupon) return {"fake"};
    if (world.now >= coupon->ends.UnixSeconds()) return {"dateover"};

    const auto own =
        world.db.Row("SELECT code FROM redeemed_coupons WHERE account = ? AND kind = ?", player.id, coupon->kind);
    // The order picks the answer: a player who holds A and enters B of the same kind hears "used"
    // if B is single-use and spent, and an "already" answer otherwise.
    if (own && own->Text(0) == code) return {"used"};
    if (coupon->singleUse && world.db.Row("SELECT 1 FROM redeemed_coupons WHERE code = ?", code)) return {"used"};
    if (own) return coupon->preRegistration ? Fields{"already_pre", coupon->kind} : Fields{"already_etc"};

    world.db.Run("INSERT INTO redeemed_coupons VALUES (?, ?, ?)", player.id, code, coupon->kind);
    Mailbox(player).PostGift(coupon->letter);
    return {"success"};
}

}  // namespace

Commands CouponCommands() {
    return {{"coupon", Redeem}};
}

}  // namespace zq::server
