/*
 * Claims the data folder for this process and keeps the device id in it. The constructor creates
 * the folder and holds a file lock for as long as the object lives. DeviceId weighs the id file
 * against a sealed copy in the preferences, whose key comes from the machine's identity and the
 * user; a copy that opens wins over the file, and whichever is missing or out of date is written
 * again.
 */
#include "device/storage/DataFolder.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/Codecs.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "device/storage/Preferences.h"

namespace zq::device {

namespace fs = std::filesystem;

namespace {

/// The largest identity file that is read.
constexpr std::size_t kLongestIdentity = 256;

std::string MachineIdentity(const std::optional<std::string>& standIn) {
    if (standIn) return *standIn;
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // A missing or blank file falls through to the next one.
        std::string identity(Trim(ReadFile(file).value_or("").substr(0, kLongestIdentity)));
        if (!identity.empty()) return identity;
    }
    return "";
}

/// Of this machine and this user, or nothing on a machine without an identity.
std::optional<std::string> SealKey(const std::optional<std::string>& standIn) {
    const std::string identity = MachineIdentity(standIn);
    if (identity.empty()) return std::nullopt;
    // The user's number goes into the key, so two users of one machine cannot open each other's
    // copies.
    return HmacSha256(identity, fmt::format("zanquorim device id of user {}", getuid()));
}

std::string Nonce() {
    constexpr std::size_t kNonce = 12;
    // Drawn anew for each sealing, because AES-GCM must not repeat a nonce under one key. Twelve
    // of the sixteen random bytes are used.
    const std::array<std::uint64_t, 2> bits{SystemEntropy(), SystemEntropy()};
    std::string nonce(kNonce, '\0');
    std::memcpy(nonce.data(), bits.data(), kNonce);
    return nonce;
}

void WriteId(const fs::path& file, const std::string& id) {
    WriteFile(file, id + "\n");
    // The guest account's password is derived from it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

fs::path DataFolder::Default() {
    const auto variable = [](const char* name) { return fs::path(std::getenv(name) ? std::getenv(name) : ""); };
    const fs::path dataHome = variable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as if it were unset.
    return (dataHome.is_absolute() ? dataHome : variable("HOME") / ".local" / "share") / "zanquorim";
}

DataFolder::DataFolder(const fs::path& path) : m_path(fs::absolute(path)) {
    std::error_code shownByTheLock;
    fs::create_directories(m_path, shownByTheLock);
    // Append mode creates the file without emptying it. The "e" closes it in programs started from
    // here, which would otherwise hold the lock after the game has ended.
    m_lock.reset(std::fopen((m_path / "lock").c_str(), "ae"));
    if (!m_lock)
        throw std::system_error(errno, std::generic_category(), "cannot write to the data folder " + m_path.string());
    // Fails at once instead of waiting for the other process.
    if (flock(fileno(m_lock.get()), LOCK_EX | LOCK_NB) != 0) {
        throw std::runtime_error(
            fmt::format("another instance is using {}; give this one its own --data-dir", m_path.string()));
    }
}

std::string DataFolder::DeviceId(Preferences& store) const {
    const fs::path file = m_path / "device-id";
    const std::optional<std::string> key = SealKey(s_machineIdentity);
    // Without a machine identity there is no key, so the file alone decides.
    const std::optional<std::string> sealed = key ? store.SealedDeviceId() : std::nullopt;
    const std::optional<std::string> kept = sealed ? AesGcmOpen(*sealed, *key) : std::nullopt;
    std::string id(Trim(ReadFile(file).value_or("").substr(0, kLongestIdentity)));

    if (kept && !kept->empty() && *kept != id) {
        Log::Warning("The device id was {}, and is restored from the preferences", id.empty() ? "lost" : "changed");
        id = *kept;
        WriteId(file, id);
    } else if (id.empty()) {
        // The values that the store holds were bound to the id that is gone.
        if (store.HoldsValues()) store.MarkDamaged("the device id was lost");
        // Two 64-bit numbers, padded with zeros to 32 hex digits in all.
        id = fmt::format("{:016x}{:016x}", SystemEntropy(), SystemEntropy());
        WriteId(file, id);
    }
    // An absent or unopened copy also differs from the id, so it is sealed again; a matching one
    // is left alone, which spares a commit.
    if (key && kept != id) store.SetSealedDeviceId(AesGcmSeal(id, *key, Nonce()));
    return id;
}

}  // namespace zq::device
