#include "game/frame/settings/PublisherType.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/FieldSource.h"

namespace zq {
namespace {

constexpr std::array<std::string_view, 9> kNames = {"Pelvaro",  "Quintal", "Quintaloro", "Brackwater", "Tessaline",
                                                    "Velloran", "Orbelin", "Hexmarch",   "Hexmarchina"};

}  // namespace

void ReadField(const FieldSource& source, PublisherType& field) {
    field = static_cast<PublisherType>(source.Choice(kNames));
}

namespace PublisherTypeExtension {

std::string GetNameString(PublisherType type) {
    return std::string(kNames.at(static_cast<std::size_t>(type)));
}

std::string GetNameString(std::string_view text) {
    const std::string first = Utf16Prefix(text, 1);
    return ToUpper(first).append(text.substr(std::min(first.size(), text.size())));
}

std::string GetTypeString(PublisherType type) {
    return ToLower(GetNameString(type));
}

std::string GetTypeString(std::string_view text) {
    return ToLower(text);
}

std::string GetDefineString(PublisherType type) {
    return ToUpper(GetNameString(type));
}

PublisherType GetType(std::string_view text) {
    const auto* name = std::find(kNames.begin(), kNames.end(), GetNameString(text));
    if (name == kNames.end()) throw FormatError("there is no edition named " + std::string(text));
    return static_cast<PublisherType>(name - kNames.begin());
}

}  // namespace PublisherTypeExtension
}  // namespace zq
