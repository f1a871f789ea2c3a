/*
 * Writes JSON on one line after dropping object members that are null, zero or false.
 */
#include "game/frame/toolkit/JsonHelper.h"

#include <nlohmann/json.hpp>

namespace zq {
namespace {

using Json = nlohmann::ordered_json;

// Arrays are returned whole, zeros included. An object emptied here stays: `{"a":{"b":0}}` becomes
// `{"a":{}}`.
Json WithoutDefaults(const Json& value) {
    if (!value.is_object()) return value;
    Json kept = Json::object();
    for (const auto& [name, member] : value.items()) {
        if (!member.is_null() && member != 0 && member != false) kept[name] = WithoutDefaults(member);
    }
    return kept;
}

}  // namespace

std::string JsonHelper::Serialize(const Json& value) const {
    // Invalid UTF-8 is replaced rather than thrown on.
    return WithoutDefaults(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zq
