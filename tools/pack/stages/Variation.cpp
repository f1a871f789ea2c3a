/*
 * Makes a new take on a layout by repainting its cells, guided by one seeded random stream. `Vary`
 * hands the layout to a `Workshop`, whose `Finish` swaps an item sign, applies one change of
 * material, places a sign in buried cells or nooks, thins crowded lines and perhaps flips the
 * result. Steps collect their cells with `Find` before they paint, so a test never sees its own
 * step's changes. Each draw moves the shared stream on, so adding, dropping or reordering draws
 * changes what existing seeds give.
 */
#include "pack/stages/Variation.h"

#include <array>

#include "base/Random.h"

namespace zq::pack {
namespace {

struct Cell {
    int column;
    int line;
};

class Workshop {
public:
    Workshop(Layout layout, int seed) : m_layout(std::move(layout)), m_random(seed) {}

    Layout Finish() {
        constexpr std::array kMaterials{&Workshop::RecastAccents, &Workshop::WeaveStripe, &Workshop::StudSurface,
                                        &Workshop::HardenCore};
        constexpr std::array kGifts{&Workshop::BuryBombs, &Workshop::BuryItems, &Workshop::FillNooks};
        SwapItems();
        (this->*Pick(kMaterials))();
        (this->*Pick(kGifts))();
        // Runs after all the painting, so that it counts the teeth of the finished lines.
        for (int line = 0; line < m_layout.Lines(); ++line) ThinArmour(line);
        return m_random.Range(0, 2) == 0 ? m_layout : m_layout.Flipped();
    }

private:
    // The list must not be empty, and `Range` has to leave out its upper bound, or the index would
    // run past the end.
    template <class List>
    typename List::value_type Pick(const List& list) {
        return list[m_random.Range(0, static_cast<int>(list.size()))];
    }
    // A repeated sign weighs more: in "=!XBB", B holds two of the five places.
    char PickSign(std::string_view signs) { return Pick(signs); }

    char At(Cell cell) const { return m_layout.At(cell.column, cell.line); }
    static Cell Opposite(Cell cell) { return {Layout::kColumns - 1 - cell.column, cell.line}; }

    // At the rim this asks for places off the board, such as column -1, and relies on `Layout::At`
    // to answer for them.
    int BlocksAround(Cell cell) const {
        const auto [x, y] = cell;
        int count = 0;
        for (const Cell side : {Cell{x - 1, y}, Cell{x + 1, y}, Cell{x, y - 1}, Cell{x, y + 1}}) {
            count += sign::IsBlock(At(side)) ? 1 : 0;
        }
        return count;
    }
    bool IsBuried(Cell cell) const { return At(cell) == sign::kSquare && BlocksAround(cell) >= 3; }

    template <class Test>
    std::vector<Cell> Find(Test test) const {
        std::vector<Cell> found;
        for (int line = 0; line < m_layout.Lines(); ++line) {
            for (int column = 0; column < Layout::kColumns; ++column) {
                if (test(Cell{column, line})) found.push_back({column, line});
            }
        }
        return found;
    }

    void Paint(const std::vector<Cell>& cells, char sign) {
        for (const Cell cell : cells) m_layout.Set(cell.column, cell.line, sign);
    }

    /// Paints one of the cells, and its opposite if that is the same sort of cell.
    void PaintPair(const std::vector<Cell>& cells, char sign) {
        if (cells.empty()) return;
        const Cell cell = Pick(cells);
        // The comparison must come before either cell is painted. A cell that is its own opposite
        // just gets the same sign twice.
        if (At(Opposite(cell)) == At(cell)) Paint({Opposite(cell)}, sign);
        Paint({cell}, sign);
    }

    void SwapItems() {
        const char from = PickSign("-|oc");
        // Both draws may give the same sign, and then nothing changes.
        const char to = PickSign("-|ocu");
        Paint(Find([&](Cell cell) { return At(cell) == from; }), to);
    }

    void RecastAccents() {
        const auto accents = Find([&](Cell cell) { return At(cell) == sign::kDoubled; });
        if (accents.empty()) return StudSurface();
        Paint(accents, PickSign("ht"));
    }

    void WeaveStripe() {
        // Not the lowest lines: they arrive too soon to wait for a block's open turn.
        const auto squares = Find([&](Cell cell) { return cell.line >= 2 && At(cell) == sign::kSquare; });
        if (squares.empty()) return;
        // Drawing a square rather than a line favours full lines: one with 8 squares has four
        // times the chance of one with 2.
        const int line = Pick(squares).line;
        Paint(Find([&](Cell cell) { return cell.line == line && At(cell) == sign::kSquare; }), PickSign("ht@"));
    }

    void StudSurface() {
        const int parity = m_random.Range(0, 2);
        const auto studs = Find([&](Cell cell) {
            const bool onTop = At(cell) == sign::kSquare && !sign::IsBlock(At({cell.column, cell.line + 1}));
            return onTop && cell.line >= 2 && (cell.column + cell.line) % 2 == parity;
        });
        Paint(studs, PickSign("@th"));
    }

    void HardenCore() {
        const auto core = Find([&](Cell cell) {
            // The odd sum picks one colour of a chequerboard, so a hardened cell never has another
            // beside it.
            return At(cell) == sign::kSquare && BlocksAround(cell) == 4 && (cell.column + cell.line) % 2 == 1;
        });
        if (core.empty()) return WeaveStripe();
        Paint(core, PickSign("@@h"));
    }

    /// A ball that gets above a line of armour with few gaps can circle there for minutes.
    void ThinArmour(int line) {
        auto teeth = Find([&](Cell cell) { return cell.line == line && At(cell) == sign::kTooth; });
        if (std::ssize(teeth) <= Layout::kMiddle + 1) return;
        std::erase_if(teeth, [](Cell cell) { return cell.column % 2 == 1; });
        // Only even columns are left in the list, so the teeth in odd columns stay and the rest
        // become squares.
        Paint(teeth, sign::kSquare);
    }

    void BuryBombs() { Bury(PickSign("=!XBB")); }
    void BuryItems() { Bury(PickSign("-|oc+")); }

    void Bury(char sign) {
        const auto buried = Find([&](Cell cell) { return IsBuried(cell); });
        // The sign already drawn is dropped here, and `FillNooks` draws its own.
        if (buried.empty()) return FillNooks();
        PaintPair(buried, sign);
    }

    void FillNooks() {
        const auto nooks = Find([&](Cell cell) { return At(cell) == sign::kEmpty && BlocksAround(cell) >= 2; });
        PaintPair(nooks, PickSign("-|ocu+"));
    }

    Layout m_layout;
    Random m_random;
};

}  // namespace

Layout Vary(Layout layout, int seed) {
    return Workshop(std::move(layout), seed).Finish();
}

}  // namespace zq::pack
