#include "engine/audio/Wave.h"

#include <cstdint>
#include <cstring>

#include "engine/scene/Resources.h"

namespace zq {

std::optional<Wave> Wave::Load(const SoundClip& clip) {
    // The pack tool writes the plain header, with no chunk but "fmt " and "data".
    constexpr std::size_t kHeaderSize = 44;
    constexpr std::size_t kRateOffset = 24;

    std::optional<std::string> bytes = Resources::TryRead(ResourcePath(clip));
    if (!bytes || bytes->size() <= kHeaderSize || bytes->size() % 2 != 0 || !bytes->starts_with("RIFF")) return {};

    std::int32_t rate = 0;
    std::memcpy(&rate, bytes->data() + kRateOffset, sizeof rate);
    if (rate <= 0) return {};
    bytes->erase(0, kHeaderSize);
    return Wave{rate, std::move(*bytes)};
}

}  // namespace zq
