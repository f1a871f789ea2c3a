/*
 * Introduces the opponent in one of two ways, chosen by the shared AI_Matching flag. Against the
 * AI the two buttons appear and the popup waits for an answer; against a person a ready sign takes
 * their place, and StartAnimation starts a coroutine that closes the popup once the animation has
 * ended.
 */
#include "game/pvp/popups/PVP_PopupMatchingInfo.h"

#include "base/Log.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Schema.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/tweens/ClipPlayer.h"
#include "engine/ui/widgets/Label.h"
#include "game/frame/STD.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_System.h"
#include "game/pvp/PVP_SystemSupport.h"

namespace zq {

ZQ_BEHAVIOUR(PVP_PopupMatchingInfo);

void PVP_PopupMatchingInfo::Describe(Schema<PVP_PopupMatchingInfo>& schema) {
    schema.Inherit<VersusPopup>();
    schema.Field(ZQ_MEMBER(acceptButton));
    schema.Field(ZQ_MEMBER(cancelButton));
    schema.Field(ZQ_MEMBER(m_getReady));
    schema.Field(ZQ_MEMBER(animation));
    schema.Field(ZQ_MEMBER(bettingMoneyLabel));
    schema.Field(ZQ_MEMBER(coinSoundSource));
    schema.Field(ZQ_MEMBER(m_Ok_return));
    schema.Field(ZQ_MEMBER(m_Cancel_return));
    schema.Handler(ZQ_MEMBER(StartAnimation));
}

void PVP_PopupMatchingInfo::Init(Ref<Behaviour> sender, const std::string& yesMethod, std::string yesKey,
                                 const std::string& noMethod, std::string noKey, std::function<void()> action) {
    // The sound option is applied as volume because the source is not started from this code.
    coinSoundSource->SetVolume(STD::I().OPTION_FX() ? 1 : 0);
    // Without a sender or a yes method, the buttons get no answers and no closing action is
    // stored, but the players and the prize are still shown.
    if (sender && !yesMethod.empty()) {
        closingAction = std::move(action);
        m_Ok_return = std::move(yesKey);
        m_Cancel_return = std::move(noKey);
        acceptButton->onClick.Add(AnswerTo(sender, yesMethod, "m_Ok_return"));
        cancelButton->onClick.Add(AnswerTo(sender, noMethod, "m_Cancel_return"));
        Log::Info("{} {}", m_Ok_return, m_Cancel_return);
    }

    const PVP_SystemSupport& support = Duel::Support();
    if (support.AI_Matching) PVP_System::InitUserData(true);
    ShowPlayers(support.matchingData);
    acceptButton->Object().SetActive(support.AI_Matching);
    cancelButton->Object().SetActive(support.AI_Matching);
    m_getReady->SetActive(!support.AI_Matching);
    bettingMoneyLabel->SetText(std::to_string(support.victoryReward));
}

void PVP_PopupMatchingInfo::StartAnimation() {
    animation->Play();
    // The wait starts after Play, since it ends as soon as the animation is found not playing.
    if (!Duel::Support().AI_Matching) Start(WaitAnimation());
}

Routine PVP_PopupMatchingInfo::WaitAnimation() {
    co_await WaitUntil([this] { return !animation->IsPlaying(); });
    CloseWhenReady();
}

void PVP_PopupMatchingInfo::OnBackKey() {
    // Declines the AI. Against a person there is nothing to decline, so the key does nothing.
    if (Duel::Support().AI_Matching) cancelButton->onClick.Run();
}

}  // namespace zq
