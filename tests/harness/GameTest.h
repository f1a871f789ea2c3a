#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "base/LogCapture.h"
#include "drive/Driver.h"
#include "support/TemporaryFolder.h"

namespace zq::test {

/// The real game on a data folder of its own. The game's singletons live as long as the process, so a process boots
/// once: CTest gives each test one, and `EarlierRun` makes more.
///
/// An error that is logged and not taken from `errors` fails the test.
class GameTest : public testing::Test {
protected:
    GameTest();
    void TearDown() override;

    /// Engine and device with `options`, and no scene yet.
    drive::Driver& Boot();
    /// Boots if need be, and loads the first scene.
    void Launch();
    /// Plays `run` in a process of its own on the same data folder, and waits for it to quit. Call it before booting.
    void EarlierRun(const std::function<void()>& run) { StartRun(run)(); }
    /// The same without the wait, which is left to the function that it answers.
    [[nodiscard]] std::function<void()> StartRun(const std::function<void()>& run);

    // These wait, and end the test by an exception that describes the screen if they wait in vain.
    void Await(const std::function<bool()>& condition, std::string_view what, double limitSeconds = 20);
    void AwaitScene(std::string_view scene);
    /// Until the popup is the topmost and has finished opening.
    void AwaitPopup(std::string_view type);
    void AwaitNoPopup(std::string_view type);
    /// Waits until the control can be reached, and taps it.
    void Tap(std::string_view target);

    drive::View Look() const { return game->Look(); }
    /// The text of the topmost label whose path ends so.
    std::string TextOf(std::string_view pathEnd) const;
    void ExpectEveryLabelFits() const;
    /// Every control of the topmost popup of that type that answers a tap must be reached by a tap at its centre, and
    /// lie clear of `cover` (screen units, y up) when one is given.
    void ExpectEveryControlReachable(std::string_view popup, std::optional<Rect> cover = {}) const;

    TemporaryFolder folder;
    /// Seed 1, a Monday noon in UTC, offline.
    drive::Options options;
    LogCapture errors;
    std::optional<drive::Driver> game;

private:
    [[noreturn]] void Fail(std::string_view what) const;
};

}  // namespace zq::test
