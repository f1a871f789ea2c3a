#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace zq::server {

inline constexpr std::string_view kStars = "gem";
inline constexpr std::string_view kGold = "gold";
inline constexpr std::string_view kHeart = "heart";
inline constexpr std::string_view kSecondHeart = "heart2";

/// Amounts by currency name or item id.
using Goods = OrderedMap<std::string, std::int64_t>;

/// Reads the form "gem:30,101:2", whose amounts must be positive. Throws `FormatError`.
Goods ParseGoods(std::string_view text);
std::string FormatGoods(const Goods& goods);

void AddGoods(Goods& sum, const Goods& more, std::int64_t times = 1);

}  // namespace zq::server
