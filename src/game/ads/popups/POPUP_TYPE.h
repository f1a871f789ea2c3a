#pragma once

namespace zq {

/// The face of the exit and pause popups: the question whether to quit, or the maker's other games.
enum class POPUP_TYPE { EXIT, OTHERS };

}  // namespace zq
