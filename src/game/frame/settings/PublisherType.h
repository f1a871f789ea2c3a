#pragma once

#include <string>
#include <string_view>

namespace zq {

class FieldSource;

/// The edition of a build. The numbers are stored.
enum class PublisherType {
    Pelvaro,
    Quintal,
    Quintaloro,
    Brackwater,
    Tessaline,
    Velloran,
    Orbelin,
    Hexmarch,
    Hexmarchina
};

/// In content, the enumerator's name.
void ReadField(const FieldSource& source, PublisherType& field);

namespace PublisherTypeExtension {

/// "Quintal". Throws for a number that names no edition.
std::string GetNameString(PublisherType type);
/// With its first letter in upper case.
std::string GetNameString(std::string_view text);
/// "quintal".
std::string GetTypeString(PublisherType type);
std::string GetTypeString(std::string_view text);
/// "QUINTAL".
std::string GetDefineString(PublisherType type);
/// From "Quintal" or "quintal". Throws `FormatError` for any other text.
PublisherType GetType(std::string_view text);

}  // namespace PublisherTypeExtension
}  // namespace zq
