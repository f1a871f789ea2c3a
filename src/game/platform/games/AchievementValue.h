#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zq {

enum class AchievementChangeType { Set = 0, Add = 1, Complete = 2, Reveal = 3, Unlock = 4 };

/// A change of an achievement that waits for the next sign-in. Its key holds neither "," nor "^".
struct AchievementValue {
    static AchievementValue Make(std::string key, AchievementChangeType type, int value);
    /// From what `Serialize` gave; nothing for any other text.
    static std::optional<AchievementValue> Parse(std::string_view text);
    /// Such as "newbie,Set,5".
    std::string Serialize() const;

    std::string Key;
    AchievementChangeType Type = AchievementChangeType::Set;
    int Value = 0;
};

}  // namespace zq
