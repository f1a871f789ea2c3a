// Loaded into another game with LD_PRELOAD, so that the benchmark can count its frames as it counts ours: at the call
// that shows each one. Every quarter of a second it writes the count so far to the file that ZQ_FRAME_COUNT names.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Present = void (*)(void*);

long g_frames = 0;
auto g_lastWrite = std::chrono::steady_clock::now();

void Count() {
    ++g_frames;
    const auto now = std::chrono::steady_clock::now();
    if (now - g_lastWrite < std::chrono::milliseconds(250)) return;
    g_lastWrite = now;
    static const int file = [] {
        const char* path = std::getenv("ZQ_FRAME_COUNT");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    }();
    if (file < 0) return;
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%20ld\n", g_frames);
    if (length > 0 && pwrite(file, line, static_cast<std::size_t>(length), 0) < 0) return;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (next) next(renderer);
    Count();
}
