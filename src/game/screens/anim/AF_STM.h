#pragma once

namespace zq {

/// The cache of animation data.
class AF_STM {
public:
    static void Clear() {}
};

}  // namespace zq
