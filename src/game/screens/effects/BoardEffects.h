#pragma once

#include "engine/graphics/Atlas.h"
#include "engine/scene/Behaviour.h"

// What the board shows when something happens on it. Each effect removes itself, and none changes the game.

namespace zq {

class ClickSound;
class Sprite;

/// A beam that fades while its core flickers.
class BeamEffect : public Behaviour {
public:
    static void Describe(Schema<BeamEffect>& schema);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Sprite> ownSprite;
    Ref<Sprite> childBeam;
    bool glitter = false;
};

/// The same for a box.
class BeamoxEffect final : public BeamEffect {
public:
    static void Describe(Schema<BeamoxEffect>& schema);
};

/// A flip-book, on unscaled time.
class BombExplosionEffect final : public Behaviour {
public:
    static void Describe(Schema<BombExplosionEffect>& schema);

private:
    void OnEnable() override { Start(Run()); }
    Routine Run();

    std::vector<SpriteImage> EffectSprites;
    Ref<Sprite> EffectRenderer;
};

/// A message that rises for half a second.
class AdderEffect final : public Behaviour {
    void OnFrame() override;

    float Timer = 0.5F;
};

/// A row of five stars, one after the other, with a bell.
class AllClearEffect final : public Behaviour {
public:
    static void Describe(Schema<AllClearEffect>& schema);

private:
    void OnFrame() override;

    Ref<ClickSound> bell;
    bool bellPlayed = false;
    float timer = 5;
    int starCount = 5;
};

/// A star that rises and shrinks, after drifting and growing for `delayTime`.
class StarEffect final : public Behaviour {
public:
    float delayTime = 0;
    Vec3 delayMove{0};

private:
    void OnCreate() override;
    void OnFrame() override;
    void Drift(float seconds);
    void Fly(float seconds);

    float Timer = 1;
    Vec3 target{0};
    Vec2 m_speed{0};
};

/// What is left of a broken block.
class boomDestroy final : public Behaviour {
public:
    static void Describe(Schema<boomDestroy>& schema);
    void Init(int /*score*/) {}

private:
    void OnFrame() override;

    float timer = 0;
    float deadLine = 10;
};

}  // namespace zq
