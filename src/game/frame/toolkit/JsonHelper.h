#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zq {

/// How JSON is written when its writer has no settings of its own: members that hold their default are left out.
class JsonHelper {
public:
    std::string Serialize(const nlohmann::ordered_json& value) const;
};

}  // namespace zq
