/*
 * Lets a test run the game's service routines to their end: SignIn passes its routine to Finish,
 * which starts it on the app and waits on its handle.
 */
#pragma once

#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/platform/PlatformManager.h"
#include "harness/GameTest.h"

namespace zq::test {

/// The game's services without a scene.
class PlatformTest : public GameTest {
protected:
    void StartServices() {
        // A test that has already booted keeps its game, so it can prepare the device before the
        // services start.
        if (!game) Boot();
        G::Init();
        game->Step();
    }

    void Finish(Routine routine, double limitSeconds = 1) {
        const RoutineHandle running = G::App().Start(std::move(routine));
        Await([&] { return !running.IsRunning(); }, "the routine to end", limitSeconds);
    }

    AuthResult SignIn(ServiceType type, double limitSeconds = 1) {
        const auto result = std::make_shared<AuthResult>();
        Finish(G::Platform().ProcessAuth(type, result), limitSeconds);
        return *result;
    }
};

}  // namespace zq::test
