#pragma once

#include "drive/Driver.h"
#include "game/player/DataManager.h"
#include "support/TemporaryFolder.h"

namespace zq::fuzz {

/// The game, offline and with its tables, for the targets that need it. It boots once and serves every input.
struct Stage {
    Stage() { DataManager::Instance()->Table_Load(); }

    /// Leaves nothing of the last input on the screen.
    void Clear() { game.LoadScene("PvpPanelScene"); }

    test::TemporaryFolder folder;
    drive::Driver game{{.dataFolder = folder.Path(), .seed = 1}};
};

/// Runs a reader that may refuse its input with a `Refusal`, and answers whether it took it.
template <class Refusal, class Reader>
bool Refusable(const Reader& read) try {
    read();
    return true;
} catch (const Refusal&) {
    return false;
}

}  // namespace zq::fuzz
