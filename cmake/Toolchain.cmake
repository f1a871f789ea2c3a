if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 destroys temporaries of a co_await expression twice. Use clang: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(
    -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers
    -ffp-contract=off # The same seed must give the same game, and the same content the same bytes, on every machine.
)
add_compile_definitions(_GLIBCXX_ASSERTIONS)

set(ZQ_SANITIZERS "" CACHE STRING "Value for -fsanitize=, or empty")
option(ZQ_PLAIN_HOST_TOOLS "Build the tools that run during the build without the sanitizers" OFF)
if(ZQ_SANITIZERS MATCHES "thread")
    # Every program carries the suppressions, so that none needs an environment variable to run clean.
    set(suppressions ${PROJECT_SOURCE_DIR}/cmake/thread-suppressions.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions})
    file(READ ${suppressions} ZQ_THREAD_SUPPRESSIONS)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/ThreadSuppressions.cpp @ONLY CONTENT [[
// Made by the build from cmake/thread-suppressions.txt.
extern "C" const char* __tsan_default_suppressions() {
    return R"suppressions(@ZQ_THREAD_SUPPRESSIONS@)suppressions";
}
]])
endif()
if(ZQ_SANITIZERS)
    add_compile_options(-fsanitize=${ZQ_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZQ_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With a base directory, every checkout on a machine shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()

# mold 1.10 can start the read-only-after-relocation range in a page that nothing maps, when a program's thread-local
# data is tiny, and the loader then refuses the program; which program that hits depends only on its code's size.
# lld of the compiler's own version, whichever the preset's toolchain file or the command line chose.
string(REGEX MATCH "^[0-9]+" compiler_major "${CMAKE_CXX_COMPILER_VERSION}")
find_program(LLD NAMES ld.lld-${compiler_major} ld.lld)
if(LLD)
    add_link_options(--ld-path=${LLD})
endif()
add_link_options(-Wl,--as-needed)
