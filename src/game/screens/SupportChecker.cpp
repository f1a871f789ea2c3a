/*
 * Prepares the game scene on creation, then waits frame by frame until its three supports are
 * initialised before it starts the game. A duel is left out of that start: Start_PVP_Game is
 * called from outside, and finds its map first. When no start is pending, the same frame check
 * follows the map index and changes the background with it.
 */
#include "game/screens/SupportChecker.h"

#include "base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Dice.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"
#include "game/frame/STM.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/board/BlockSupport.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/net/reports/TrackingDataReport.h"
#include "game/player/DataManager.h"
#include "game/player/HackBlocker.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/BoardHooks.h"
#include "game/screens/scenery/BGCollecter.h"

namespace zq {
namespace {

using GameMode = BlockManager::GameMode;

void CountGame(const StoredCounter& counter, std::string_view reportOfAReturn) {
    // A count of 1 reports nothing, while 2 or more adds 1 to the report.
    if (counter.Increment() > 1) TrackingDataReport::Report().LogAdd(reportOfAReturn, 1);
}

}  // namespace

ZQ_BEHAVIOUR(SupportChecker);

void SupportChecker::Describe(Schema<SupportChecker>& schema) {
    schema.Field(ZQ_MEMBER(support_1));
    schema.Field(ZQ_MEMBER(support_2));
    schema.Field(ZQ_MEMBER(support_3));
    schema.Field(ZQ_MEMBER(NoAdsObject));
    schema.Field(ZQ_MEMBER(popupParent));
    schema.Field(ZQ_MEMBER(BackgroundCollecter));
    schema.Field(ZQ_MEMBER(MainCamera));
    schema.Field(ZQ_MEMBER(AdderTweenMarkObject));
}

void SupportChecker::OnCreate() {
    BlockManager& board = *BlockManager::Instance();
    SetCamSizeByScreenRatio();
    board.AdderTweenMarkObject = AdderTweenMarkObject;
    STM::I().PopupEyecatch(popupParent, false)->SetLayer("UI");
    DataManager::Instance()->Table_Load();
    BoardHooks::GameSceneCreated(Object());
    NoAdsObject->SetActive(PlayerManager::Instance()->NoAds());
}

void SupportChecker::SetCamSizeByScreenRatio() {
    // The ratio is cut to a whole number: 2340 by 1080 gives 2 and a size of 5.75, while 1920 by
    // 1080 gives 1 and a size of 5.
    const int ratio = Screen::Height() / Screen::Width();
    Log::Info("Screen Ratio : {}", ratio);
    MainCamera->SetOrthographicSize(ratio >= 2 ? 5.75F : 5);
}

void SupportChecker::OnFrame() {
    const BlockManager& board = *BlockManager::Instance();
    if (!gameStarted && support_1->inited && support_2->inited && support_3->inited) {
        // In a duel `gameStarted` stays false, so with the supports ready this branch is taken
        // every frame without effect.
        if (board.NowMode() != GameMode::PVP) StartGame();
    } else if (std::exchange(lastStage, board.nowMap.index) != board.nowMap.index) {
        // The condition has already stored the new index, so each change of map chooses a
        // background once.
        BackgroundCollecter->RandomBackground();
    }
}

void SupportChecker::StartGame() {
    gameStarted = true;
    BlockManager& board = *BlockManager::Instance();
    FieldItemManager::Instance()->GameStart();
    board.GameStart();
    BallManager::Instance()->GameStart();
    BallManager::Instance()->ShootTypeRecover();

    // Recorded here so that the next frame does not take the map just started for a change.
    lastStage = board.nowMap.index;
    if (board.NowMode() == GameMode::STAGE) CountGame(TrackingDataReport::StagePlayCount, "2회이상_스테이지_모드_진입");
    if (board.NowMode() == GameMode::CLASSIC) CountGame(TrackingDataReport::ClassicPlayCount, "2회이상_무한_모드_진입");
}

void SupportChecker::Start_PVP_Game() {
    constexpr int kCheckedFiles = 10;
    BallManager::Instance()->ShootTypeRecover();
    FieldItemManager::Instance()->GameStart();

    const std::vector<TableData_Map>& maps = MapDataManager::Instance()->pvpDataMaps;
    const TableData_Map* map = BoardHooks::AgreedMap();
    // An empty list must not be indexed, so it leaves the map null and the start is reported as
    // failed below.
    if (BoardHooks::IsAgainstAi()) map = maps.empty() ? nullptr : &maps[Dice::Range(0, static_cast<int>(maps.size()))];
    if (!map) return BoardHooks::StartFailed();

    // The remainder picks the file to check, so map 37 checks number 7. The result does not end
    // the start here but goes to the board with the map.
    const bool isFileCorrect = HackBlocker::CheckMapFileHash(map->index % kCheckedFiles);
    // The balls start and the duel is counted only after the board has accepted the map.
    if (!BlockManager::Instance()->GameStart_PVP(*map, isFileCorrect)) return;
    BallManager::Instance()->GameStart_PVP();
    CountGame(TrackingDataReport::PvpPlayCount, "2회이상_대전_모드_진입");
}

}  // namespace zq
