#pragma once

#include <string>
#include <string_view>

/// AES-256 in CBC mode, with a key that only this device derives. The salt and the pieces of the password are the
/// setting "ClientSettings/ContentsCipher". Both functions throw when they fail.
namespace zq::EncryptionHelper {

std::string Encrypt(std::string_view bytes);
std::string Decrypt(std::string_view bytes);

}  // namespace zq::EncryptionHelper
