// This program's thread writes a text while Fontconfig reads it on another: a race of ours, which the thread
// sanitizer must report whatever the suppressions say of Fontconfig's own.

#include <thread>

#include <fontconfig/fontconfig.h>

int main() {
    FcChar8 family[] = "Sans";
    std::thread writer([&] { family[0] = 's'; });
    FcChar8* joined = FcStrPlus(family, family);
    writer.join();
    FcStrFree(joined);
}
