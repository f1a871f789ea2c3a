#pragma once

#include <cmath>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Numbers.h"

namespace zq {

/// Throws for text that is not JSON, and for a fractional number too large for an `int`: the library would convert
/// that one unchecked, which is undefined.
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text) {
    return Json::parse(text, [](int, typename Json::parse_event_t, const Json& value) {
        if (value.is_number_float() && std::abs(value.template get<double>()) > std::numeric_limits<int>::max()) {
            throw FormatError("a number is out of range");
        }
        return true;
    });
}

}  // namespace zq
