#pragma once

#include <string_view>

namespace zq {

/// The program's own hash of a text: never negative, 0 for an empty text and the same on every machine. Stored checks,
/// packaged digests and both sides of a duel rely on its values, so it never changes. It notices edits, not forgery.
int TextHash(std::string_view text);

}  // namespace zq
