/*
 * Hands the command line to `Pack`, prints its errors to stderr and exits with failure if there
 * are some or the argument count is wrong.
 */
#include <cstdlib>

#include <fmt/core.h>

#include "pack/Pack.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        fmt::print(stderr, "usage: zanquorim-pack CONTENT_FOLDER OUTPUT_FOLDER CACHE_FOLDER [DIGEST_SOURCE]\n");
        return EXIT_FAILURE;
    }
    const zq::pack::Report report = zq::pack::Pack({argv[1], argv[2], argv[3], argc == 5 ? argv[4] : ""});
    for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
    return report.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
