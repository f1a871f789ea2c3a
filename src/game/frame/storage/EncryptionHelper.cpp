#include "game/frame/storage/EncryptionHelper.h"

#include "base/Codecs.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "device/Phone.h"
#include "engine/scene/Resources.h"
#include "game/frame/settings/StoredObject.h"

namespace zq::EncryptionHelper {
namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;

enum SettingIndex { kSalt, kReplaced, kReplacement, kSuffix };

struct Secrets {
    std::string key;
    std::string iv;
};

Secrets Derive() {
    const std::string record = Resources::Read("ClientSettings/ContentsCipher.data");
    const StoredObject setting(record);
    const std::string password =
        Replace(device::Phone::Current().uniqueId, setting.Text(kReplaced), setting.Text(kReplacement)) +
        setting.Text(kSuffix);
    const std::string derived = Pbkdf2Sha1(password, setting.Text(kSalt), kIterations, kKeySize + kIvSize);
    return {derived.substr(0, kKeySize), derived.substr(kKeySize)};
}

}  // namespace

std::string Encrypt(std::string_view bytes) {
    const Secrets secrets = Derive();
    return AesEncrypt(bytes, secrets.key, secrets.iv);
}

std::string Decrypt(std::string_view bytes) {
    const Secrets secrets = Derive();
    std::optional<std::string> plain = AesDecrypt(bytes, secrets.key, secrets.iv);
    if (!plain) throw FormatError("the bytes were not enciphered on this device");
    return std::move(*plain);
}

}  // namespace zq::EncryptionHelper
