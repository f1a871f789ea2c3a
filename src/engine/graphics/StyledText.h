#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace zq {

/// Text with its markup taken out and kept beside it.
struct StyledText {
    /// From its first byte to the next run.
    struct Run {
        std::size_t first = 0;
        std::optional<Color> color;
        bool isStruck = false;
    };

    /// Only the first `markupLength` bytes are searched for tags; what they begin goes on into the rest.
    /// A bracket that begins no tag is text.
    static StyledText Parse(std::string_view source, std::size_t markupLength);

    /// Valid UTF-8.
    std::string plain;
    std::vector<Run> runs;
};

}  // namespace zq
