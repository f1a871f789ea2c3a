/*
 * Splits and joins stored lists with one shared separator, so the two directions match as long as
 * no piece contains it.
 */
#include "game/platform/StoredList.h"

#include <algorithm>

#include "base/Text.h"

namespace zq {
namespace {

constexpr std::string_view kSeparator = "^";

}  // namespace

std::vector<std::string> SplitStoredList(std::string_view text) {
    std::vector<std::string> pieces = Split(text, kSeparator);
    // So "a^^b" yields nothing at all, not a and b.
    if (std::find(pieces.begin(), pieces.end(), "") != pieces.end()) pieces.clear();
    return pieces;
}

std::string JoinStoredList(const std::vector<std::string>& pieces) {
    return Join(pieces, kSeparator);
}

}  // namespace zq
