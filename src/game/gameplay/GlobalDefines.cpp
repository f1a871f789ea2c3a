/*
 * Keeps two integers as text in the store behind `Net_ST`, each under its own key; the getters
 * parse that text, passing "10" and "8" as fallbacks, and the setters write it.
 */
#include "game/gameplay/GlobalDefines.h"

#include "base/Numbers.h"
#include "game/net/Net_ST.h"

namespace zq {

int GlobalDefines::Public_Ad_CheckPoint() {
    return ParseInt(Net_ST::I().LOADTEXT("Public_Ad_CheckPoint", "10"));
}

void GlobalDefines::SetPublic_Ad_CheckPoint(int value) {
    Net_ST::I().SAVETEXT("Public_Ad_CheckPoint", std::to_string(value));
}

int GlobalDefines::Public_Ad_Round() {
    return ParseInt(Net_ST::I().LOADTEXT("Public_Ad_Round", "8"));
}

void GlobalDefines::SetPublic_Ad_Round(int value) {
    Net_ST::I().SAVETEXT("Public_Ad_Round", std::to_string(value));
}

}  // namespace zq
