/*
 * Turns a drawn board into the game's own map data, enters the game scene with it and plays by
 * pointer. Prepare boots once and loads the tables, and then Play replaces the first map and Enter
 * opens the scene. Shots go through Aim and a release, and the Await functions step the game until
 * the managers report the wanted state. Tests read the result through HpAt and Layout.
 */
#include "gameplay/BoardTest.h"

#include <set>

#include <fmt/format.h>

#include "engine/graphics/Camera.h"
#include "game/gameplay/board/HolderPool.h"
#include "game/gameplay/items/BallAdder.h"
#include "game/gameplay/items/FieldItemManager.h"
#include "game/gameplay/items/ItemHolder.h"
#include "game/gameplay/tables/BallDataManager.h"
#include "game/gameplay/tables/MapDataManager.h"
#include "game/player/DataManager.h"

namespace zq::test {

TableData_Map BoardTest::ToMap(const Drawing& drawing) {
    constexpr std::string_view kSpecials = "1234DHTXYCBU";
    constexpr std::string_view kItems = "jxyokcb+*";
    const int lines = static_cast<int>(drawing.rows.size());
    TableData_Map map{.startLine = 12 - (lines - drawing.waiting),
                      .endLine = 11 + drawing.waiting,
                      .blockLifePagoda = std::vector(lines, drawing.hitPoints),
                      .firstBallPos = drawing.column,
                      .ballLife = drawing.balls};
    for (int line = 0; line < lines; ++line) {
        // Lines are numbered from the lowest row up, the drawing from the top down, hence the
        // reversed index. A cell's code is its line times 11 plus its column, so column 5 of the
        // second row from below is 16. A row longer than 11 would run into the line above it.
        for (int code = line * 11; const char cell : drawing.rows[lines - 1 - line]) {
            if (cell == '#') map.blockConstell.push_back(code);
            // The place of the letter in the list is the type itself, so "D" becomes 4. Code and
            // type are pushed together, as the two lists are matched by index. Case matters: "Y"
            // is a bomb and "y" a beam.
            if (const std::size_t type = kSpecials.find(cell); type != std::string_view::npos) {
                map.herockConstell.push_back(code);
                map.blockTypeList.push_back(static_cast<int>(type));
            }
            if (const std::size_t type = kItems.find(cell); type != std::string_view::npos) {
                map.itemConstell.push_back(code);
                map.itemTypeList.push_back(static_cast<int>(type));
            }
            // Characters found in no list leave the cell empty but still take up a column.
            ++code;
        }
    }
    return map;
}

void BoardTest::Prepare() {
    // A game that is already running is kept, so one test can give balls and play several boards
    // in a row.
    if (!game) Boot();
    DataManager::Instance()->Table_Load();
}

void BoardTest::Enter(BlockManager::GameMode mode, int stage, const std::string& scene) {
    // Stage and mode are set before the scene is loaded, because the scene starts by them.
    Player().furtureStage = stage;
    Board().SetNowMode(mode);
    game->LoadScene(scene);
    game->Wait(0.6);
    // The touch area is looked for before a test may press, or the first press could go nowhere.
    Await([&] { return Look().FindControl("TouchArea") != nullptr; }, "the curtain to open");
}

void BoardTest::Play(const TableData_Map& map) {
    Prepare();
    MapDataManager::Instance()->data.at(0) = map;
    Enter(BlockManager::GameMode::STAGE, 0);
}

void BoardTest::PlayClassic(const std::string& scene) {
    Prepare();
    Enter(BlockManager::GameMode::CLASSIC, -2, scene);
}

void BoardTest::OwnBall(Ball::SkillType skill, int damage, int bounces) {
    Prepare();
    // Each call takes the next row of the table, so several owned balls can have different skills
    // within one test. The row is filled in before AddBall, so the ball is given with its final
    // values.
    const int kind = Player().GetInvenBallCount() + 1;
    TableData_Ball& row = BallDataManager::Instance()->data.at(kind);
    row.size = 3;
    row.skillType = static_cast<int>(skill);
    row.damage = damage;
    row.bounceAble = bounces;
    row.shootNum = kind;
    Player().AddBall(kind, 0);
    Player().BallSkinSave(0);
}

void BoardTest::Aim(float degrees) {
    // The drag ends 200 pixels from the launch point at the given angle, whatever point was
    // pressed first. It has to be worked out anew for each shot, since the launch point moves.
    const Vec2 launch = Camera::WorldToScreen(Balls().ShootArrow->WorldPosition());
    // The press must land on the field; the drag may leave it.
    game->Down({360, 640});
    game->Move(drive::Flipped(launch + Rotated({0, 200}, degrees)));
}

void BoardTest::Shoot(float degrees) {
    Aim(degrees);
    game->Up();
    // A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_EQ(Balls().GameState(), TurnState::SHOOT);
}

void BoardTest::AwaitTurnEnd() {
    // Returns at once if no shot is under way, so it belongs after Shoot. The limit is raised to
    // 120 because a stream of many balls takes long to land.
    Await([] { return Balls().GameState() != TurnState::SHOOT; }, "the turn's end", 120);
    game->Wait(0.4);
}

void BoardTest::PlayTurn(float degrees) {
    Shoot(degrees);
    AwaitTurnEnd();
}

void BoardTest::AwaitBallsInFlight(int count) {
    // Waits for the exact number; a count that jumps past it is not noticed.
    Await([count] { return Balls().BallsInFlight() == count; }, "balls to fly");
}

int BoardTest::HpAt(int x, int y) {
    const BlockHolder* holder = Board().BlockAt(x, y);
    return holder ? holder->hp : 0;
}

std::string BoardTest::Layout() {
    // The set sorts the cells as text, which makes the result independent of the order of the
    // holders. Column 10 therefore comes before column 2.
    std::set<std::string> cells;
    const auto add = [&](const MapHolder* holder, const std::string& what) {
        cells.insert(fmt::format("{},{}:{}", holder->mapX, holder->mapY, what));
    };
    // Holders that are not on the board are filtered out, so that they do not show up as cells.
    for (const BlockHolder* block : OnBoard(Board().blockHolders))
        add(block, fmt::format("{}/{}", static_cast<int>(block->kind), block->hp));
    for (const BallAdder* adder : OnBoard(Board().ballAdders)) add(adder, "+");
    for (const ItemHolder* item : OnBoard(FieldItemManager::Instance()->itemHolders))
        add(item, fmt::format("item{}", static_cast<int>(item->kind)));
    return fmt::format("{}", fmt::join(cells, " "));
}

}  // namespace zq::test
