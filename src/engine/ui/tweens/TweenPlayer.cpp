/*
 * Starts the tweens of one group in a subtree together and reports when they have ended. `Play`
 * gathers them afresh each time, so objects added or activated since the last play are included.
 * `OnLateFrame` then watches that list until no `Once` tween in it is live.
 */
#include "engine/ui/tweens/TweenPlayer.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/tweens/Tween.h"

namespace zq {

ZQ_BEHAVIOUR(TweenPlayer);

void TweenPlayer::Describe(Schema<TweenPlayer>& schema) {
    schema.Field("group", &TweenPlayer::m_group);
    schema.Field("playWhenEnabled", &TweenPlayer::m_playsWhenEnabled);
    schema.Field("finished", &TweenPlayer::onFinished);
    schema.Handler(ZQ_MEMBER(PlayForward));
    schema.Handler(ZQ_MEMBER(PlayReverse));
}

void TweenPlayer::Play(bool forward) {
    m_tweens.clear();
    Collect(Object());
    for (const Ref<Tween>& tween : m_tweens) tween->PlayFromBeginning(forward);
    m_isPlaying = true;
}

// Depth first. Finding another player of the same group prunes the whole branch, not just that
// object. Inactive children are skipped along with what lies below them.
void TweenPlayer::Collect(const SceneObject& object) {
    const auto isRival = [this](const auto& component) {
        const auto* player = dynamic_cast<const TweenPlayer*>(component.get());
        return player && player != this && player->m_group == m_group;
    };
    if (std::any_of(object.ComponentList().begin(), object.ComponentList().end(), isRival)) return;

    for (const auto& component : object.ComponentList()) {
        auto* tween = dynamic_cast<Tween*>(component.get());
        if (tween && tween->group == m_group) m_tweens.emplace_back(tween);
    }
    for (const auto& child : object.ChildList()) {
        if (child->IsActive()) Collect(*child);
    }
}

void TweenPlayer::OnEnable() {
    if (m_playsWhenEnabled) PlayForward();
}

// Looping tweens never hold up the end, and an empty reference counts as ended. With nothing
// collected, the handlers run at the next late frame.
void TweenPlayer::OnLateFrame() {
    const auto isRunning = [](const Ref<Tween>& tween) {
        return tween && tween->IsLive() && tween->style == Tween::Style::Once;
    };
    if (!m_isPlaying || std::any_of(m_tweens.begin(), m_tweens.end(), isRunning)) return;
    // Cleared before the handlers run, so that one of them can play again and keep the flag it
    // sets.
    m_isPlaying = false;
    onFinished.Run();
}

}  // namespace zq
