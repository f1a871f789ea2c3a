/*
 * Wraps OpenSSL's encodings, digests and ciphers in functions that take views of bytes and return
 * new strings. CBC runs in both directions through one helper, while GCM shares only its setup and
 * then seals or opens on its own. Input that cannot be decoded or opened gives nothing, whereas a
 * key, IV or nonce of the wrong size throws, as does a failure to encrypt, hash or derive.
 */
#include "base/Codecs.h"

#include <memory>
#include <stdexcept>

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace zq {
namespace {

constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kGcmNonce = 12;
constexpr std::size_t kGcmTag = 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// OpenSSL writes straight into the string, which must already have its full size.
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int, so the input must stay below 2 GiB.
int SizeOf(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

std::optional<std::string> Aes(std::string_view bytes, std::string_view key, std::string_view iv, bool encrypts) {
    if (key.size() != 2 * kAesBlock || iv.size() != kAesBlock) throw std::invalid_argument("bad AES key or IV");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so a whole extra block at most. For 20 bytes the room is 52: the
    // update writes 16, the final call 16 more, and the result is cut to 32.
    std::string result(bytes.size() + 2 * kAesBlock, '\0');
    int body = 0;
    int tail = 0;
    if (!EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypts) ||
        !EVP_CipherUpdate(cipher.get(), Out(result), &body, In(bytes), SizeOf(bytes)) ||
        !EVP_CipherFinal_ex(cipher.get(), Out(result) + body, &tail)) {
        // When decrypting, a wrong length or padding ends here. Success says only that the padding
        // fits, not that the key was right or the bytes unchanged.
        return std::nullopt;
    }
    return result.substr(0, body + tail);
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// Ready for the text, with the key and the nonce set, or null.
CipherContext StartGcm(std::string_view key, std::string_view nonce, bool encrypts) {
    // OpenSSL gets bare pointers and reads 32 and 12 bytes from them, whatever the views hold.
    if (key.size() != 2 * kAesBlock || nonce.size() != kGcmNonce) throw std::invalid_argument("bad AES key or nonce");
    CipherContext cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The cipher is chosen first, without key or nonce, because the nonce's length has to be set
    // before the nonce itself is read.
    if (!cipher || !EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypts) ||
        !EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_IVLEN, kGcmNonce, nullptr) ||
        !EVP_CipherInit_ex(cipher.get(), nullptr, nullptr, In(key), In(nonce), encrypts)) {
        // Null rather than an exception, as the callers differ: sealing throws, opening returns
        // nothing.
        return {nullptr, EVP_CIPHER_CTX_free};
    }
    return cipher;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    // Each 3 bytes begun become 4 characters, and OpenSSL adds a closing NUL. For 4 bytes the room
    // is 9: 8 characters and the NUL, which the resize cuts off.
    std::string text(bytes.size() / 3 * 4 + 5, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), SizeOf(bytes)));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    const std::size_t padding = text.size() - (text.find_last_not_of('=') + 1);
    // The last test refuses a '=' before the closing run: in "T=Q=" the padding is 1 and the first
    // '=' is at 1, below 3.
    if (text.size() % 4 != 0 || padding > 2 || text.find('=') < text.size() - padding) return std::nullopt;

    std::string bytes(text.size() / 4 * 3, '\0');
    // The decoder counts padding as zero bytes, so "TQ==" yields 3, of which the last 2 are
    // dropped below. It also skips white space at the ends, which shows as a lower count and is
    // refused.
    if (EVP_DecodeBlock(Out(bytes), In(text), SizeOf(text)) != SizeOf(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    // Without the cast, a byte above 7F would be negative where char is signed.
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
    // A key longer than SHA-1's 20 bytes is built from several blocks, each run through all the
    // iterations: 32 bytes take twice the work of 20.
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), SizeOf(password), In(salt), SizeOf(salt), iterations, SizeOf(key),
                                Out(key))) {
        throw std::runtime_error("cannot derive a key");
    }
    return key;
}

std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    // If OpenSSL fails, value() throws std::bad_optional_access.
    return Aes(bytes, key, iv, true).value();
}

std::optional<std::string> AesDecrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    return Aes(bytes, key, iv, false);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    // Room for the longest digest OpenSSL knows; the reported length then cuts it to 32.
    std::string code(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), SizeOf(key), In(bytes), bytes.size(), Out(code), &length)) {
        throw std::runtime_error("HMAC-SHA256 is not available");
    }
    code.resize(length);
    return code;
}

std::string AesGcmSeal(std::string_view bytes, std::string_view key, std::string_view nonce) {
    const CipherContext cipher = StartGcm(key, nonce, true);
    std::string text(bytes.size() + kAesBlock, '\0');
    std::string tag(kGcmTag, '\0');
    int body = 0;
    int tail = 0;
    // The tag covers the whole text, so it can be fetched only after the final call.
    if (!cipher || !EVP_EncryptUpdate(cipher.get(), Out(text), &body, In(bytes), SizeOf(bytes)) ||
        !EVP_EncryptFinal_ex(cipher.get(), Out(text) + body, &tail) ||
        !EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kGcmTag, Out(tag))) {
        throw std::runtime_error("AES-GCM is not available");
    }
    text.resize(body + tail);
    return std::string(nonce) + text + tag;
}

std::optional<std::string> AesGcmOpen(std::string_view sealed, std::string_view key) {
    // Keeps the subtraction below from wrapping round. Exactly 28 bytes are a sealed empty text.
    if (sealed.size() < kGcmNonce + kGcmTag) return std::nullopt;
    const std::string_view text = sealed.substr(kGcmNonce, sealed.size() - kGcmNonce - kGcmTag);
    std::string tag(sealed.substr(sealed.size() - kGcmTag));
    const CipherContext cipher = StartGcm(key, sealed.substr(0, kGcmNonce), false);
    std::string bytes(text.size() + kAesBlock, '\0');
    int body = 0;
    int tail = 0;
    // The update already writes plain bytes, but they are unproven until the final call has
    // compared the tag, which must be set before it. Nothing of them is returned if that fails.
    if (!cipher || !EVP_DecryptUpdate(cipher.get(), Out(bytes), &body, In(text), SizeOf(text)) ||
        !EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kGcmTag, Out(tag)) ||
        EVP_DecryptFinal_ex(cipher.get(), Out(bytes) + body, &tail) <= 0) {
        return std::nullopt;
    }
    bytes.resize(body + tail);
    return bytes;
}

}  // namespace zq
