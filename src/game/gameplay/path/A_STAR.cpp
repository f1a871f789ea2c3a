/*
 * Searches a grid by A*, expanding the open node with the lowest estimated total first. FindPath
 * calls Search, then follows the parent links back from the target and reverses them. The open
 * list points into m_makeNodes, which works because a std::map does not move its elements when
 * others are added. Both are emptied at the start of each search.
 */
#include "game/gameplay/path/A_STAR.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/scene/Schema.h"

namespace zq {
namespace {

using Point = A_STAR::Point;

constexpr Point kSteps[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

// A straight step costs 1, a diagonal about 1.414. Between distant cells it is the straight-line
// distance, which never exceeds the real cost and so serves as the estimate.
float GetTraversalCost(Point from, Point to) {
    return Length(Vec2(to.X, to.Y) - Vec2(from.X, from.Y));
}

std::string ShowRoute(const A_STAR::SearchParameters& setting, const std::vector<Point>& route) {
    std::string text;
    // The highest y is printed first, so y grows upwards. The map needs at least one column.
    for (int y = static_cast<int>(setting.Map.front().size()) - 1; y >= 0; --y, text += '\n') {
        for (int x = 0; x < std::ssize(setting.Map); ++x) {
            const Point cell{x, y};
            const char plain = !setting.Map[x][y] ? '#' : std::count(route.begin(), route.end(), cell) > 0 ? '*' : '.';
            text += {'\t', cell == setting.StartLocation ? 'S' : cell == setting.EndLocation ? 'E' : plain};
        }
    }
    return text;
}

}  // namespace

std::vector<Point> A_STAR::FindPath() {
    std::vector<Point> route;
    // The start has no parent, so it is left out of the route.
    for (const Node* node = Search(); node && node->parentNode; node = node->parentNode)
        route.push_back(node->Location);
    std::reverse(route.begin(), route.end());
    return route;
}

const A_STAR::Node* A_STAR::Search() {
    m_openList.clear();
    m_makeNodes.clear();
    OpenList_ADD(m_makeNodes[SEARCH_SETTING.StartLocation] = {.Location = SEARCH_SETTING.StartLocation});

    while (!m_openList.empty()) {
        Node& current = *m_openList.extract(m_openList.begin()).mapped();
        current.State = NodeState::Closed;
        if (current.Location == SEARCH_SETTING.EndLocation) return &current;

        for (const Point step : kSteps) {
            const Point location{current.Location.X + step.X, current.Location.Y + step.Y};
            if (!IsWalkable(location)) continue;
            // The first visit creates the node as Untested.
            Node& next = m_makeNodes[location];
            const float cost = current.G + GetTraversalCost(current.Location, location);
            // A cheaper way to an open node adds a second entry and leaves the old one. When that
            // one comes up later, its neighbours have already been reached at the same cost, so
            // nothing changes.
            if (next.State == NodeState::Untested || (next.State == NodeState::Open && cost < next.G)) {
                OpenList_ADD(next = {&current, location, cost});
            }
        }
    }
    return nullptr;
}

// With 2 travelled and 3 to go the key is 5. A std::map refuses equal keys, so a second such node
// goes in at about 5.0001.
void A_STAR::OpenList_ADD(Node& node) {
    node.State = NodeState::Open;
    // A tie goes behind its equals. For large keys the nudge is lost in rounding, and the next float is taken.
    float key = node.G + GetTraversalCost(node.Location, SEARCH_SETTING.EndLocation);
    while (!m_openList.emplace(key, &node).second) key = std::max(key + 0.0001F, std::nextafter(key, INFINITY));
}

bool A_STAR::IsWalkable(Point point) const {
    const auto& map = SEARCH_SETTING.Map;
    // Bounds come before the lookup, and y is checked against its own column.
    return point.X >= 0 && point.X < std::ssize(map) && point.Y >= 0 && point.Y < std::ssize(map[point.X]) &&
           map[point.X][point.Y];
}

ZQ_BEHAVIOUR(A_STAR_SAMPLE);

void A_STAR_SAMPLE::OnStart() {
    // The wall at x = 3 is open only at y = 0, so the route is (2,1), (3,0), (4,0), (5,1), (5,2).
    A_STAR search({{1, 2}, {5, 2}, std::vector(7, std::vector(5, true))});
    for (const auto [x, y] : {Point{3, 4}, {3, 3}, {3, 2}, {3, 1}, {4, 1}}) search.SEARCH_SETTING.Map[x][y] = false;
    const std::vector<Point> route = search.FindPath();
    Log::Info("길찾기[{}]:\n{}", route.empty() ? "막혔음" : "뚫렸음", ShowRoute(search.SEARCH_SETTING, route));
}

}  // namespace zq
