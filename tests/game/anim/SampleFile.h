#pragma once

#include <string>

namespace zq::test {

/// An animation file written word by word, with no help from the packer. Its texture is 100 x 50.
///
/// - Modules 10001 to 10004, each 20 x 10, side by side, with the pivot 5 from the left and 2 from the top.
/// - 40001 "move", 20 frames at 20 a second: x runs to 100 and alpha to 255 by frame 10; nothing follows.
/// - 40002 "move" as well: a twisted, mirrored and turned layer, a slot, an event, and two layers that name nothing.
/// - 40003, without a name: flip-books over four modules, forward, backward, and forth and back.
/// - 40004 "still": no length.
std::string SampleFile();

}  // namespace zq::test
