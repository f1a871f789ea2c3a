#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Bytes are kept in strings.

namespace zq {

std::string ToBase64(std::string_view bytes);
/// Nothing for text that is not Base64.
std::optional<std::string> FromBase64(std::string_view text);
/// In lower case.
std::string ToHex(std::string_view bytes);

/// The 16 bytes of the digest.
std::string Md5(std::string_view bytes);

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, std::size_t length);

// AES in CBC mode with PKCS#7 padding, a key of 32 bytes and an IV of 16.
std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv);
/// Nothing when the length or the padding is wrong.
std::optional<std::string> AesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv);

/// The 32 bytes of the code.
std::string HmacSha256(std::string_view key, std::string_view bytes);

// AES in GCM mode with a key of 32 bytes. The sealed form is the nonce of 12 bytes, the cipher text and the tag of 16.
// A nonce must never be used twice with one key.
std::string AesGcmSeal(std::string_view bytes, std::string_view key, std::string_view nonce);
/// Nothing when the bytes were sealed with another key, or changed since.
std::optional<std::string> AesGcmOpen(std::string_view sealed, std::string_view key);

}  // namespace zq
