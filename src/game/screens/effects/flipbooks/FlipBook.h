#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// Steps a sprite through the numbered images of its atlas, "name1", "name2" and so on, in real time.
/// Played once, each image stays for one step; in a loop, for two. The subclasses decide when it starts.
class FlipBook : public Behaviour {
public:
    static void Describe(Schema<FlipBook>& schema);

    /// On a running effect this starts a further sequence beside the first.
    void EffectStart() { StartSequence(StepDelay()); }
    void Finish();
    /// Only loops pause.
    void Pause() { isPaused = isPaused || Active; }
    void Restart() { isPaused = isPaused && !Active; }

    int SpriteCount() const { return spriteCount; }
    bool Inited() const { return Active; }
    bool IsLastImage() const { return spriteCount < currentSpriteNum; }
    bool IsFirstImage() const { return currentSpriteNum == 0; }

    bool AutoStart = false;
    bool Loop = false;
    /// The loop makes no pause between its cycles.
    bool NoDelay = false;
    /// The sprite stays visible during that pause, and at the end.
    bool NonDisable = false;
    int CurrentCycleNumber = 0;

protected:
    /// `pausingLoopDelay` is the length of a step of the loop that pauses.
    void StartSequence(float pausingLoopDelay);
    virtual float StepDelay() const { return m_change_delay; }
    virtual bool StaysVisibleAtEnd() const { return NonDisable; }

    float m_change_delay = 0.1F;

private:
    void Init();
    void SetSpriteCount(const std::string& name);
    std::string CurrentName() const { return spriteName + std::to_string(currentSpriteNum); }
    void Step();
    Routine PlayOnce();
    Routine LoopWithoutPause();
    Routine LoopWithPauses(float stepDelay);

    float m_Cycle_delay = 1.5F;
    Ref<Sprite> m_effectImage;
    /// Where the images are counted; by default the sprite's own atlas.
    std::string m_atlas;
    int spriteCount = 0;
    std::string spriteName;
    int currentSpriteNum = 1;
    bool Active = false;
    bool isPaused = false;
    bool waitDelay = false;
};

}  // namespace zq
