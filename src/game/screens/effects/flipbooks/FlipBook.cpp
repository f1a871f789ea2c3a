/*
 * Runs a flip-book as a routine that swaps the sprite's image name and then sleeps in unscaled
 * time. `StartSequence` prepares the state through `Init` only when nothing is active, then picks
 * one of three routines: a single pass, a seamless loop or a loop with a pause after each cycle.
 * They share `currentSpriteNum`, which counts from 1 and marks the end by passing `spriteCount`.
 * `Finish` is the common way out and may be called again without harm.
 */
#include "game/screens/effects/flipbooks/FlipBook.h"

#include "base/Text.h"
#include "engine/scene/Schema.h"
#include "engine/ui/widgets/Sprite.h"

namespace zq {

void FlipBook::Describe(Schema<FlipBook>& schema) {
    schema.Field(ZQ_MEMBER(m_change_delay));
    schema.Field(ZQ_MEMBER(m_Cycle_delay));
    schema.Field(ZQ_MEMBER(m_effectImage));
    schema.Field(ZQ_MEMBER(m_atlas));
    schema.Field(ZQ_MEMBER(spriteCount));
    schema.Field(ZQ_MEMBER(AutoStart));
    schema.Field(ZQ_MEMBER(Loop));
    schema.Field(ZQ_MEMBER(NoDelay));
    schema.Field(ZQ_MEMBER(NonDisable));
    schema.Handler(ZQ_MEMBER(EffectStart));
    schema.Handler(ZQ_MEMBER(Finish));
    schema.Handler(ZQ_MEMBER(Pause));
    schema.Handler(ZQ_MEMBER(Restart));
}

void FlipBook::Init() {
    spriteName = m_effectImage->SpriteName();
    // The sprite must start on an image with a one-digit number: "glow1" becomes "glow", to which
    // `CurrentName` adds the current number.
    if (!spriteName.empty()) spriteName.pop_back();
    currentSpriteNum = 1;
    // A count that was configured, or found by an earlier start, is kept; counting again would add
    // to it.
    if (spriteCount == 0) SetSpriteCount(spriteName);
    Active = true;
    waitDelay = false;
}

void FlipBook::SetSpriteCount(const std::string& name) {
    const Atlas* atlas = Atlas::Find(m_atlas.empty() ? m_effectImage->Image().atlas : m_atlas);
    if (!atlas) return;
    for (const std::string& sprite : atlas->SpriteNames()) {
        const bool isNumbered = !sprite.empty() && sprite.back() >= '0' && sprite.back() <= '9';
        if (isNumbered && Contains(sprite, name)) ++spriteCount;
    }
}

void FlipBook::StartSequence(float pausingLoopDelay) {
    if (!Active) Init();
    // `NoDelay` matters only in a loop, and the delay passed in only in the loop that pauses.
    Start(!Loop ? PlayOnce() : NoDelay ? LoopWithoutPause() : LoopWithPauses(pausingLoopDelay));
}

void FlipBook::Finish() {
    currentSpriteNum = 1;
    // An effect that is not running leaves the sprite's visibility alone.
    if (!std::exchange(Active, false)) return;
    StopAllRoutines();
    // When a scene ends, the sprite may go first.
    if (m_effectImage) m_effectImage->SetEnabled(StaysVisibleAtEnd());
}

// Setting an image and moving past it are separate steps, which is why a looped image lasts two.
// With 0.1 seconds a step, "glow2" is set in one step, found in place in the next, and "glow3"
// follows 0.2 seconds after it.
void FlipBook::Step() {
    if (m_effectImage->SpriteName() == CurrentName()) {
        ++currentSpriteNum;
    } else {
        m_effectImage->SetSpriteName(CurrentName());
    }
}

Routine FlipBook::PlayOnce() {
    for (; !IsLastImage(); ++currentSpriteNum) {
        m_effectImage->SetSpriteName(CurrentName());
        co_await WaitForUnscaledSeconds(m_change_delay);
    }
    Finish();
}

Routine FlipBook::LoopWithoutPause() {
    while (Active && Loop) {
        if (isPaused) {
            co_await NextFrame();
            continue;
        }
        Step();
        co_await WaitForUnscaledSeconds(m_change_delay);
        if (IsLastImage()) currentSpriteNum = 1;
    }
}

Routine FlipBook::LoopWithPauses(float stepDelay) {
    CurrentCycleNumber = 0;
    while (Active) {
        if (isPaused) {
            co_await NextFrame();
        } else if (waitDelay) {
            // A pause requested during this wait takes hold only after it, since `isPaused` is
            // read between waits.
            m_effectImage->SetEnabled(NonDisable);
            co_await WaitForUnscaledSeconds(m_Cycle_delay);
            waitDelay = false;
            if (IsLastImage()) currentSpriteNum = 1;
            m_effectImage->SetEnabled(true);
            ++CurrentCycleNumber;
        } else {
            Step();
            co_await WaitForUnscaledSeconds(stepDelay);
            if (IsLastImage()) waitDelay = true;
        }
    }
}

}  // namespace zq
