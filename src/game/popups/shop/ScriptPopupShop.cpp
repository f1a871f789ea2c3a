/*
 * Spreads the price list over two item lists and shows the packages in a third. ItemShop handles
 * the single items and asks this class for the list and the flight's target, while a package opens
 * a detail popup of its own. Package pictures load in routines and stay in Net_ST's cache by
 * address, so a later row can show one without another download.
 */
#include "game/popups/shop/ScriptPopupShop.h"

#include "base/Text.h"
#include "device/network/WebRequest.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"
#include "game/popups/shop/ScriptPopupShopDetail.h"

namespace zq {
namespace {

std::string SaleEnd(const Package& package) {
    const std::optional<DateTime> end = DateTime::TryParse(package.date_limite, "yyyy-MM-dd[HH]");
    if (!end) throw FormatError("not the end of a sale: " + package.date_limite);
    // Translated before the placeholders are filled, because the lookup needs the fixed text. The
    // hour of the end is parsed but not shown.
    const std::string text = STM::I().Trans("{0}월 {1}일 까지\r\n한정 판매 !!");
    return Replace(Replace(text, "{0}", end->Format("MM")), "{1}", end->Format("dd"));
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupShop);

void ScriptPopupShop::Describe(Schema<ScriptPopupShop>& schema) {
    schema.Inherit<ItemShop>();
    schema.Field(ZQ_MEMBER(m_shop_0_row_item));
    schema.Field(ZQ_MEMBER(m_shop_1_row_item));
    schema.Field(ZQ_MEMBER(m_shop_2_row_item));
    schema.Field(ZQ_MEMBER(m_ShopDetail_Pakage));
    schema.Handler(ZQ_MEMBER(ShopDetail_Pakage));
}

ItemShop::ItemRows* ScriptPopupShop::ListFor(const Item& item, const ItemPrice& /*record*/) {
    // Items of a type other than "normal" share the second list, so none is left out here.
    return item.Type() == "normal" ? &m_shop_0_row_item : &m_shop_1_row_item;
}

Vec3 ScriptPopupShop::FlyTarget() const {
    return m_Target_gameobject ? m_Target_gameobject->WorldPosition() : Vec3(0);
}

void ScriptPopupShop::SetLayout_pakage() {
    m_shop_2_row_item.Clear();
    // Throws while the packages are absent, so this may run only after they have arrived.
    for (const auto& [pid, package] : DIC_JSON_PAKAGE_DB.value()) {
        if (const std::optional<Price> price = Price::Of(package)) AddPackageRow(package, *price);
    }
}

void ScriptPopupShop::AddPackageRow(const Package& package, const Price& price) {
    // Worked out before the row is added, so that a malformed date throws without leaving a
    // half-filled row.
    const std::string saleEnd = SaleEnd(package);
    const Ref<SceneObject> row = m_shop_2_row_item.Add(package.pid, package);
    PartOf<Label>(row, "Label_마감날짜")->SetText(saleEnd);
    PartOf<Label>(row, "Label_상품이름")->SetText(package.name);
    PartOf<Label>(row, "Label_퍼센트")->SetText(std::to_string(package.cost_per) + "%");
    price.ShowOn(row);
    if (!package.img_url.empty()) Start(ImageLoad(row->Get<Picture>(), package.img_url));
}

// The parameters are held by value because the routine goes on after its caller has returned.
Routine ScriptPopupShop::ImageLoad(Ref<Picture> picture, std::string address) {
    auto& cache = Net_ST::I().eventImage;
    if (!cache.contains(address)) {
        device::WebRequest request = device::WebRequest::Get(address);
        co_await WaitUntil([&] { return request.IsDone(); });
        const TexturePtr image = request.Error().empty() ? Texture::FromBytes(request.Bytes()) : nullptr;
        // A failed download is not cached, so a later layout tries again.
        if (!image) co_return;
        cache[address] = image;
    }
    // The row may have been cleared during the download; the image is cached even then.
    if (picture) picture->SetImage(cache.at(address));
}

void ScriptPopupShop::ShopDetail_Pakage(Ref<SceneObject> row) {
    const Package* package = m_shop_2_row_item.RecordOf(row);
    const auto& prices = Net_ST::I().DIC_JSON_PRICE_DB;
    if (!IsReady() || !package || !prices) return;
    OpenSubPopup(m_ShopDetail_Pakage)->Get<ScriptPopupShopDetail>()->InvenDetail_Init(this, *package, *prices);
}

}  // namespace zq
