#pragma once

#include "game/frame/main/SceneMain.h"
#include "game/net/Net_ST.h"
#include "game/player/PlayerManager.h"
#include "game/player/StoredForms.h"
#include "harness/GameTest.h"

namespace zq::test {

class MainSceneTest : public GameTest {
protected:
    static Ref<SceneMain> Scene() { return SceneObject::FindFirst<SceneMain>(); }
    static PlayerManager& Player() { return *PlayerManager::Instance(); }

    /// Through the title, until the player is loaded and the curtain has gone.
    void Enter() {
        Launch();
        AwaitScene("MainScene");
        Tap("MainBGUI.EnterToMain");
        AwaitReady();
    }

    /// Through the title to the main scene's entrance, past the terms that a player is asked for at first.
    void LaunchAndAcceptTheTerms() {
        Launch();
        AwaitPopup("ScriptPopupPolicy");
        Tap("Terms/Consent");
        game->Step();
        Tap("Privacy/Consent");
        Tap("ScriptPopupPolicy.Click_Apply");
        AwaitScene("MainScene");
    }

    void AwaitReady() {
        const auto isReady = [] { return Scene() && Scene()->m_UI_SATATE == SceneMain::UI_STATE::READY_TOUCH; };
        Await([&] { return isReady() && Player().isAccountLoaded; }, "the end of the start-up");
        game->Wait(0.5);
    }

    void Choose(std::string_view command) {
        Tap("MenuDrawer.Open");
        game->Wait(0.3);
        Tap(command);
    }

    /// The device's copy of the progress, with that many stages cleared.
    static void StoreProgress(int cleared) {
        UserData_ClearInfo progress;
        for (int stage = 0; stage < cleared; ++stage) progress.clearStar.push_back(3 - stage % 3);
        Net_ST::I().SAVETEXT("PRIVATE_VALUE_stage_state", ToJson(progress));
    }
};

}  // namespace zq::test
