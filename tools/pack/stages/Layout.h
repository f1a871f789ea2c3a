#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace zq::pack {

/// The signs that drawings are made of. A sign's position in its list is its code in a map file.
namespace sign {

constexpr char kEmpty = '.';
constexpr char kSquare = '#';
constexpr std::string_view kSpecialBlocks = "bdqp@ht=!XBW";
constexpr std::string_view kItems = "^-|oxcu+*";

constexpr char kDoubled = '@';
constexpr char kTooth = 't';
constexpr char kUnbreakable = 'W';

std::optional<int> SpecialCode(char sign);
std::optional<int> ItemCode(char sign);
bool IsBlock(char sign);

}  // namespace sign

/// The cells of a map as signs. Line 0 is the one nearest the player, so the last of a drawing.
class Layout {
public:
    static constexpr int kColumns = 11;
    static constexpr int kMiddle = kColumns / 2;

    /// So many empty lines.
    explicit Layout(int lines = 0);
    /// Throws `ContentError` for a line of another width and for an unknown sign.
    static Layout FromDrawing(const Value& drawing);

    int Lines() const { return static_cast<int>(m_lines.size()); }
    /// Whatever lies outside is empty.
    char At(int column, int line) const;
    void Set(int column, int line, char sign);

    /// Puts `above` on top, with one empty line between.
    void Stack(const Layout& above);
    /// Left for right, the triangles too.
    Layout Flipped() const;

    auto operator<=>(const Layout&) const = default;

private:
    std::vector<std::string> m_lines;
};

}  // namespace zq::pack
