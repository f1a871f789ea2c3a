#pragma once

namespace zq {

/// The medium rectangle that a result panel or the exit dialog shows in place of the usual banner.
namespace LargeBanner {

void ShowAtTop();
void ShowAtBottom();
/// Does nothing once the application has quit.
void Hide();

}  // namespace LargeBanner

}  // namespace zq
