/*
 * Runs the scoring, the continues and the item prices of a game, and copies part of that state to
 * and from a `UserData` snapshot. Points grow with `stackScore`, from which the undo also works
 * out what the turn has earned. The board's present mode selects the score and the continues that
 * are meant, so the board must exist and be in the right mode before these are used.
 */
#include "game/player/PlayerManager.h"

#include <fmt/core.h>

#include "base/Numbers.h"
#include "game/gameplay/UserData.h"
#include "game/gameplay/board/BlockManager.h"
#include "game/net/reports/TrackingDataReport.h"

namespace zq {
namespace {

using GameMode = BlockManager::GameMode;

// Indexed like `usedItem`, so the order must stay halve, double, undo, break all.
constexpr std::array<std::string_view, PlayerState::kPaidItemKinds> kItemWords{"블록내구도절반스킬", "볼2배스킬",
                                                                               "다시던지기스킬", "블록다부수기스킬"};

GameMode Mode() {
    return BlockManager::Instance()->NowMode();
}

bool IsPaidItem(int index) {
    return index >= 0 && index < PlayerState::kPaidItemKinds;
}

}  // namespace

void PlayerManager::GameStart() {
    usedItem = {};
    stackScore = 1;
}

int& PlayerManager::Score() {
    // Modes other than classic share `stageScore`, duels included.
    return Mode() == GameMode::CLASSIC ? classicScore : stageScore;
}

int PlayerManager::ScoreAdd() {
    // The multiplier is used first and raised afterwards, so the blocks of a turn give 1, 2, 3
    // times the base.
    const int points = stackScore++ * GlobalDefines::g_ScoreBase;
    Score() = SaturatingAdd(Score(), points);
    return points;
}

void PlayerManager::Score_Undo() {
    // Three blocks leave `stackScore` at 4 and have earned 1 + 2 + 3 = 6 times the base, which is
    // 4 * 3 / 2. Before the first block the product is 0, so nothing is taken back, and a second
    // undo in a row changes nothing either.
    Score() = SaturatingAdd(Score(), -GlobalDefines::g_ScoreBase * stackScore * (stackScore - 1) / 2);
    stackScore = 1;
}

void PlayerManager::GameOver() {
    if (Mode() == GameMode::CLASSIC) {
        ContinueChance_Classic = kClassicContinues;
        classicScore = 0;
    } else if (Mode() == GameMode::STAGE) {
        ContinueChance_Stage = kStageContinues;
        stageScore = 0;
    }
    bestBreak = false;
}

std::string_view PlayerManager::ModeWord() {
    switch (Mode()) {
        case GameMode::STAGE: return "스테이지모드";
        case GameMode::CLASSIC: return "무한모드";
        case GameMode::PVP: return "대전모드";
        default: return {};
    }
}

int PlayerManager::GetItemPrice(int kind) const {
    // `kind` counts from 1 and `usedItem` from 0. After two uses an item costs three times the
    // base price; a kind outside 1 to 4 costs the base price.
    const int earlierUses = IsPaidItem(kind - 1) ? usedItem.at(kind - 1) : 0;
    return GlobalDefines::g_GameItemPrice * (earlierUses + 1);
}

void PlayerManager::UseItem(int index) {
    // Counted for any index, even one outside 0 to 3, which is then logged with an empty item
    // word.
    itemUseAchieve = SaturatingAdd(itemUseAchieve, 1);
    std::string_view itemWord;
    if (IsPaidItem(index)) {
        ++usedItem.at(index);
        itemWord = kItemWords.at(index);
    }
    TrackingDataReport::Report().LogAdd(fmt::format("{}_{}", ModeWord(), itemWord), 1);
}

void PlayerManager::SaveUserdata(UserData& data) const {
    data.itemUseCount.assign(kPaidItemKinds, 0);
    data.ClassicScore = classicScore;
    // In a mode other than these two, `useReattackChance` keeps what the caller's snapshot already
    // held.
    if (Mode() == GameMode::CLASSIC) data.useReattackChance = ContinueChance_Classic;
    if (Mode() == GameMode::STAGE) data.useReattackChance = ContinueChance_Stage;
    data.itemUseAchieve = itemUseAchieve;
    data.bestBreak = bestBreak;
}

void PlayerManager::LoadUserdata(const UserData& data) {
    itemUseAchieve = data.itemUseAchieve;
    if (Mode() == GameMode::STAGE) ContinueChance_Stage = data.useReattackChance;
    // A stage's snapshot holds a classic score too, but one that may be long out of date.
    if (Mode() != GameMode::CLASSIC) return;
    ContinueChance_Classic = data.useReattackChance;
    classicScore = data.ClassicScore;
    bestBreak = data.bestBreak;
}

}  // namespace zq
