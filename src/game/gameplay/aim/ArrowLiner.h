#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Sprite;

/// One dot of an aim line. It is unseen above a height of the world, where the field ends.
class ArrowChild final : public Behaviour {
public:
    static void Describe(Schema<ArrowChild>& schema);

    Ref<Sprite> ownSprite;

private:
    void OnLateFrame() override;

    float limit_y = 1;
};

/// A line of dots that march along its object's y axis.
class ObjectParade final : public Behaviour {
public:
    static void Describe(Schema<ObjectParade>& schema);

    /// Lays the dots out for that length, less `gap` dots at its end. New dots start `offset` further along.
    void Init(float length, int gap, float offset);
    /// Orange, at half the speed.
    void AnchorLine(bool isAnchored);

private:
    void OnFrame() override;

    Ref<ArrowChild> Sample;
    /// From the start of the line onwards.
    std::vector<Ref<ArrowChild>> pool;
    float arrowSpeed = 2;
    float goal = 0;
    int dotGap = 0;
    bool anchored = false;
};

/// Shows where the shot will go: a line to the first bounce, a ghost ball there, and a short line onwards.
/// Its object turns with the aim, and its units are those of the world.
class ArrowLiner final : public Behaviour {
public:
    static void Describe(Schema<ArrowLiner>& schema);

    /// `direction` points against the shot.
    void MakeLine(Vec2 direction);
    /// Gives the ghost ball the plain ball's picture.
    void ResetDemoImage();
    void AnchorLine();

private:
    void PlaceCap(float distance);

    Ref<Sprite> CapSample;
    Ref<Sprite> cap;
    Ref<ObjectParade> mainLine;
    Ref<ObjectParade> subLine;
    int dotGap = 2;
    float subLineLength = 2.16F;
    bool subLineInited = false;
};

}  // namespace zq
