/*
 * Cuts an attachment list into entries and each entry into key and value, and resolves a key to
 * the item that a row shows.
 */
#include "game/popups/mail/Attachment.h"

#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/frame/popups/RowList.h"

namespace zq {

std::vector<std::string> Attachment::Entries(std::string_view list) {
    std::vector<std::string> entries;
    // "gem:30, ,101:2," gives two entries: the blank piece and the one after the last comma are
    // dropped.
    for (const std::string& piece : Split(list, ",")) {
        if (const std::string_view entry = Trim(piece); !entry.empty()) entries.emplace_back(entry);
    }
    return entries;
}

Attachment Attachment::Parse(std::string_view entry) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) throw FormatError(fmt::format("\"{}\" has no value", entry));
    // Later colons belong to the value: "url:host:8080/news" gives "url" and "host:8080/news".
    return {std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))};
}

std::optional<Item> Attachment::FindItem() const {
    if (key == "gold") return Item::Of(Item::Currency::GOLD);
    if (key == "gem") return Item::Of(Item::Currency::GEM);
    if (key == "heart") return Item::Of(Item::Currency::HEART);
    // A key that is neither a currency nor a number, such as "url", gives no item and no report.
    const std::optional<int> id = TryParseInt(key);
    return id ? Item::FindOrReport(std::to_string(*id)) : std::nullopt;
}

void Attachment::ShowOn(Ref<SceneObject> row, const Item& item) const {
    item.ShowIcon(*PartOf<Sprite>(row, "Sprite_아이콘"));
    PartOf<Label>(row, "Label_아이템명")->SetText(item.Name());
    PartOf<Label>(row, "Label_갯수")->SetText("x" + value);
}

}  // namespace zq
