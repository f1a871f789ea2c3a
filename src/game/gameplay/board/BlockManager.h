#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/frame/Singleton.h"
#include "game/gameplay/GlobalDefines.h"
#include "game/gameplay/board/BoardObjects.h"
#include "game/gameplay/tables/TableData_Map.h"
#include "game/pvp/MinimapBlockType.h"

namespace zq {

class DeadLineWarning;
class MapHolder;
struct UserData;

/// The board and its turns: the grid, the map that feeds it, and whatever acts on many blocks at once.
/// It outlives the game scene; `BlockSupport` lends it the objects of each.
class BlockManager final : public Singleton<BlockManager>, public BoardObjects {
public:
    enum class GameMode { NONE, STAGE, CLASSIC, PVP, END };

    static constexpr int StarsLimitInMap = 3;

    GameMode NowMode() const { return nowMode; }
    /// `END` is ignored.
    void SetNowMode(GameMode mode);
    /// The lines of the map that have yet to enter.
    int leftLine() const { return _leftLine; }
    void SetLeftLine(int lines);

    // ---- The grid (BlockManager.cpp).

    /// Null unless a block stands in that cell.
    BlockHolder* BlockAt(int x, int y) const;
    void Occupy(MapHolder& holder);
    void BlockMapRemove(const MapHolder& holder);
    int GetAdderCount() const;

    // A cell outside the board, or an unknown code, makes nothing.
    /// `doubled` doubles `hitPoints`; a sub value of 1 only marks a square as doubled.
    void CreateNewBlock(BlockKind kind, int x, int y, int hitPoints, bool doubled = false, int subValue = 0,
                        int cellCode = 0);
    void CreateNewAdder(int x, int y);
    void CreateItemByCode(int code, int x, int y);
    void CreateHerockByCode(int code, int x, int y, int hitPoints);

    /// Empties the board for a new game.
    void GameOver();
    void MapObjectClear();

    // ---- Starting a game (BlockManager_Build.cpp).

    void GameStart();
    /// A map that cannot be built cancels the duel, and the answer is false.
    bool GameStart_PVP(TableData_Map map, bool isMapFileCorrect);
    /// A duel map whose file has been changed gets 1000 hit points in every block.
    void InitByMapData(TableData_Map map, bool isPvp, bool isMapFileCorrect);
    /// The second step of a start, once the stored snapshot has been read.
    void GameStart1();

    // ---- The turn (BlockManager_Turn.cpp).

    void NextTurn();
    /// One classic row with that many blocks.
    void CreateWave(int blocks);
    void WaveBlocks(int rows);
    /// A block has stepped onto the end line. However many do, the game ends once for each move of the board.
    void ReachEndLine();

    /// Whether at least that many blocks stand on the row above the end line.
    bool DangerousCheck(int blocks) const;
    std::vector<BlockHolder*> GetBlocksAtLine(int row) const;
    void WarningUpdate();

    // ---- The end of a stage (BlockManager_Clear.cpp).

    bool AllClearCheck() const;
    void StopClearCheckCoroutine() { clearCheckCoroutine.Stop(); }
    /// Drops whatever the last game still had under way: its clear, the wait for its result, a turn ended by an item.
    void StopSequences();

    // ---- What hits many blocks (BlockManager_Items.cpp).

    /// The continue: clears that many rows at the top and moves the rest up into them.
    void BreakRollUp(int rows);
    void BreakHorizonLine(int firstRow, int lastRow);
    /// With a ratio of 1 breaks every block and ends the turn; with less takes that share of their hit points.
    void BreakBlockAll(float ratio);
    bool AllBlockHpCheckAs1() const;
    void RescueOneTime();
    /// The hit of a beam item.
    void EraseLine(ItemKind beam, int x, int y, int power);
    /// The blast of a bomb.
    void DestroyLine(BlockKind bomb, int x, int y);
    void MakeNewBoom(const BlockHolder& holder, int score);
    void Explosion(const BlockHolder& holder);

    // ---- The snapshot (BlockManager_Snapshot.cpp).

    void SaveUserdata(UserData& snapshot);
    /// Onto an empty board.
    void LoadUserdata(const UserData& snapshot);
    /// Back to the board with which this turn began.
    void UndoAction();
    void SaveBlockCount() { tempBlockCount = blockCount; }

    TableData_Map nowMap;
    int Turn = 0;
    // The breakable blocks of a map: all of them, and those that are left.
    int allBlockCount = 0;
    int blockCount = 0;
    /// False once the stage is cleared.
    bool itemAvaliable = false;
    bool gameCleared = false;

    std::vector<Ref<BlockHolder>> blockHolders;
    std::vector<Ref<BallAdder>> ballAdders;
    /// Every adder turns with it.
    Ref<SceneObject> AdderTweenMarkObject;
    Ref<DeadLineWarning> warning;
    /// Where the colour cycle stood when the whole board was last coloured.
    int SavedColorIndex = 0;

private:
    enum class MapCell { Empty, Square, Item, Special };
    using MapLine = std::array<MapCell, GlobalDefines::g_MapWidth>;
    using Columns = std::array<bool, GlobalDefines::g_MapWidth>;

    struct Area {
        static Area Row(int y);
        static Area Column(int x);
        static Area Box(int x, int y);

        int left, top, right, bottom;
    };

    void ResetGrid();
    void BeginGame();
    void CreateMap(bool isSubstitute);
    void RecordCell(MapCell cell, int x, int line, int cellCode, bool isSubstitute);
    void PlaceCell(MapCell cell, int x, int y, int line, int cellCode, bool isSubstitute);
    int GetBlockCount() const;
    void CreateStarsOnInit(int count);
    void CreateStar(const std::vector<int>& takenColumns, int row);

    void FeedLine();
    void CreateWave_Block(int blocks, Columns& taken);
    void CreateWave_Adder(Columns& taken);
    void CreateWave_Item(Columns& taken);
    void CreateStarAtLastLine();
    void BestBreakCheck();
    std::vector<MapHolder*> AllHolders() const;

    Routine ClearCheck();
    void StageClear();
    void ActiveClearInfoObject(std::function<void()> onFinished);
    Routine OpenResultLater(bool opensLeague);

    Routine EndTurnAfterItem();
    /// Each breakable block of the area loses `power` hit points, or all of them when there is none.
    void HitArea(Area area, std::optional<int> power);
    void ShowBeam(const Ref<SceneObject>& sample, std::string name, bool isColumn, int line);
    void ShowBox(const Ref<SceneObject>& sample, std::string name, int x, int y);

    int StoredTurn() const;
    bool IsFirstTurn() const;

    GameMode nowMode = GameMode::NONE;
    std::array<std::array<Ref<MapHolder>, GlobalDefines::g_EndLine + 1>, GlobalDefines::g_MapWidth> blockMap;
    std::vector<MapLine> wholeMap;
    Minimap minimap;
    int _leftLine = 0;
    /// The next line of the map to enter, and the next entries of its two type lists.
    int mapWaveIdx = 0;
    int herockOrder = 0;
    int itemOrder = 0;
    int _createdStarCount = 0;
    /// The columns of what stood on row 0 before the last move.
    std::vector<int> lastLineHolders;
    int tempBlockCount = 0;
    bool m_hasReachedEndLine = false;

    RoutineHandle clearCheckCoroutine;
    RoutineHandle m_resultWait;
    RoutineHandle m_itemTurn;
};

}  // namespace zq
