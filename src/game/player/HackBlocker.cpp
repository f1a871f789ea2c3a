/*
 * Compares the hash of a resource's present text with its built-in digest, for the ball table and
 * for the numbered duel maps. The checks share one helper that collects both values, and a
 * resource passes only when both exist and are equal. The map checks just answer true or false,
 * while a failed ball check goes on through a message box to `CallBack`.
 */
#include "game/player/HackBlocker.h"

#include "base/Log.h"
#include "device/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Schema.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"
#include "game/player/DataManager.h"
#include "game/player/PackedDigests.h"

namespace zq {
namespace {

// Handed over with the error box and compared in `CallBack`, so both must use this one constant.
constexpr const char* kTableChanged = "상점파일변조됨";

struct Digests {
    bool Match() const { return expected && computed && *computed == *expected; }

    std::optional<int> expected;
    std::optional<int> computed;
};

Digests DigestsOf(const std::string& resource) {
    const std::optional<std::string> text = Resources::TryRead(resource);
    // An unreadable text leaves `computed` empty, so `Match` fails without a hash being taken.
    return {PackedDigest(resource), text ? std::optional(Net_ST::GetHash(*text)) : std::nullopt};
}

std::string Shown(std::optional<int> digest) {
    return digest ? std::to_string(*digest) : "none";
}

}  // namespace

ZQ_BEHAVIOUR(HackBlocker);

void HackBlocker::Describe(Schema<HackBlocker>& schema) {
    schema.Field(ZQ_MEMBER(popupTransform));
    schema.Handler(ZQ_MEMBER(CallBack));
}

void HackBlocker::CheckBallFileHash() {
    if (DigestsOf(DataManager::kBallTable).Match()) return Log::Info("File Check Success");
    Log::Info("File Check Failed");
    // The handler is passed as text, so renaming `CallBack` means changing this string too.
    STM::I().PopupOk(this, popupTransform, "Error", "File has error!", "CallBack", kTableChanged);
}

bool HackBlocker::CheckMapFileHash(int number) {
    // Numbers run from 0 to 69; 70 fails here with nothing read or logged.
    if (number < 0 || number >= mapFileCount) return false;
    const Digests digests = DigestsOf(DataManager::PvpMapFile(number));
    if (!digests.Match()) Log::Info("File Check Failed {} / {}", Shown(digests.expected), Shown(digests.computed));
    return digests.Match();
}

bool HackBlocker::AllMapFileHashCorrect() {
    for (int number = 0; number < mapFileCount; ++number) {
        // The first failure ends the loop, so at most one mismatch is logged.
        if (!CheckMapFileHash(number)) return false;
    }
    return true;
}

void HackBlocker::CallBack(const std::string& answer) {
    if (answer == kTableChanged) device::Application::Quit();
}

}  // namespace zq
