# The toolchain file of every preset: clang of the version of LLVM that scripts/release.sh chooses for this release, or
# that ZQ_LLVM names, in the environment or the cache. CMake reads this file again for each check that it compiles.
if(NOT ZQ_LLVM)
    execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/release.sh
                    OUTPUT_VARIABLE release ERROR_VARIABLE why RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${why}")
    endif()
    string(REGEX MATCH "^[0-9]+" version "${release}")
    set(ZQ_LLVM ${version} CACHE STRING "The version of LLVM whose clang and lld build the code")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZQ_LLVM)

# A compiler named on the command line is kept.
if(NOT DEFINED CACHE{CMAKE_CXX_COMPILER})
    set(CMAKE_CXX_COMPILER clang++-${ZQ_LLVM})
endif()
