/*
 * Turns a stage or duel map into a board in play. GameStart and GameStart_PVP both empty the grid
 * and hand the map to InitByMapData, which resets the counters before CreateMap walks the cell
 * codes. Each code passes through RecordCell, which notes it in wholeMap and minimap, and goes on
 * to PlaceCell if its line is already on the board; later lines are placed by FeedLine. PlaceCell
 * draws types through the cursors itemOrder and herockOrder, so cells must be placed in the order
 * of the type lists. GameStart1 then colours the blocks, moves them down a row and saves.
 */
#include "game/gameplay/board/BlockManager.h"

#include <algorithm>
#include <map>

#include "base/Log.h"
#include "engine/scene/Dice.h"
#include "engine/ui/widgets/Label.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/gameplay/blocks/BlockColorSetter.h"
#include "game/gameplay/board/DeadLineWarning.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerManager.h"
#include "game/pvp/BoardHooks.h"

namespace zq {
namespace {

constexpr int kWidth = GlobalDefines::g_MapWidth;
constexpr int kUnbreakableCode = 11;
constexpr int kSubstituteHitPoints = 1000;

// A code is an index into the table, so 9 gives BOMB_CROSS. Codes past the end, such as
// kUnbreakableCode (11), and negative ones fall back to TETRA.
MinimapBlockType ConvertToMinimapCode(int specialCode) {
    using enum MinimapBlockType;
    constexpr std::array kTypes{TRI_0, TRI_90, TRI_180, TRI_270,    DOUBLE,  TETRA,
                                TETRA, BOMB_X, BOMB_Y,  BOMB_CROSS, BOMB_BOX};
    return specialCode >= 0 && specialCode < std::ssize(kTypes) ? kTypes[specialCode] : TETRA;
}

}  // namespace

// The routines must stop before the holders go: with no lines left, AllClearCheck accepts an empty
// grid, and a ClearCheck still waiting would take the reset for a win.
void BlockManager::ResetGrid() {
    StopSequences();
    blockMap = {};
    blockHolders.clear();
    ballAdders.clear();
}

void BlockManager::BeginGame() {
    gameCleared = false;
    itemAvaliable = true;
    clearInfoObject->SetActive(false);
}

void BlockManager::GameStart() {
    BeginGame();
    waveInfoObject->SetActive(false);
    BlockColorSetter::CurrentColorIndex = 0;
    ResetGrid();
    // A map with no balls is not built, which leaves the grid empty.
    if (nowMap.ballLife != 0) InitByMapData(nowMap, false, true);

    if (!warning) warning = SceneObject::FindFirst<DeadLineWarning>();
    warning->DisableAll();
}

// The map's lists are read with at(), so a cell or type index out of range throws in the middle of
// building. That is caught here, reported through BoardHooks, and answered with false.
bool BlockManager::GameStart_PVP(TableData_Map map, bool isMapFileCorrect) {
    try {
        ResetGrid();
        InitByMapData(std::move(map), true, isMapFileCorrect);
        return true;
    } catch (const std::exception& error) {
        Log::Error("The duel's map cannot be built: {}", error.what());
        BoardHooks::StartFailed();
        return false;
    }
}

void BlockManager::InitByMapData(TableData_Map map, bool isPvp, bool isMapFileCorrect) {
    StopSequences();
    BeginGame();
    BallManager& balls = *BallManager::Instance();
    balls.SetMultiplyUsed(GameMode::STAGE, false);
    nowMode = isPvp ? GameMode::PVP : GameMode::STAGE;
    nowMap = std::move(map);
    // The index counts from 0 while the label counts from 1. Adding 1LL widens the sum, so that
    // even the largest int cannot overflow.
    stageInfoObject->Child(1)->Get<Label>()->SetText(std::to_string(nowMap.index + 1LL));
    scoreText->SetText(std::to_string(nowMap.index));

    Turn = 0;
    _createdStarCount = 0;
    herockOrder = itemOrder = 0;
    mapWaveIdx = GlobalDefines::g_MapHeight - nowMap.startLine + 1;
    SetLeftLine(nowMap.endLine - GlobalDefines::g_MapHeight);

    CreateMap(isPvp && !isMapFileCorrect && !nowMap.GeneratedByTool);
    if (!nowMap.GeneratedByTool && nowMap.ballLife > BallManager::kBeginnerBalls) {
        // The upper bound of Dice::Range is excluded for integers, so a longer map asks for 1 or 2
        // stars and one with at most 3 lines left asks for 3.
        CreateStarsOnInit(_leftLine <= 3 ? 3 : Dice::Range(1, 3));
    }

    balls.ballCountInField = nowMap.ballLife + PlayerManager::Instance()->GetInvenBallCount();
    // Counts from wholeMap, so it has to follow CreateMap.
    blockCount = allBlockCount = GetBlockCount();
    // Started last, once the blocks are in place and _leftLine is set, because the check reads
    // both. A duel does not use this way of ending.
    if (!isPvp) clearCheckCoroutine = Start(ClearCheck());
}

void BlockManager::CreateMap(bool isSubstitute) {
    // A negative count would turn into a huge size in assign().
    const int lines = std::max(nowMap.LineCount(), 0);
    wholeMap.assign(lines, {});
    minimap.assign(lines, {});

    const int stride = nowMap.GeneratedByTool ? GlobalDefines::g_MapHalfWidth : kWidth;
    for (const auto& [cell, codes] : {std::pair(MapCell::Square, &nowMap.blockConstell),
                                      {MapCell::Item, &nowMap.itemConstell},
                                      {MapCell::Special, &nowMap.herockConstell}}) {
        for (const int code : *codes) {
            const int x = code % stride;
            const int line = code / stride;
            RecordCell(cell, x, line, code, isSubstitute);
            // In an odd width the middle column is its own mirror, and recording it twice would
            // create two holders in one cell.
            if (nowMap.GeneratedByTool && x != kWidth / 2) {
                RecordCell(cell, kWidth - 1 - x, nowMap.reverseBowl ? lines - 1 - line : line, code, isSubstitute);
            }
        }
    }
}

void BlockManager::RecordCell(MapCell cell, int x, int line, int cellCode, bool isSubstitute) {
    // The checked access comes first: a line or column outside the map throws here, before minimap
    // is indexed unchecked.
    wholeMap.at(line).at(x) = cell;
    if (cell == MapCell::Square) minimap[line][x] = MinimapBlockType::TETRA;
    if (cell == MapCell::Special) minimap[line][x] = ConvertToMinimapCode(nowMap.blockTypeList.at(herockOrder));

    // The lines above the board enter later, one each turn.
    const int y = GlobalDefines::g_MapHeight - line - nowMap.startLine;
    if (y >= 0) PlaceCell(cell, x, y, line, cellCode, isSubstitute);
}

void BlockManager::PlaceCell(MapCell cell, int x, int y, int line, int cellCode, bool isSubstitute) {
    // Looked up on demand, so an item cell does not need an entry in blockLifePagoda, and a
    // substitute map does not read that list.
    const auto hitPoints = [&] { return isSubstitute ? kSubstituteHitPoints : nowMap.blockLifePagoda.at(line); };
    switch (cell) {
        case MapCell::Square: return CreateNewBlock(BlockKind::TETRA, x, y, hitPoints(), false, 0, cellCode);
        case MapCell::Item: return CreateItemByCode(nowMap.itemTypeList.at(itemOrder++), x, y);
        case MapCell::Special: return CreateHerockByCode(nowMap.blockTypeList.at(herockOrder++), x, y, hitPoints());
        case MapCell::Empty: return;
    }
}

// Counts the blocks of the whole map, including lines yet to enter, less the unbreakable ones.
// With 20 squares, 5 specials and two codes of 11, it gives -2 + 20 + 5 = 23.
int BlockManager::GetBlockCount() const {
    std::ptrdiff_t count = -std::count(nowMap.blockTypeList.begin(), nowMap.blockTypeList.end(), kUnbreakableCode);
    for (const MapLine& line : wholeMap) {
        count += std::count(line.begin(), line.end(), MapCell::Square) +
                 std::count(line.begin(), line.end(), MapCell::Special);
    }
    return static_cast<int>(count);
}

// Picks distinct rows that already hold something and puts one star in each. The rows are gathered
// first and filled afterwards, so running out of draws leaves the board without any of these
// stars, even if some rows were found.
void BlockManager::CreateStarsOnInit(int count) {
    constexpr int kMostDraws = 49;
    std::map<int, std::vector<int>, std::greater<>> columnsByRow;
    for (const MapHolder* holder : AllHolders()) columnsByRow[holder->mapY].push_back(holder->mapX);
    if (nowMode == GameMode::PVP || columnsByRow.empty()) return;

    std::vector<int> rows;
    for (int draws = 0; std::ssize(rows) < std::min(count, StarsLimitInMap); ++draws) {
        if (draws == kMostDraws) return;
        const auto& [row, columns] =
            *std::next(columnsByRow.begin(), Dice::Range(0, static_cast<int>(columnsByRow.size())));
        // A full row is passed over, which guarantees CreateStar a free column.
        if (std::ssize(columns) < kWidth && std::count(rows.begin(), rows.end(), row) == 0) rows.push_back(row);
    }
    for (const int row : rows) CreateStar(columnsByRow[row], row);
}

// The row needs at least one free column: with none, free is empty and at() throws.
void BlockManager::CreateStar(const std::vector<int>& takenColumns, int row) {
    std::vector<int> free;
    for (int x = 0; x < kWidth; ++x) {
        if (std::count(takenColumns.begin(), takenColumns.end(), x) == 0) free.push_back(x);
    }
    const int x = free.at(Dice::Range(0, static_cast<int>(free.size())));
    FieldItemManager::Instance()->CreateNewHolder(ItemKind::STAR, x, row);
    ++_createdStarCount;
}

// Expects GameStart or GameStart_PVP to have run for a map, since WarningUpdate uses the warning
// that GameStart looks up.
void BlockManager::GameStart1() {
    DataManager& stored = *DataManager::Instance();
    stageInfoObject->SetActive(nowMode == GameMode::STAGE);
    if (nowMode == GameMode::STAGE || nowMode == GameMode::PVP) {
        if (nowMode == GameMode::PVP) BlockColorSetter::CurrentColorIndex = 0;
        // Colours every block here because WaveBlocks skips its own colouring while Turn is 0.
        BlockColorSetter::SetColor(blockHolders);
        WaveBlocks(1);
        nowMode == GameMode::PVP ? BoardHooks::BoardBuilt(minimap, nowMap) : WarningUpdate();
    } else if (nowMode == GameMode::CLASSIC && stored.classicLoadTry && !stored.classicLoadSuccess) {
        // CreateWave adds 1 to Turn before making its row, so a new classic game opens on turn
        // startStage + 1.
        Turn = startStage;
        CreateWave(2);
    } else if (nowMode == GameMode::CLASSIC) {
        LoadUserdata(stored.classicUserData);
        BlockColorSetter::SetColor(blockHolders);
    }
    stored.Save_userdata(nowMode);
}

}  // namespace zq
