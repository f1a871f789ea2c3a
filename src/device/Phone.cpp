/*
 * Finds the language by cutting the locale at its first separator, or takes the whole locale when
 * it has none.
 */
#include "device/Phone.h"

#include "base/Text.h"

namespace zq::device {

std::string Phone::Language() const {
    return ToLower(locale.substr(0, locale.find_first_of("_-.@")));
}

}  // namespace zq::device
