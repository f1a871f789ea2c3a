#pragma once

#include <cstddef>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ZQ_HEAP_OF_THE_SANITIZER
#endif
#endif

namespace zq::test {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZQ_SIZE_TELLS_NOTHING
#endif
#endif

/// Whether a process's size tells anything: a sanitizer keeps shadows of memory, and holds freed memory back for a
/// while.
#ifdef ZQ_SIZE_TELLS_NOTHING
inline constexpr bool kSizeTellsNothing = true;
#else
inline constexpr bool kSizeTellsNothing = false;
#endif

/// The bytes that the process has allocated and not freed.
inline std::size_t HeapInUse() {
#ifdef ZQ_HEAP_OF_THE_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

/// The bytes of the process that are in memory, as the system counts them.
inline std::size_t ResidentBytes() {
    std::size_t pages = 0;
    std::size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace zq::test
