#pragma once

#include <string>
#include <vector>

#include "base/ProcessWide.h"
#include "engine/scene/Routine.h"

namespace zq::device {

/// Stands in for the full-screen movie player: it shows a black card with the movie's name for a moment.
class Movie : public ProcessWide<Movie> {
public:
    /// Ends when the movie has.
    static Routine Play(std::string path);

    std::vector<std::string> played;
};

}  // namespace zq::device
