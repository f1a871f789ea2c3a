/*
 * Runs a shop of three tabs and pays stars for a watched video. The tab methods only note the wish
 * in m_NOW_TAB; OnFrame compares it with m_REAL_TAB and applies a change through OpenTab. OnStart
 * requests the packages and the stock, and ItemShop handles the purchases. Closing the shop
 * informs the popup host or, without one, the main scene.
 */
#include "game/popups/shop/ScriptPopupShopLite.h"

#include "base/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BaseRewardAd.h"
#include "game/ads/rewards/StarGrant.h"
#include "game/frame/G.h"
#include "game/frame/STM.h"
#include "game/frame/main/SceneMain.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/screens/PopupParent.h"
#include "game/screens/RunningGame.h"

namespace zq {
namespace {

constexpr const char* kToStars = "ok_상점으로";
constexpr int kVideoStars = 20;
/// Above the shop, wherever that was opened.
constexpr int kBoxDepth = 140;

void Raise(Ref<SceneObject> box) {
    box->Get<Panel>()->SetDepth(kBoxDepth);
}

}  // namespace

ZQ_BEHAVIOUR(ScriptPopupShopLite);

void ScriptPopupShopLite::Describe(Schema<ScriptPopupShopLite>& schema) {
    schema.Inherit<ItemShop>();
    schema.Field(ZQ_MEMBER(m_tab_objects));
    schema.Field(ZQ_MEMBER(m_tab_buttons));
    schema.Field(ZQ_MEMBER(m_RowBase_item));
    schema.Field(ZQ_MEMBER(m_Label_Gem));
    schema.Field(ZQ_MEMBER(m_Label_StageMoney));
    schema.Handler("ChangeTabStar", &ScriptPopupShopLite::OpenCoinTab);
    schema.Handler("ChangeTabBall", &ScriptPopupShopLite::OpenBallTab);
    schema.Handler("ChangeTabPakage", &ScriptPopupShopLite::OpenPakageTab);
    schema.Handler(ZQ_MEMBER(OpenTab));
    schema.Handler(ZQ_MEMBER(Show_VideoAd));
    schema.Handler(ZQ_MEMBER(Show_Tapjoy));
    schema.Handler(ZQ_MEMBER(Closed));
}

void ScriptPopupShopLite::OnStart() {
    RequestPackages();
    RequestStock();
}

void ScriptPopupShopLite::OnFrame() {
    // Both balances are read anew on each frame, so no purchase or reward has to refresh the
    // labels. A template may lack either label.
    if (m_Label_Gem) m_Label_Gem->SetText(std::to_string(Net_ST::I().INVEN_GEM));
    if (m_Label_StageMoney) m_Label_StageMoney->SetText(std::to_string(PlayerManager::Instance()->stageMoney));
    // Both start as NONE, so the tabs stay as the template has them until one is asked for.
    if (m_REAL_TAB != m_NOW_TAB) {
        m_REAL_TAB = m_NOW_TAB;
        OpenTab();
    }
    Popup::OnFrame();
}

void ScriptPopupShopLite::OpenTab() {
    for (int tab = 0; tab < std::ssize(m_tab_objects); ++tab) {
        // The arrays must follow the order of NOW_TAB: STAR is 0, BALL 1 and PAKAGE 2. NONE, being
        // -1, matches no index and would hide all three.
        m_tab_objects[tab]->SetActive(tab == static_cast<int>(m_REAL_TAB));
        m_tab_buttons[tab]->SetActive(tab == static_cast<int>(m_REAL_TAB));
    }
}

ItemShop::ItemRows* ScriptPopupShopLite::ListFor(const Item& /*item*/, const ItemPrice& record) {
    return record.is_buy ? &m_RowBase_item : nullptr;
}

bool ScriptPopupShopLite::BuyBallCheck(int price) {
    // Exactly the price is enough, and nothing is deducted here. Otherwise the player gets a box:
    // online it offers the way to the star tab, offline it only reports the shortage.
    if (Net_ST::I().INVEN_GEM >= price) return true;
    Raise(Net_ST::I().IsConnect() ? STM::I().PopupGotoShop(this, Object(), "코인 부족", "상점으로 이동하시겠습니까?",
                                                           "CallBack", kToStars, "CallBack", "ok_상점가기취소")
                                  : STM::I().PopupOk(this, Object(), "코인 부족", "코인이 부족합니다."));
    return false;
}

void ScriptPopupShopLite::CallBack(const std::string& type) {
    if (type == kToStars) OpenCoinTab();
    // The base gets the key in either case, since answers to its own questions come through this
    // handler too.
    ItemShop::CallBack(type);
}

void ScriptPopupShopLite::Show_VideoAd() {
    const Ref<SceneObject> curtain = STM::I().PopupLoading(Object());
    Log::Info("OnRewardVideoAdButtonClicked");
    // The shop or the curtain may be gone when the ad ends, so both are held as Ref and tested
    // before use. The curtain goes after a failed ad as well.
    const auto finish = [shop = Ref<ScriptPopupShopLite>(this), curtain](const RewardAdResult& result) {
        if (shop) shop->RewardVideo(result);
        if (curtain) curtain->Destroy();
    };
    Start(G::Ads().RewardAd()->ProcessShow(finish, "동영상 광고 - 상점"));
}

void ScriptPopupShopLite::RewardVideo(const RewardAdResult& result) {
    const std::string text = result.IsSuccess ? std::to_string(kVideoStars) : "실패";
    Raise(STM::I().PopupOk(this, Object(), "광고 보상", text, {}, {}, "AdReward", result.IsSuccess));
    // The box appears either way, but only a success grants the stars.
    if (result.IsSuccess) GrantStars(this, kVideoStars);
}

void ScriptPopupShopLite::Show_Tapjoy() {
    Log::Info("탭조이 오퍼월 호출");
}

void ScriptPopupShopLite::Closed() {
    Popup::Closed();
    // The scene is told only if the base call has really left the popup closed.
    if (State() != UI_STATE::CLOSED) return;
    if (const Ref<PopupParent> host = Object().Parent()->Get<PopupParent>()) {
        // The host is told only while the turn state is POPUP. In another state nobody is told, as
        // the main scene is looked up only when there is no host.
        if (RunningGame::State() == TurnState::POPUP) host->CallBack("ok_상점종료");
    } else if (const Ref<SceneMain> scene = SceneObject::FindFirst<SceneMain>()) {
        scene->BallNoticeUpdate();
    }
}

}  // namespace zq
