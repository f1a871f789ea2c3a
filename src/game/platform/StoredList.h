#pragma once

#include <string>
#include <string_view>
#include <vector>

// The form in which the platform services store a list: its pieces, joined by "^".

namespace zq {

/// An empty piece marks the text as damaged, and then none of it is read.
std::vector<std::string> SplitStoredList(std::string_view text);
std::string JoinStoredList(const std::vector<std::string>& pieces);

}  // namespace zq
