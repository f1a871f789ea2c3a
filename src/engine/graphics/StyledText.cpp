/*
 * Splits tagged text into plain text and runs, each giving the offset from which its colour and
 * strike apply.
 */
#include "engine/graphics/StyledText.h"

#include "base/Text.h"

namespace zq {

StyledText StyledText::Parse(std::string_view source, std::size_t markupLength) {
    StyledText text;
    const auto append = [&text](std::string_view piece) {
        // Without the explicit length, the literal would end at its NUL and be empty.
        text.plain += Replace(ToUtf8(ToUtf32(piece)), {"\0", 1}, " ");
    };

    const std::string_view markup = source.substr(0, markupLength);
    std::vector<Color> colors;
    bool isStruck = false;
    std::size_t taken = 0;
    for (std::size_t open = markup.find('['); open != std::string_view::npos; open = markup.find('[', open + 1)) {
        const std::size_t close = markup.find(']', open);
        if (close == std::string_view::npos) break;

        const std::string_view tag = markup.substr(open + 1, close - open - 1);
        if (const std::optional<Color> color = Color::FromHex(tag)) {
            colors.push_back(*color);
        } else if (tag == "-") {
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "s" || tag == "/s") {
            isStruck = tag == "s";
        } else {
            // `taken` stays put, so an unknown tag remains as text; in `[[s]` the search then
            // still finds `[s]`.
            continue;
        }
        append(markup.substr(taken, open - taken));
        taken = close + 1;
        // Needs the append first: `a[s]b` gives offset 1.
        text.runs.push_back(
            {text.plain.size(), colors.empty() ? std::nullopt : std::optional(colors.back()), isStruck});
    }
    // Includes everything past `markupLength`, where brackets are ordinary text.
    append(source.substr(taken));
    return text;
}

}  // namespace zq
