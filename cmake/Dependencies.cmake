# Everything here comes from packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(zq_import name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

zq_import(alsa alsa)
zq_import(crypto libcrypto)
zq_import(curl libcurl)
zq_import(fmt fmt)
zq_import(httplib cpp-httplib)
zq_import(openal openal)
zq_import(pango pangocairo fontconfig)
zq_import(rsvg librsvg-2.0)
zq_import(sdl sdl2 SDL2_image)
zq_import(spdlog spdlog)
zq_import(sqlite sqlite3)
zq_import(utf8proc libutf8proc)
zq_import(yaml yaml-cpp)

find_library(CSV_LIBRARY csv REQUIRED)
add_library(lib::csv INTERFACE IMPORTED)
target_link_libraries(lib::csv INTERFACE ${CSV_LIBRARY})

# Asio, CLI11, glm and nlohmann-json are headers on the system path.

# The tests and benchmarks are left out where their libraries are missing, as ./run.sh leaves them.
find_package(GTest CONFIG)
find_package(benchmark CONFIG)
if(GTest_FOUND AND benchmark_FOUND)
    set(ZQ_TESTS ON CACHE INTERNAL "")
else()
    set(ZQ_TESTS OFF CACHE INTERNAL "")
    message(STATUS "The tests and benchmarks are left out: their libraries are not installed (./test.sh installs them)")
endif()
