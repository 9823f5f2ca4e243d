# libFuzzer targets need clang's runtime, so they are built in a clang sub-build of this same tree
# (VANTLE_FUZZ_TREE), made by the main build as an external project. Fuzz folders call vantle_fuzzer.

set(VANTLE_FUZZ_SECONDS 15 CACHE STRING "How long ctest runs each fuzz target")

if(VANTLE_FUZZ_TREE)
    add_custom_target(vantle-fuzzers)
    return()
endif()

find_program(VANTLE_CLANG clang++)
if(NOT VANTLE_FUZZERS OR NOT VANTLE_CLANG)
    return()
endif()

include(ExternalProject)
find_program(VANTLE_CLANG_C clang)
ExternalProject_Add(fuzz-tree
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        # Optimised enough for the fuzzers' speed; line tables are all their reports need.
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
        -DCMAKE_CXX_COMPILER=${VANTLE_CLANG}
        -DCMAKE_C_COMPILER=${VANTLE_CLANG_C}
        -DVANTLE_FUZZ_TREE=ON
        -DVANTLE_FUZZERS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target vantle-fuzzers
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
