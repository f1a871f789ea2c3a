/*
 * Turns the text of the ball table into records, each cut out by its braces and parsed as JSON by
 * itself. Keys that a record lacks keep their default values.
 */
#include "game/gameplay/tables/BallDataManager.h"

#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace zq {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TableData_Ball, name, index, size, damage, design, shopNum, shootNum,
                                                bounceAble, color_stop, color_move, price, increasePrice, skillType)

namespace {

Color ParseColor(std::string_view text) {
    // "255-128-0" gives three channels; fewer than three make at() throw.
    const std::vector<std::string> channels = Split(text, "-");
    return Color::FromBytes(ParseInt(channels.at(0)), ParseInt(channels.at(1)), ParseInt(channels.at(2)));
}

TableData_Ball ParseRecord(const std::string& text) {
    auto ball = ParseJson(text).get<TableData_Ball>();
    ball.prsColorStop = ParseColor(ball.color_stop);
    ball.prsColorMove = ParseColor(ball.color_move);
    return ball;
}

}  // namespace

void BallDataManager::BallDataInit(std::string_view text) {
    data.clear();
    bool isInOuter = false;
    std::string record;
    for (std::string& line : Split(text, "\n")) {
        // Between records, lines without "{" are skipped. The first line with one only marks the
        // outer structure as open.
        if (record.empty() && (!Contains(line, "{") || !std::exchange(isInOuter, true))) continue;
        // "}," becomes "}", since a trailing comma would not parse.
        if (const std::size_t end = line.rfind("},"); end != std::string::npos) line.erase(end + 1, 1);
        record += line + "\n";
        // Emptying the record sends the next line back to looking for "{".
        if (Contains(line, "}")) data.push_back(ParseRecord(std::exchange(record, {})));
    }
    if (!isInOuter) throw FormatError("the ball table is empty");
    loaded = true;
}

}  // namespace zq
