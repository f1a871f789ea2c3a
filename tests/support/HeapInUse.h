#pragma once

#include <cstddef>

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ZQ_HEAP_OF_THE_SANITIZER
#endif
#endif

namespace zq::test {

/// The bytes that the process has allocated and not freed.
inline std::size_t HeapInUse() {
#ifdef ZQ_HEAP_OF_THE_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace zq::test
