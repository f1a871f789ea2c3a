#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "base/Text.h"
#include "pack/Packers.h"
#include "pack/Tables.h"

namespace zq::pack {
namespace {

constexpr const char* kSource = "balls/kinds.yaml";
/// Saved games hold a count for each of exactly this many kinds.
constexpr int kKinds = 44;
constexpr int kLargestSizeClass = 6;
constexpr int kMostDamage = 99;
constexpr int kMostBounces = 9;
constexpr int kHighestPrice = 100'000;
/// The shop divides by the server's "shop_ballprice", which is this unless there is a sale.
constexpr int kPriceScale = 100;
/// The pictures bring their own colours.
constexpr const char* kNoTint = "255-255-255";
constexpr std::array<std::string_view, 8> kSkills{"none",   "double_laser", "random_hit", "ignore",
                                                  "mirror", "penetrate",    "search",     "boomerang"};

int Within(const Value& value, int low, int high) {
    const int number = value.Int();
    if (number < low || number > high) throw ContentError(value, fmt::format("expected {} to {}", low, high));
    return number;
}

int SkillNumber(const Value& name) {
    const auto* found = std::ranges::find(kSkills, name.Text());
    if (found == kSkills.end()) throw ContentError(name, "no such skill");
    return static_cast<int>(found - kSkills.begin());
}

/// The cheapest comes first.
int ShopPosition(const Value::List& kinds, int index) {
    const auto order = [&](int kind) { return std::pair(kinds[kind]["price"].Int(), kind); };
    int position = 0;
    for (int other = 0; other < kKinds; ++other) position += order(other) < order(index) ? 1 : 0;
    return position;
}

/// The game reads the table by lines, so a record's braces stand on their own.
std::string Record(const Value::List& kinds, int index) {
    const Value& kind = kinds[index];
    const int shopPosition = ShopPosition(kinds, index);
    // The most precious ball leads the stream, so it is the one that waits at the launch point for all to see.
    const int shootPosition = kKinds - 1 - shopPosition;
    return fmt::format(R"({{
  "name": "ball_{0}", "index": {0}, "size": {1}, "damage": {2}, "design": 0, "shopNum": {3}, "shootNum": {4},
  "bounceAble": {5}, "color_stop": "{6}", "color_move": "{6}",
  "price": {7}, "increasePrice": {8}, "skillType": {9}
}})",
                       index, Within(kind["size"], 0, kLargestSizeClass), Within(kind["damage"], 1, kMostDamage),
                       shopPosition, shootPosition, Within(kind["bounces"], 0, kMostBounces), kNoTint,
                       Within(kind["price"], 1, kHighestPrice) * kPriceScale,
                       Within(kind["step"], 0, kHighestPrice) * kPriceScale, SkillNumber(kind["skill"]));
}

Files PackBalls(const Value& source) {
    const Value::List& kinds = source.Items();
    if (kinds.size() != kKinds) throw ContentError(source, fmt::format("expected {} kinds", kKinds));

    std::vector<std::string> records;
    Value::List texts;
    for (int index = 0; index < kKinds; ++index) {
        records.push_back(Record(kinds, index));
        texts.emplace_back(Value::List{kinds[index]["name"], kinds[index]["label"], kinds[index]["text"]});
    }
    return {{"Json/BallProduct.json", "{\"Ball\": [\n" + Join(records, ",\n") + "\n]}\n"},
            {"table/ball.u8csv", EncodeTable(Value(std::move(texts)))}};
}

}  // namespace

void PlanBalls(Plan& plan) {
    if (plan.sources.List("balls").empty()) return;
    plan.jobs.push_back(
        {kSource, {kSource}, [&sources = plan.sources] { return PackBalls(sources.ReadYaml(kSource)); }});
}

}  // namespace zq::pack
