#pragma once

#include "engine/scene/Behaviour.h"

namespace zq {

class Widget;

/// Repeats a strip of scenery, once at its start, to fill a screen that is taller than the reference.
class Dupler : public Behaviour {
public:
    /// ScreenWidget, Sample.
    static void Describe(Schema<Dupler>& schema);

protected:
    /// One copy for each started `span` of extra height, each `step` further and one depth behind the one before.
    void Fill(float span, float step, int firstDepth);

private:
    Ref<Widget> ScreenWidget;
    Ref<Widget> Sample;
};

class HighDupler : public Dupler {
public:
    static void Describe(Schema<HighDupler>& schema);

private:
    void OnStart() override { Fill(400, 200, 12); }
};

class LowDupler : public Dupler {
public:
    static void Describe(Schema<LowDupler>& schema);

private:
    void OnStart() override { Fill(180, -90, 1); }
};

}  // namespace zq
