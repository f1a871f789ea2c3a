#pragma once

#include <cstdint>

#include "base/ProcessWide.h"

namespace zq {

/// The two clocks of the frame loop, in seconds since launch. Scaled time is the game's and can be slowed or stopped;
/// unscaled time runs on.
class Time : public ProcessWide<Time> {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr double kStep = 1.0 / kStepsPerSecond;

    static double Scaled() { return Current().m_scaled; }
    static double Unscaled() { return Current().m_unscaled; }
    /// What this frame added to each clock.
    static float Delta() { return Current().m_delta; }
    static float UnscaledDelta() { return static_cast<float>(kStep); }
    static std::int64_t Frame() { return Current().m_frame; }

    static float Scale() { return Current().m_scale; }
    /// Takes effect from the next frame.
    static void SetScale(float scale) { Current().m_scale = scale > 0 ? scale : 0; }

    /// Lets time pass without a frame, as unscaled time does while the application is in the background.
    static void Skip(double unscaledSeconds, double scaledSeconds = 0);

    void BeginFrame();

private:
    double m_scaled = 0;
    double m_unscaled = 0;
    float m_delta = 0;
    float m_scale = 1;
    std::int64_t m_frame = 0;
};

}  // namespace zq
