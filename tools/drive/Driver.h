#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "base/DateTime.h"
#include "device/Phone.h"
#include "drive/View.h"
#include "engine/scene/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"

namespace zq::drive {

struct Options {
    std::filesystem::path dataFolder;
    /// "HOST:PORT". Without one the network is unreachable.
    std::string server;
    std::optional<std::uint64_t> seed;
    std::optional<DateTime> now;
    std::string locale = "en_US";
    std::string edition;
    device::Platform platform = device::Platform::Android;
    bool isTestBuild = false;
};

/// Runs the real game without a window, on a virtual clock, as fast as its peers allow. Time passes only inside calls.
/// Points are those of a screenshot, from the top left. What cannot be done throws.
class Driver {
public:
    /// The game is not launched yet, so the device and the preferences can still be prepared.
    explicit Driver(const Options& options);

    void Launch();
    void LoadScene(std::string_view name);
    /// Opens a popup that no button reaches, above all others.
    Ref<SceneObject> Open(std::string_view templatePath);

    void Step();
    void Wait(double seconds);
    /// False when the condition has not come true within that much game time.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double limitSeconds = 20);

    void Tap(Vec2 point);
    /// See `View::FindControl`.
    void Tap(std::string_view target);
    void Down(Vec2 point);
    void Move(Vec2 point);
    void Up();
    void Back();
    void Type(std::string text);

    void Background();
    void Foreground();
    void SetNetwork(bool on);

    View Look() const { return View::OfScreen(); }
    void Shot(const std::filesystem::path& file) const;

private:
    void Send(InputEvent event);
    void KeepPaceWithPeers();

    Game m_game;
    bool m_hasServer;
    std::chrono::steady_clock::time_point m_stepStart;
    unsigned m_arrivalsAtStepStart = 0;
};

}  // namespace zq::drive
