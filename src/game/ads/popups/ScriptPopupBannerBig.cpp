/*
 * Pages through big event banners. OnStart reads which pictures are hidden today and asks the
 * server for the list; Event passes each banner to Keep, which filters it and starts its picture's
 * load. OnFrame copies the banner at m_showNum to the widgets, so a picture that arrives late
 * appears without further calls. Close moves m_showNum on, and Click_OffView stores the picture's
 * link before it closes the banner.
 */
#include "game/ads/popups/ScriptPopupBannerBig.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "device/services/Links.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Picture.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/promotion/OfferWall.h"
#include "game/frame/STM.h"
#include "game/net/Net_ST.h"

namespace zq {
namespace {

constexpr std::string_view kHiddenKey = "BIG_BANNER_OFFLIST";
constexpr std::string_view kHiddenDayKey = "BIG_BANNER_OFFTIME";
/// Long enough to see the tick.
constexpr double kHidingSeconds = 0.3;

std::string Today() {
    return Calendar::Now().Format("yyyyMMdd");
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupBannerBig);

void ScriptPopupBannerBig::Describe(Schema<ScriptPopupBannerBig>& schema) {
    schema.Inherit<Popup>();
    schema.Field(ZQ_MEMBER(m_toggle));
    schema.Field(ZQ_MEMBER(m_label_title));
    schema.Field(ZQ_MEMBER(m_texture_poster));
    schema.Handler(ZQ_MEMBER(Close));
    schema.Handler(ZQ_MEMBER(Click_URL));
    schema.Handler(ZQ_MEMBER(Click_OffView));
}

void ScriptPopupBannerBig::OnStart() {
    m_coveredBanner = CustomBannerAd::Current();
    // Out of view as long as this popup lives; OnDestroy brings the same banner back.
    if (m_coveredBanner) m_coveredBanner->SetViewStateRef(false);

    // Before the request, which is answered inside the call while the socket is down.
    Net_ST& net = Net_ST::I();
    // The stored list counts only on the day it was saved. On another day m_ignoreList starts
    // empty, and the next hiding overwrites the old list.
    if (net.LOADTEXT(kHiddenDayKey, "0") == Today()) m_ignoreList = Split(net.LOADTEXT(kHiddenKey), ",");
    net.Call_PublicValue(this, "event_urls|big_" + OfferWall::StoreKey("_tess"));
}

void ScriptPopupBannerBig::Event(MSG_TYPE type, MSG_paser& reply) {
    if (type != MSG_TYPE::PUBLIC_VALUE) return NetPopup::Event(type, reply);
    const std::optional<std::vector<Obj_banner>> banners = ReadEventBanners(reply);
    if (!banners) return;
    for (const Obj_banner& banner : *banners) Keep(banner);
    // Close returns without effect until the popup is ready, and this answer may arrive as early
    // as OnStart.
    if (m_banners.empty()) ForceClose();
}

void ScriptPopupBannerBig::Keep(Obj_banner banner) {
    // Banners count as the same when their picture links match; the first one is kept.
    const auto hasSameImage = [&](const Obj_banner& kept) { return kept.m_link_img == banner.m_link_img; };
    if (std::count(m_ignoreList.begin(), m_ignoreList.end(), banner.m_link_img) > 0) return;
    if (std::any_of(m_banners.begin(), m_banners.end(), hasSameImage)) return;
    m_banners.push_back(std::move(banner));
    // The load gets an index, not a reference, because the next push_back may move the elements.
    Start(ImageLoad(m_banners.size() - 1));
}

Routine ScriptPopupBannerBig::ImageLoad(std::size_t index) {
    Log::Info("이미지 로드 시도");
    co_await STM::I().Load_Texture(m_banners[index].m_link_img, [this, index](const STM::Texture2DResult& result) {
        m_banners[index].m_banner = result.m_texture;
        if (result.m_texture) Log::Info("이미지 로드 완료");
    });
}

void ScriptPopupBannerBig::OnFrame() {
    NetPopup::OnFrame();
    if (m_showNum >= m_banners.size()) return;
    const Obj_banner& banner = m_banners[m_showNum];
    m_label_title->SetText(banner.m_link_title);
    // While a picture is still loading m_banner is null, which takes the previous banner's poster
    // away. The comparison also keeps the log to one line for each change.
    if (m_texture_poster->Image() == banner.m_banner) return;
    m_texture_poster->SetImage(banner.m_banner);
    if (banner.m_banner) Log::Info("{}번 배너 출력", m_showNum);
}

void ScriptPopupBannerBig::Close() {
    if (!IsReady()) return;
    // With three banners, 0 and 1 step on and 2 closes the popup. An empty list closes it too, as
    // 1 >= 0.
    if (m_showNum + 1 >= m_banners.size()) return Popup::Close();
    m_toggle->SetOnSilently(false);
    ++m_showNum;
}

void ScriptPopupBannerBig::OnClosing() {
    Log::Info("빅배너 닫기 요청");
}

void ScriptPopupBannerBig::OnDestroy() {
    if (m_coveredBanner) m_coveredBanner->SetViewStateRef(true);
}

void ScriptPopupBannerBig::Click_URL() {
    if (m_showNum >= m_banners.size() || m_banners[m_showNum].m_link_move.empty()) return;
    Net_ST::I().Call_LogAdd(this, "크로스마케팅-전면배너", 1);
    device::Links::Open(m_banners[m_showNum].m_link_move);
}

void ScriptPopupBannerBig::Click_OffView() {
    if (m_showNum >= m_banners.size()) return;
    const std::string& image = m_banners[m_showNum].m_link_img;
    // A link enters the list once, however often the player taps. The comma that joins the links
    // is the one OnStart splits at.
    if (std::count(m_ignoreList.begin(), m_ignoreList.end(), image) == 0) m_ignoreList.push_back(image);
    Net_ST::I().SAVETEXT(kHiddenKey, Join(m_ignoreList, ","));
    Net_ST::I().SAVETEXT(kHiddenDayKey, Today());
    Start(Close_delay(m_showNum));
}

Routine ScriptPopupBannerBig::Close_delay(std::size_t hidden) {
    co_await WaitForUnscaledSeconds(kHidingSeconds);
    // A second tap meanwhile must not skip a banner unseen.
    if (m_showNum == hidden) Close();
}

}  // namespace zq
