#include "base/Codecs.h"

#include <memory>
#include <stdexcept>

#include <fmt/core.h>
#include <openssl/evp.h>

namespace zq {
namespace {

constexpr std::size_t kAesBlock = 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int SizeOf(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

std::optional<std::string> Aes(std::string_view bytes, std::string_view key, std::string_view iv, bool encrypts) {
    if (key.size() != 2 * kAesBlock || iv.size() != kAesBlock) throw std::invalid_argument("bad AES key or IV");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    std::string result(bytes.size() + 2 * kAesBlock, '\0');
    int body = 0;
    int tail = 0;
    if (!EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypts) ||
        !EVP_CipherUpdate(cipher.get(), Out(result), &body, In(bytes), SizeOf(bytes)) ||
        !EVP_CipherFinal_ex(cipher.get(), Out(result) + body, &tail)) {
        return std::nullopt;
    }
    return result.substr(0, body + tail);
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    std::string text(bytes.size() / 3 * 4 + 5, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), SizeOf(bytes)));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    const std::size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    if (text.size() % 4 != 0 || padding > 2 || text.find('=') < text.size() - padding) return std::nullopt;

    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(text), SizeOf(text)) != SizeOf(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return text;
}

std::string Md5(std::string_view bytes) {
    std::string digest(16, '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    return digest;
}

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
    std::string key(length, '\0');
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), SizeOf(password), In(salt), SizeOf(salt), iterations, SizeOf(key),
                                Out(key))) {
        throw std::runtime_error("cannot derive a key");
    }
    return key;
}

std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    return Aes(bytes, key, iv, true).value();
}

std::optional<std::string> AesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    return Aes(bytes, key, iv, false);
}

}  // namespace zq
