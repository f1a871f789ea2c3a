#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/popups/shop/Item.h"

namespace zq {

/// One entry of a list such as "gem:30,101:2,url:host:8080/news", as mails and ranking rewards carry them.
struct Attachment {
    /// The entries that are not empty, trimmed.
    static std::vector<std::string> Entries(std::string_view list);
    /// Splits at the first ":". Throws `FormatError` when there is none.
    static Attachment Parse(std::string_view entry);

    /// The currency or the item that the key names. An item id that the table lacks is logged.
    std::optional<Item> FindItem() const;
    /// Fills in a row's icon, name and amount.
    void ShowOn(Ref<SceneObject> row, const Item& item) const;

    std::string key;
    std::string value;
};

}  // namespace zq
