/*
 * Parses the JSON list of packages into a map that holds one record per `pid`.
 */
#include "game/popups/shop/Package.h"

#include "base/Json.h"

namespace zq {

// A key missing from the JSON leaves its field at the struct's default instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Package, pid, name, desc, buy_gem, buy_gold, buy_heart, date_limite,
                                                cost_per, img_url, info_url, data)

OrderedMap<std::string, Package> Package::ParseList(std::string_view json) {
    OrderedMap<std::string, Package> packages;
    for (const Package& package : ParseJson(json).get<std::vector<Package>>()) {
        packages[package.pid] = package;
    }
    return packages;
}

}  // namespace zq
