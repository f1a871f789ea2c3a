/*
 * Asks the server for the small event banners and shows them as their pictures arrive. OnStart
 * sends the request, and the reply comes back through Event, which starts Init to rebuild the
 * rows. ImageLoad looks in a map held by Net_ST before it downloads, so another instance of the
 * widget can reuse the pictures.
 */
#include "game/ads/promotion/WidgetBanner.h"

#include "base/Log.h"
#include "device/services/Links.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Picture.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/storage/ResourceManager.h"
#include "game/net/Net_ST.h"
#include "game/net/records/WebRequests.h"

namespace zq {

ZQ_BEHAVIOUR(WidgetBanner);

void WidgetBanner::Describe(Schema<WidgetBanner>& schema) {
    schema.Field(ZQ_MEMBER(m_item_rowObj));
    schema.Handler(ZQ_MEMBER(Click_URL));
    schema.Handler(ZQ_MEMBER(Release));
}

void WidgetBanner::OnStart() {
    Net_ST::I().Call_PublicValue(this, "event_urls|small");
    Log::Info("[스몰 배너 콜]");
}

void WidgetBanner::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type != MSG_TYPE::PUBLIC_VALUE) return STM::I().Default_Event(this, Object(), type, reply);
    // An earlier Init that is still waiting for a picture would otherwise go on adding its rows to
    // the new list.
    StopAllRoutines();
    Start(Init(ReadEventBanners(reply).value_or(std::vector<Obj_banner>())));
}

Routine WidgetBanner::Init(std::vector<Obj_banner> banners) {
    m_item_rowObj.Reset();
    // The template is the strip's heading.
    m_item_rowObj.Template().SetActive(!banners.empty());
    // The routine owns the vector, so these references survive the waits. Pictures load one after
    // another, which makes the rows appear in the server's order.
    for (const Obj_banner& banner : banners)
        co_await ImageLoad(m_item_rowObj.Add(banner.m_link_move), banner.m_link_img);
}

Routine WidgetBanner::ImageLoad(Ref<SceneObject> row, std::string imageUrl) {
    auto& images = Net_ST::I().eventImage;
    if (!images.contains(imageUrl)) {
        Texture2DRequest request(imageUrl);
        co_await G::ResourceManager().ProcessLoadTextureFromUrl(request);
        // The row stays hidden as Add left it, and nothing is stored, so a later reply tries the
        // address again.
        if (!request.Texture2D) co_return;
        images[imageUrl] = request.Texture2D;
    }
    const TexturePtr image = images.at(imageUrl);
    // The height is set before Show, whose layout depends on it.
    row->Get<Widget>()->SetHeight(static_cast<float>(image->Height()));
    m_item_rowObj.Show(row, image);
}

void WidgetBanner::Click_URL(Ref<SceneObject> row) {
    if (const std::string link = m_item_rowObj.LinkOf(row); !link.empty()) device::Links::Open(link);
}

}  // namespace zq
