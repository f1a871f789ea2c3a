#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Finds a shortest route over a grid, with diagonal steps that may cut corners.
class A_STAR {
public:
    struct Point {
        int X = 0;
        int Y = 0;

        auto operator<=>(const Point&) const = default;
    };

    struct SearchParameters {
        Point StartLocation;
        Point EndLocation;
        /// By x, then y; true where one can walk. The start need not be walkable.
        std::vector<std::vector<bool>> Map;
    };

    explicit A_STAR(SearchParameters parameters) : SEARCH_SETTING(std::move(parameters)) {}

    /// From the first step to the target; empty when there is no route, or none is needed.
    std::vector<Point> FindPath();

    SearchParameters SEARCH_SETTING;

private:
    enum class NodeState { Untested, Open, Closed };

    struct Node {
        const Node* parentNode = nullptr;
        Point Location;
        /// The cost from the start.
        float G = 0;
        NodeState State = NodeState::Untested;
    };

    /// The target's node; null when it cannot be reached.
    const Node* Search();
    void OpenList_ADD(Node& node);
    bool IsWalkable(Point point) const;

    /// By estimated total cost.
    std::map<float, Node*> m_openList;
    std::map<Point, Node> m_makeNodes;
};

/// Logs the route over a small fixed grid when it starts.
class A_STAR_SAMPLE final : public Behaviour {
    void OnStart() override;
};

}  // namespace zq
