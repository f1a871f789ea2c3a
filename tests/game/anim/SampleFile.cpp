/*
 * Writes the sample animation as raw bytes, in the order the parser reads them: modules,
 * animations with their layers and keyframes, then the names. The tests compute their expected
 * positions, colours and times from these numbers, so a change here changes them too.
 */
#include "anim/SampleFile.h"

#include <cstdint>

namespace zq::test {

std::string SampleFile() {
    std::string bytes = "twelve bytes";
    // Writes each value as four bytes, lowest first. The 64-bit type lets 0x80FF4020 be listed
    // without a narrowing error.
    const auto words = [&](std::initializer_list<std::int64_t> values) {
        for (const std::int64_t value : values) {
            for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
        }
    };
    // Position and scale are in 1/1024 units, so 1024 is a scale of 1 and an x of 102400 is 100.
    const auto key = [&](int frame, int x, std::int64_t color, int tag, int flags) {
        words({0x101, frame, x, 0, 1024, 1024, 0, 0, color, tag, flags});
    };
    constexpr int kJunk = -7;

    words({4});
    for (int index = 0; index < 4; ++index) words({kJunk, 10001 + index, 20 * index, 10, 20, 10, 5, 2, kJunk, kJunk});
    words({kJunk, 1, kJunk, kJunk, kJunk, kJunk, 1, kJunk, kJunk, kJunk, kJunk, kJunk});

    words({4});
    words({kJunk, 40001, 20, 1, 10001, 3});
    key(0, 0, 0, 0, 1);
    key(10, 102400, 255, 0, 0);
    key(20, 0, 255, 0, 1);

    words({kJunk, 40002, 10, 5, 131072 + 10001, 2});
    for (const int frame : {0, 10}) {
        words({0, frame, 1536, -512, 2048, 1024, 90 * 1024, 0, 0x80FF4020, 0, 3});
        words({1024, 2048, 0, 0, 0, 0, 0, 0});
    }
    for (const int module : {30001, 20003, 10099, 40001}) {
        words({module, 2});
        key(5, 7168, 255, 0, 1);
        key(10, 7168, 255, 0, 1);
    }

    words({kJunk, 40003, 20, 3});
    // In 1'004'002 the leading digit picks the playing order, 004 the number of modules and 002
    // the frames for each.
    for (const int tag : {1'004'002, 2'004'002, 3'004'002}) {
        words({10001, 2});
        key(0, 0, 255, tag, 1);
        key(20, 0, 255, tag, 1);
    }

    words({kJunk, 40004, 20, 0});

    words({kJunk, kJunk});
    bytes += "\x0Asample.png";
    words({kJunk, 1});
    // The length 130 is written seven bits at a time, low part first: 0x82 carries 2 and a
    // continuation bit, and 0x01 adds 128.
    bytes += "\x04long\x82\x01" + std::string(130, 'x');
    words({kJunk, 1, 10001});
    bytes += "\x03one";
    words({0, 4});
    for (const auto& [id, name] :
         {std::pair(40001, "\x04move"), {40002, "\x04move"}, {40004, "\x05still"}, {7, "\x01?"}}) {
        words({id});
        bytes += name;
    }
    words({kJunk, 100, 50});
    return bytes;
}

}  // namespace zq::test
