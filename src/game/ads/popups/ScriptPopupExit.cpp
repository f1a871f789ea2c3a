/*
 * Runs a dialog with two faces, a quit question and a list of other games, chosen by m_popup_type.
 * OnStart restores the time of the next reward, arranges the face and starts loading the offers,
 * which fill a list of posters and one of icons. Click_OUR_COMPANY notes when the player leaves
 * and OnApplicationPause measures the absence on return. AnnounceReward then sets the next due
 * time and opens a notice, whose answer reaches CallBack and pays the stars.
 */
#include "game/ads/popups/ScriptPopupExit.h"

#include <fmt/core.h>

#include "base/Text.h"
#include "device/Application.h"
#include "device/services/Links.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/CustomBannerAd.h"
#include "game/ads/LargeBanner.h"
#include "game/ads/native/FbNativeAdObject.h"
#include "game/ads/promotion/OfferWall.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/popups/AnswerKey.h"
#include "game/frame/settings/BuildSettings.h"
#include "game/net/Net_ST.h"
#include "game/net/reports/TrackingReport.h"
#include "game/screens/widgets/SpriteSelector.h"

namespace zq {
namespace {

constexpr std::string_view kRewardTimeKey = "OTHER_GAME_NEXT_REWARD_TIME";
// Both writes and reads the stored time. After a change of pattern, saved times that no longer
// parse would make the reward due at once.
constexpr std::string_view kRewardTimePattern = "yyyyMMddHHmmss";
// Tells CallBack that the answer comes from the reward notice.
constexpr const char* kRewardAnswer = "ok_추천게임_방문보상";
constexpr double kShortestVisitSeconds = 5;

constexpr float kExitFrameWidth = 650;
constexpr float kExitFrameY = -250;
/// Besides the icons' own height.
constexpr float kExitFrameLowerBy = 150;
constexpr float kListSoftness = 25;
constexpr float kStarXBesideAmount = -22.5F;
constexpr float kAmountXBesideStar = 30;

void SetX(SceneObject& object, float x) {
    object.SetLocalPosition(x, object.LocalPosition().y);
}

// Adds to the saved balance, so the load must finish before the sum is built and saved. It uses
// nothing of the popup and can outlast it.
Routine AddStars(int stars) {
    int balance = 0;
    const PrivateValues defaults{{"gem", "0"}};
    co_await Net_ST::I().OFF_Load(defaults, [&balance](const PrivateValues& values) {
        // A balance that does not parse as a number is replaced by the one Net_ST holds.
        balance = TryParseInt(values.At("gem")).value_or(Net_ST::I().INVEN_GEM);
    });
    // Stops at the limit of int, where a plain addition would overflow.
    const PrivateValues sum{{"gem", std::to_string(SaturatingAdd(balance, stars))}};
    co_await Net_ST::I().OFF_Save(sum);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupExit);

void ScriptPopupExit::Describe(Schema<ScriptPopupExit>& schema) {
    schema.Inherit<OfferPopup>();
    schema.Field(ZQ_MEMBER(m_ExitUIObject));
    schema.Field(ZQ_MEMBER(m_OtherUIObject));
    schema.Field(ZQ_MEMBER(spriteSelector));
    schema.Field(ZQ_MEMBER(OtherIcon));
    schema.Field(ZQ_MEMBER(ExitIcon));
    schema.Field(ZQ_MEMBER(FbNativeAd));
    schema.Field(ZQ_MEMBER(m_adPanel));
    schema.Field(ZQ_MEMBER(m_3_item_panel));
    schema.Field(ZQ_MEMBER(m_3_item_rowObj));
    schema.Field(ZQ_MEMBER(m_3_item_scroll));
    schema.Field(ZQ_MEMBER(m_other_star));
    schema.Field(ZQ_MEMBER(m_exit_star));
    schema.Field(ZQ_MEMBER(m_other_time));
    schema.Field(ZQ_MEMBER(m_exit_time));
    schema.Field(ZQ_MEMBER(m_other_alpha));
    schema.Field(ZQ_MEMBER(m_exit_alpha));
    schema.Handler(ZQ_MEMBER(Click_URL));
    schema.Handler(ZQ_MEMBER(Click_OUR_COMPANY));
    schema.Handler(ZQ_MEMBER(CallBack));
    schema.Handler(ZQ_MEMBER(ActiveFbNativeAd));
    schema.Handler(ZQ_MEMBER(Quit));
}

Color ScriptPopupExit::GetGrayColor(Color color) {
    // A plain mean without weights: 0.9, 0.6 and 0.3 give 0.6 for each channel. Alpha is kept.
    const float grey = (color.r + color.g + color.b) / 3;
    return {grey, grey, grey, color.a};
}

void ScriptPopupExit::init_yes_no(Ref<Behaviour> sender, const std::string& okMethod, std::string okKey,
                                  const std::string& cancelMethod, std::string cancelKey, std::string title,
                                  const std::string& /*text*/, POPUP_TYPE viewType) {
    // Has to be set before OnStart, which picks the face by it. Otherwise the default, EXIT,
    // applies.
    m_popup_type = viewType;
    AskYesNo(sender, okMethod, std::move(okKey), cancelMethod, std::move(cancelKey));
    m_titleLabel->SetText(std::move(title));
}

void ScriptPopupExit::OnStart() {
    // With no readable time stored, the reward is due from now on.
    m_reloadTime =
        DateTime::TryParse(Net_ST::I().LOADTEXT(kRewardTimeKey), kRewardTimePattern).value_or(Calendar::Now());
    ShowFace();
    ShowReward();
    if (m_popup_type == POPUP_TYPE::EXIT) {
        LargeBanner::ShowAtTop();
    } else {
        m_coveredBanner = CustomBannerAd::Current();
        m_coveredBanner->SetViewStateRef(false);
        LargeBanner::Hide();
    }
    Start(Check_List());
}

void ScriptPopupExit::ShowFace() {
    const bool isExit = m_popup_type == POPUP_TYPE::EXIT;
    for (const Ref<SceneObject>& part :
         {m_ExitUIObject, ExitIcon, Ref<SceneObject>(m_textLabel->Object()), m_adPanel}) {
        part->SetActive(isExit);
    }
    for (const Ref<SceneObject>& part :
         {m_OtherUIObject, OtherIcon, m_3_item_panel->Object().Parent(), m_3_item_scroll}) {
        part->SetActive(!isExit);
    }
    m_item_panel->SetSoftness({isExit ? 0 : kListSoftness, 0});
    // The face with the other games keeps the template's frame; the changes below are for the exit
    // face alone.
    if (!isExit) return spriteSelector->SpriteSelect(0);

    spriteSelector->DisableAll();
    // The icon list is hidden on this face, so its height goes, and 150 more: a clip 200 high
    // lowers the frame by 350.
    ResizeFrame(-m_3_item_panel->Clip().value().Size().y - kExitFrameLowerBy);
    m_frame->SetWidth(kExitFrameWidth);
    m_frame->Object().SetLocalPosition(m_frame->Object().LocalPosition().x, kExitFrameY);
}

Routine ScriptPopupExit::Check_List() {
    std::optional<OfferWall::Offers> offers;
    co_await OfferWall::Refresh(this, Net_ST::I().IsConnect(), offers);
    // Ends before the lists are reset, so without new offers the rows stay as they are.
    if (!offers) co_return;

    m_item_rowObj.Reset();
    m_3_item_rowObj.Reset();
    // One offer at a time: its poster and its icon are done before the next row is added, which
    // keeps both lists in the server's order.
    for (const auto& [productId, imageUrl] : *offers) {
        co_await ImageLoad(productId, imageUrl);
        co_await m_3_item_rowObj.Load(m_3_item_rowObj.Add(productId), OfferWall::WithSuffix(imageUrl, "_i"));
    }
    if (m_item_rowObj.ShownRows().empty()) HideList();
    // Unscaled time keeps the rows turning while the game's time stands still. After HideList this
    // ends at once, for want of rows.
    StartCentring(WaitForUnscaledSeconds);
}

void ScriptPopupExit::OnFrame() {
    OfferPopup::OnFrame();
    // Repeated each frame, so the countdown runs and gives way to the star while the popup is
    // open.
    ShowReward();
}

void ScriptPopupExit::OnClosing() {
    OfferPopup::OnClosing();
    m_adPanel->SetActive(false);
}

void ScriptPopupExit::OnDestroy() {
    // Empty on the exit face, which covers no banner.
    if (m_coveredBanner) m_coveredBanner->SetViewStateRef(true);
    if (m_popup_type == POPUP_TYPE::EXIT) LargeBanner::Hide();
}

void ScriptPopupExit::Click_URL(Ref<SceneObject> row) {
    std::string link = m_item_rowObj.LinkOf(row) + m_3_item_rowObj.LinkOf(row);
    if (!OfferWall::IsOut(link)) return;
    // A link that begins with http, in upper or lower case, opens as it stands. Anything else is
    // treated as a product id and made into a store link.
    if (!ToLower(link).starts_with("http"))
        link = OfferWall::StoreLink(link, G::BuildSettings().UrlEncodedProductName());
    Net_ST::I().Call_LogAdd(nullptr, m_popup_type == POPUP_TYPE::OTHERS ? "크로스마케팅-모어게임" : "크로스마케팅-종료",
                            1);
    device::Links::Open(link);
}

bool ScriptPopupExit::IsRewardDue() const {
    return m_reloadTime <= Calendar::Now();
}

void ScriptPopupExit::ShowReward() const {
    const bool isExit = m_popup_type == POPUP_TYPE::EXIT;
    SceneObject& star = *(isExit ? m_exit_star : m_other_star);
    Label& label = *(isExit ? m_exit_time : m_other_time);
    const bool isDue = IsRewardDue();
    const int seconds = TruncateToInt(m_reloadTime.SecondsSince(Calendar::Now()));

    // Shows the amount when the reward is due, otherwise the time left: 3725 seconds read 1:02:05.
    label.SetText(isDue ? std::to_string(m_addGem)
                        : fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
    // The amount moves right to make room for the star; the countdown stands alone at 0.
    SetX(label.Object(), isDue ? kAmountXBesideStar : 0);
    SetX(star, isDue ? kStarXBesideAmount : 0);
    star.SetActive(isDue);
    (isExit ? m_exit_alpha : m_other_alpha)->SetActive(!isDue);
}

void ScriptPopupExit::Click_OUR_COMPANY() {
    // Noted before the link opens, since the return to the game is measured from it.
    m_clickTime = Calendar::Now();
    const BuildSettings& build = G::BuildSettings();
    device::Links::Open(build.LinkUrl_OUR_COMPANY + "?referrer=ow_" + build.UrlEncodedProductName());
    TrackingReport().LogAdd(IsRewardDue() ? "보상이_있을_때_MoreGames_클릭_수" : "보상이_없을_때_MoreGames_클릭_수", 1);
}

void ScriptPopupExit::OnApplicationPause(bool isPaused) {
    if (isPaused) return;
    // Emptied as it is read, so one click is judged at the first return only, and a return without
    // a click pays nothing.
    const std::optional<DateTime> left = std::exchange(m_clickTime, {});
    if (left && IsRewardDue() && Calendar::Now().SecondsSince(*left) > kShortestVisitSeconds) AnnounceReward();
}

void ScriptPopupExit::AnnounceReward() {
    // The next wait starts and is saved before the stars are paid, so opening the popup again
    // before the notice is answered offers no second reward.
    m_reloadTime = Calendar::Now().AddDays(1);
    Net_ST::I().SAVETEXT(kRewardTimeKey, m_reloadTime.Format(kRewardTimePattern));
    const Ref<SceneObject> notice = STM::I().PopupOk(this, Object(), "보상 받기", std::to_string(m_addGem), "CallBack",
                                                     kRewardAnswer, "Reward", true);
    // The exit frame has been moved from its template position, and the notice follows it.
    if (m_popup_type == POPUP_TYPE::EXIT) notice->SetLocalPosition(0, m_frame->Object().LocalPosition().y);
}

void ScriptPopupExit::CallBack(const std::string& type) {
    // The exchange sets the amount to 0 before the saving starts, so a repeated answer adds
    // nothing. The application object runs the routine, which therefore does not depend on this
    // popup staying open.
    if (AnswerKey::Receive(type) == kRewardAnswer && m_addGem > 0) G::App().Start(AddStars(std::exchange(m_addGem, 0)));
}

void ScriptPopupExit::ActiveFbNativeAd() const {
    FbNativeAdObject::Attach(FbNativeAd, true, "종료팝업");
}

void ScriptPopupExit::Quit() const {
    device::Application::Quit();
}

}  // namespace zq
