/*
 * Keeps the linked account as two separate text entries; an account lacking either half never
 * overwrites them.
 */
#include "game/platform/signin/SocialAccount.h"

#include "game/net/Net_ST.h"

namespace zq {

SocialAccount SocialAccount::Stored() {
    return {Net_ST::I().LOADTEXT("SOCIAL_TYPE"), Net_ST::I().LOADTEXT("SOCIAL_ID")};
}

void SocialAccount::Store() const {
    if (!IsKnown()) return;
    Net_ST::I().SAVETEXT("SOCIAL_TYPE", type);
    Net_ST::I().SAVETEXT("SOCIAL_ID", id);
}

}  // namespace zq
