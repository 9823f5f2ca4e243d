# Helpers shared by every subsystem: compile options, libraries by folder, tests and benchmarks.

set(VANTLE_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundle)
set(VANTLE_DATA_DIR ${VANTLE_BUNDLE_DIR}/Data)
set(VANTLE_MANAGED_DIR ${VANTLE_DATA_DIR}/Managed)
# Bundles built from the test content (Content/tests), one folder each.
set(VANTLE_TEST_BUNDLES_DIR ${CMAKE_BINARY_DIR}/test-bundles)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest CONFIG REQUIRED)
if(VANTLE_BENCHMARKS)
    find_package(benchmark CONFIG REQUIRED)
endif()
include(GoogleTest)

add_library(VantleOptions INTERFACE)
target_include_directories(VantleOptions INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(VantleOptions INTERFACE
    -Wall -Wextra
    # Source paths in log lines read relative to the source root ("Runtime/Misc/Player.cpp").
    -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
target_link_libraries(VantleOptions INTERFACE Threads::Threads ${CMAKE_DL_LIBS})
# Test executables link the whole engine with debug information: compressed, a build tree is a third the size.
# lld links them in a third of the time of the default linker; executables are not position-independent, so
# the sanitizers' tables need no run-time relocations.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VANTLE_HAS_LLD)
# A target that needs the default linker's own rules (its --wrap leaves calls inside the defining object
# alone) sets VANTLE_DEFAULT_LINKER.
if(VANTLE_HAS_LLD)
    target_link_options(VantleOptions INTERFACE $<$<NOT:$<BOOL:$<TARGET_PROPERTY:VANTLE_DEFAULT_LINKER>>>:-fuse-ld=lld>)
endif()
target_link_options(VantleOptions INTERFACE -no-pie -Wl,--compress-debug-sections=zlib)
if(VANTLE_FUZZ_TREE)
    # Coverage mapping (for the fuzz-reach tests and ./fuzz) is added to the readers each target names.
    target_compile_options(VantleOptions INTERFACE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    target_link_options(VantleOptions INTERFACE -fsanitize=address -fprofile-instr-generate)
endif()
if(VANTLE_SANITIZE)
    target_compile_options(VantleOptions INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(VantleOptions INTERFACE -fsanitize=address,undefined)
endif()

# vantle_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS lib...] [PUBLIC_LIBS lib...])
# A static library made of every .cpp/.c under DIRS, except Tests/ and Benchmarks/ folders and EXCLUDE.
# A library without sources yet is an interface library, so dependants can name it already.
function(vantle_library NAME)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;FILES;DEPS;PUBLIC_LIBS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
        list(APPEND sources ${found})
    endforeach()
    # EXCLUDE: folders or file patterns (regular expressions) below the source root.
    foreach(ex ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}(/|$)")
    endforeach()
    # FILES: single files or globs (not recursive), added after the exclusions.
    foreach(pattern ${ARG_FILES})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/(Tests|Benchmarks|Fuzz)/")
    list(FILTER sources EXCLUDE REGEX "/Runtime/Allocator/NewDelete.cpp$")
    if(sources)
        add_library(${NAME} STATIC ${sources})
        target_link_libraries(${NAME} PUBLIC VantleOptions ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    else()
        add_library(${NAME} INTERFACE)
        target_link_libraries(${NAME} INTERFACE VantleOptions ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# Global new and delete must be part of every executable itself: from a static library they would lose to
# the definitions of shared libraries linked before it (the sanitizer runtimes).
add_library(VantleNewDelete OBJECT ${CMAKE_SOURCE_DIR}/Runtime/Allocator/NewDelete.cpp)
target_link_libraries(VantleNewDelete PRIVATE VantleOptions)

# vantle_executable(NAME src...): an engine executable with the engine's global new and delete.
function(vantle_executable NAME)
    add_executable(${NAME} ${ARGN} $<TARGET_OBJECTS:VantleNewDelete>)
    target_link_libraries(${NAME} PRIVATE VantleOptions)
endfunction()

# vantle_test(NAME LABEL label SOURCES src... LIBS lib...)
# A GoogleTest executable whose tests carry the given ctest label.
function(vantle_test NAME)
    if(VANTLE_FUZZ_TREE)
        return()
    endif()
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    vantle_executable(${NAME} ${ARG_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${NAME} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# vantle_benchmark(NAME SOURCES src... LIBS lib...): built, never run by the tests.
function(vantle_benchmark NAME)
    if(NOT VANTLE_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    vantle_executable(${NAME} ${ARG_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()

# vantle_fuzzer(NAME SOURCES src... LIBS lib... [REACH floor source...])
# A libFuzzer target (LLVMFuzzerTestOneInput). It is built with clang in the fuzz sub-build
# (build/fuzz/bin/NAME) and run briefly by ctest with the label "fuzz", starting from the committed seeds
# of the folder's seeds/ (new inputs go to build/fuzz/corpus/NAME); the main build only registers it.
# An input counts as hung after 30 s. Where a few bytes can declare a large amount of work (a compressed
# mesh of 16M packed items takes about 8 s in this instrumented build on an idle machine), the target
# bounds the work it asks for per input (the mesh targets: FuzzMeshes.h).
# REACH adds a "fuzz-reach" test: the committed seeds alone must cover at least floor percent of the
# lines of the given sources (paths from the source root).
function(vantle_fuzzer NAME)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;REACH" ${ARGN})
    if(VANTLE_FUZZ_TREE)
        if(ARG_REACH)
            list(SUBLIST ARG_REACH 1 -1 reached)
            list(TRANSFORM reached PREPEND ${CMAKE_SOURCE_DIR}/)
            set_property(SOURCE ${reached} DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY COMPILE_OPTIONS
                -fprofile-instr-generate -fcoverage-mapping)
        endif()
        vantle_executable(${NAME} ${ARG_SOURCES})
        target_link_libraries(${NAME} PRIVATE ${ARG_LIBS})
        target_link_options(${NAME} PRIVATE -fsanitize=fuzzer,address)
        set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
        add_dependencies(vantle-fuzzers ${NAME})
    elseif(VANTLE_FUZZERS AND VANTLE_CLANG)
        set(corpus ${CMAKE_BINARY_DIR}/fuzz/corpus/${NAME})
        set(seeds)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
            set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
        endif()
        add_test(NAME fuzz.${NAME}
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                LLVM_PROFILE_FILE=${CMAKE_BINARY_DIR}/fuzz/profiles/${NAME}.profraw
                ${CMAKE_BINARY_DIR}/fuzz/bin/${NAME} -max_total_time=${VANTLE_FUZZ_SECONDS} -rss_limit_mb=2048
                -timeout=30 ${corpus} ${seeds})
        set_tests_properties(fuzz.${NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
        file(MAKE_DIRECTORY ${corpus})
        set_property(GLOBAL APPEND PROPERTY VANTLE_FUZZERS_LIST "${NAME}|${seeds}")
        if(ARG_REACH)
            list(POP_FRONT ARG_REACH floor)
            add_test(NAME fuzz-reach.${NAME}
                COMMAND ${CMAKE_SOURCE_DIR}/support/fuzz-reach.sh ${CMAKE_BINARY_DIR}/fuzz/bin/${NAME}
                    "${seeds}" ${floor} ${ARG_REACH})
            set_tests_properties(fuzz-reach.${NAME} PROPERTIES LABELS fuzz-reach TIMEOUT 300)
        endif()
    endif()
endfunction()
