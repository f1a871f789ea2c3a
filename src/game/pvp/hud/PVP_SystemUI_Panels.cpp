/*
 * Runs the duel's emoticon panel, the two emoticon displays and the minimap. The panel and the
 * minimap open and close by a scale tween, and a click reads the present scale to choose the
 * direction, so no separate open flag is kept. Sending an emoticon starts a cooldown, closes the
 * panel, plays the emoticon on the player's own display and hands its number to the duel's
 * endpoint. A number from the opponent is shown by `DisplayEmoticon`, which shares only the sounds
 * with that path.
 */
#include "game/pvp/hud/PVP_SystemUI.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/tweens/Tween.h"
#include "engine/ui/widgets/Widget.h"
#include "game/pvp/Duel.h"
#include "game/pvp/PVP_SystemSupport.h"
#include "game/pvp/hud/PVP_Minimap.h"
#include "game/screens/anim/AF_SPRITE_ANI.h"

namespace zq {
namespace {

constexpr int kEmoticonIdBase = 40000;
constexpr int kEmoticonCount = 10;
constexpr double kEmoticonCooldown = 5;
constexpr float kCoolingAlpha = 0.5F;
constexpr float kMinimapShade = 0.66F;
/// A panel that has grown this far counts as open.
constexpr float kOpenScale = 0.9F;

/// Grows a panel from nothing, or shrinks it away, and then does `finished` in place of whatever it did last time.
void Unfold(TweenScale& panel, bool isOpening, Handler finished = {}) {
    panel.from = Vec3(isOpening ? 0 : 1);
    panel.to = Vec3(isOpening ? 1 : 0);
    // Handlers stay on the tween between runs. Without this, opening the panel would run the last
    // closing's handler and bring the closed look of the button back.
    panel.onFinished.Clear();
    panel.onFinished.Add(std::move(finished));
    panel.Restart();
}

}  // namespace

void PVP_SystemUI::ClickEmoticonTab() {
    // A panel that is still growing at 0.5 counts as closed, so a click then restarts the opening
    // from 0.
    emoticonTab->Object().LocalScale().y >= kOpenScale ? CloseEmoticonTab() : OpenEmoticonTab();
}

void PVP_SystemUI::OpenEmoticonTab() const {
    emoticonActiveImage->SetActive(true);
    emoticonButtonImage->Object().SetActive(false);
    Unfold(*emoticonTab, true);
}

void PVP_SystemUI::CloseEmoticonTab() {
    // Waits for the panel to be gone, so the button keeps its active look while the panel shrinks.
    const auto showButton = [this] {
        emoticonActiveImage->SetActive(false);
        emoticonButtonImage->Object().SetActive(true);
    };
    Unfold(*emoticonTab, false, {this, showButton});
}

void PVP_SystemUI::SendEmoticon(Ref<SceneObject> button) {
    if (!ableToSendEmoticon) return;
    Start(EmoticonCooldown());
    CloseEmoticonTab();
    const int number = ParseInt(button->Name());
    DisplaySentEmoticon(number);
    Duel::Support().Endpoint().SendEmoticon(number);
}

Routine PVP_SystemUI::EmoticonCooldown() {
    const auto setReady = [this](bool isReady) {
        ableToSendEmoticon = isReady;
        emoticonButtonImage->SetAlpha(isReady ? 1 : kCoolingAlpha);
        emoticonButton->SetEnabled(isReady);
    };
    // The flag, the look and the control change together at both ends of the wait, which is in
    // real seconds.
    setReady(false);
    co_await WaitForUnscaledSeconds(kEmoticonCooldown);
    setReady(true);
}

void PVP_SystemUI::DisplaySentEmoticon(int number) const {
    sentEmotionDisplayer->Object().SetActive(true);
    Log::Info("{}", number);
    // The two displays key their animations differently: emoticon 3 is 40003 here and "emoticon_3"
    // in `DisplayEmoticon`.
    sentEmotionDisplayer->SetAnimation(kEmoticonIdBase + number);
    PlayEmoticonSound(number, sentEmotionDisplayer->Object());
}

void PVP_SystemUI::DisplayEmoticon(int number) {
    // Only 1 to 10 have animations to name, so other numbers are dropped before the display is
    // switched on.
    if (number < 1 || number > kEmoticonCount) return;
    emoticonAnimation->Object().SetActive(true);
    emoticonAnimation->SetAnimation(fmt::format("emoticon_{}", number));
    PlayEmoticonSound(number, emoticonAnimation->Object());
}

void PVP_SystemUI::PlayEmoticonSound(int number, const SceneObject& target) const {
    // The displaying object must carry a sound source, because the result is dereferenced
    // unchecked.
    SoundSource& voice = *target.Get<SoundSource>();
    switch (number) {
        case 3: voice.SetClip(emoticon_3); break;
        case 4: voice.SetClip(emoticon_4); break;
        case 7: voice.SetClip(emoticon_7); break;
        case 9: voice.SetClip(emoticon_9); break;
        case 10: voice.SetClip(emoticon_10); break;
        default: break;  // The others sound like whichever came last.
    }
    voice.Play();
}

void PVP_SystemUI::ClickMinimapButton() {
    minimap->Object().LocalScale().y > kOpenScale ? CloseMinimap() : OpenMinimap();
}

void PVP_SystemUI::OpenMinimap() {
    // Only opening depends on the setting; a minimap can be closed whatever it says.
    if (Duel::Support().showMinimap) AnimateMinimap(true);
}

void PVP_SystemUI::CloseMinimap() {
    AnimateMinimap(false);
}

void PVP_SystemUI::AnimateMinimap(bool isOpening) {
    minimapAlpha->from = isOpening ? 0 : kMinimapShade;
    minimapAlpha->to = isOpening ? kMinimapShade : 0;
    minimapAlpha->Restart();
    // The button changes when the tween ends: it goes once the minimap is fully open and returns
    // once it is fully closed.
    Unfold(*minimap->Get<TweenScale>(), isOpening, {this, [this, isOpening] { minimapButton->SetActive(!isOpening); }});
}

}  // namespace zq
