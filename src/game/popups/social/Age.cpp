/*
 * Hands Trans a template such as "{0}일 전" and the number separately, so one text serves all
 * counts.
 */
#include "game/popups/social/Age.h"

#include "game/frame/STM.h"

namespace zq {

std::string Age::InWords() const {
    return STM::I().Trans("{0}" + unit, std::to_string(number));
}

}  // namespace zq
