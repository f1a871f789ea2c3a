/*
 * Builds map records from list entries. `Build` composes each entry's layout, refuses repeats,
 * fills in the numbers, applies the rules for stages or duels, and lets the record encode its
 * cells and be checked against the layout. Drawings must be added before a list that names them is
 * built.
 */
#include "pack/stages/MapBuilder.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/Numbers.h"
#include "pack/stages/Variation.h"

namespace zq::pack {
namespace {

constexpr int kDuelBalls = 100;
constexpr std::array<std::string_view, 7> kKeys{"draw", "then", "seed", "build", "balls", "hp", "from"};

/// A map hangs from the top of the board. One too tall for that leaves four shots before its first line arrives, or
/// three if that is what it takes to show more of a large first drawing.
int StartLine(int lines, int firstDrawingLines) {
    constexpr int kRows = MapRecord::kBoardHeight + 1;
    return std::max(kRows - lines, std::clamp(kRows - firstDrawingLines, 3, 4));
}

/// Evenly from the first line's hit points to the last line's.
std::vector<int> HitPoints(const Value& range, int lines) {
    if (range.Items().size() != 2) throw ContentError(range, "hp is [first line, last line]");
    const int first = range.Items()[0].Int();
    const int last = range.Items()[1].Int();
    const int steps = std::max(lines - 1, 1);
    std::vector<int> points(lines);
    for (int line = 0; line < lines; ++line) {
        // Adding half of `steps` rounds to the nearest for positive numbers: 10 to 20 over 4 lines
        // gives 10, 13, 17, 20. A single line gets the first number, as `steps` is at least 1.
        points[line] = (first * (steps - line) + last * line + steps / 2) / steps;
    }
    return points;
}

void StageRules(const Value& entry, MapRecord& map) {
    map.ballLife = entry["balls"].Int();
    if (const Value* build = entry.Find("build")) {
        map.GeneratedByTool = true;
        map.reverseBowl = build->Text() == "turn";
        if (!map.reverseBowl && build->Text() != "mirror") throw ContentError(*build, "build is mirror or turn");
    }
}

void DuelRules(const Value& entry, MapRecord& map) {
    for (const char* key : {"balls", "build"}) {
        if (const Value* value = entry.Find(key)) throw ContentError(*value, "not for a duel map");
    }
    map.ballLife = kDuelBalls;
    // Replaces the start line that `Build` chose, so that the last line is on the board's top row.
    // It counts lines by their hit points, which must be set by then. A map taller than the board
    // gets a start below 1, which `CheckMap` refuses.
    map.startLine = MapRecord::kBoardHeight + 1 - static_cast<int>(map.blockLifePagoda.size());
}

void RefuseUnknownKeys(const Value& entry) {
    for (const auto& [key, value] : entry.Entries()) {
        if (std::ranges::find(kKeys, key) == kKeys.end()) throw ContentError(Value(key, value.Where()), "unknown key");
    }
}

}  // namespace

void MapBuilder::AddDrawings(const Value& drawings) {
    for (const auto& [name, drawing] : drawings.Entries()) {
        if (!m_drawings.emplace(name, Layout::FromDrawing(drawing)).second) {
            throw ContentError(Value(name, drawing.Where()), "another drawing has this name");
        }
    }
}

std::vector<MapRecord> MapBuilder::BuildStages(const Value& list) const {
    return Build(list, StageRules);
}

std::vector<MapRecord> MapBuilder::BuildDuels(const Value& list) const {
    return Build(list, DuelRules);
}

std::vector<MapRecord> MapBuilder::Build(const Value& list, Rules rules) const {
    std::vector<MapRecord> maps;
    std::set<Layout> seen;
    for (const Value& entry : list.Items()) {
        RefuseUnknownKeys(entry);
        const Layout layout = Compose(entry);
        // The mirrored layout is looked up before this one is inserted, or a symmetric map would
        // clash with itself. `seen` covers one list only, so a stage and a duel may look alike.
        if (seen.contains(layout.Flipped()) || !seen.insert(layout).second) {
            throw ContentError(entry["draw"], "an earlier map looks the same");
        }

        const int position = static_cast<int>(maps.size());
        MapRecord& map = maps.emplace_back();
        map.index = position;
        map.startLine = StartLine(layout.Lines(), Drawing(entry["draw"]).Lines());
        map.blockLifePagoda = HitPoints(entry["hp"], layout.Lines());
        if (const Value* from = entry.Find("from")) map.firstBallPos = from->Int();
        // Comes after the start line and hit points, which the duel rules use or replace, and
        // before `SetCells`, whose codes depend on how the map is built and where it starts.
        rules(entry, map);
        try {
            map.SetCells(layout);
            CheckMap(map, position, layout);
        } catch (const FormatError& error) {
            // A `FormatError` knows only the broken rule; this adds the place in the source.
            throw ContentError(entry["draw"], error.what());
        }
    }
    return maps;
}

const Layout& MapBuilder::Drawing(const Value& name) const {
    const auto found = m_drawings.find(name.Text());
    if (found == m_drawings.end()) throw ContentError(name, "no such drawing");
    return found->second;
}

Layout MapBuilder::Compose(const Value& entry) const {
    Layout layout = Drawing(entry["draw"]);
    // Only the first drawing is varied; the one from `then` is stacked as drawn. The layout is a
    // copy, so the stored drawing stays as it is for other entries.
    if (const Value* seed = entry.Find("seed")) layout = Vary(std::move(layout), seed->Int());
    if (const Value* above = entry.Find("then")) layout.Stack(Drawing(*above));
    return layout;
}

}  // namespace zq::pack
