#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace zq {

class SceneObject;
class Sprite;

/// A row of the table "item": a currency, or something that the server keeps in the inventory.
class Item {
public:
    enum class Currency { GOLD, GEM, HEART };

    static Item Of(Currency currency) { return Item(static_cast<int>(currency)); }
    static std::optional<Item> Find(std::string_view id);
    /// For an id from the server: one that the table lacks is logged as an error of `step`.
    static std::optional<Item> FindOrReport(std::string_view id, std::string_view step = "Design_AttachSlot");

    const std::string& Type() const;
    // In Korean.
    const std::string& Name() const;
    const std::string& Description() const;
    void ShowIcon(Sprite& icon) const;

private:
    explicit Item(int row) : m_row(row) {}
    const std::string& Cell(int column) const;

    int m_row;
};

/// What something costs, in the one currency that it is sold for.
struct Price {
    /// Stars come before gold, and gold before hearts. Nothing for what is not sold.
    static std::optional<Price> Of(const auto& record) {
        if (record.buy_gem > 0) return Price{Item::Currency::GEM, record.buy_gem};
        if (record.buy_gold > 0) return Price{Item::Currency::GOLD, record.buy_gold};
        if (record.buy_heart > 0) return Price{Item::Currency::HEART, record.buy_heart};
        return std::nullopt;
    }

    /// On the row's price tag.
    void ShowOn(Ref<SceneObject> row) const;

    Item::Currency currency;
    int amount;
};

/// Fills in the icon, the name and the price that the rows of every shop have.
void ShowOffer(Ref<SceneObject> row, const Item& item, const Price& price);

/// Over all places of the inventory.
int OwnedCount(int itemId);

/// One piece of a list such as "101:2,203:1".
struct BundlePiece {
    /// Empty pieces are left out.
    static std::vector<BundlePiece> ParseAll(std::string_view bundle);

    std::string id;
    std::string count;
};

}  // namespace zq
