/*
 * Converts a queued achievement change to a line of three comma-separated fields and back. Both
 * directions use one table of type names.
 */
#include "game/platform/games/AchievementValue.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace zq {
namespace {

// The order must follow AchievementChangeType, since a name's position is its enum value: "Add" is
// at 1, and so is Add.
constexpr std::array<std::string_view, 5> kTypeNames{"Set", "Add", "Complete", "Reveal", "Unlock"};

}  // namespace

AchievementValue AchievementValue::Make(std::string key, AchievementChangeType type, int value) {
    return {std::move(key), type, value};
}

std::optional<AchievementValue> AchievementValue::Parse(std::string_view text) {
    const std::vector<std::string> pieces = Split(text, ",");
    // Further pieces are ignored; fewer than three, an unlisted name or an unreadable number
    // yields nothing.
    if (pieces.size() < 3) return std::nullopt;
    const auto name = std::find(kTypeNames.begin(), kTypeNames.end(), pieces[1]);
    const std::optional<int> value = TryParseInt(pieces[2]);
    if (name == kTypeNames.end() || !value) return std::nullopt;
    return Make(pieces[0], static_cast<AchievementChangeType>(name - kTypeNames.begin()), *value);
}

std::string AchievementValue::Serialize() const {
    return fmt::format("{},{},{}", Key, kTypeNames.at(static_cast<std::size_t>(Type)), Value);
}

}  // namespace zq
