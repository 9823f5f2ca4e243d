# Helpers shared by every subsystem: compile options, libraries by folder, tests and benchmarks.

set(VANTLE_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundle)
set(VANTLE_DATA_DIR ${VANTLE_BUNDLE_DIR}/Data)
set(VANTLE_MANAGED_DIR ${VANTLE_DATA_DIR}/Managed)
# The test probes' assembly (scripts/probes) and the scripts folder of the tests: its Managed folder holds
# the probes beside links to the shipped assemblies. Test bundles, the content tests and the managed tests
# run on it; the shipped bundle never holds the probes.
set(VANTLE_PROBE_ASSEMBLY TestProbes)
set(VANTLE_TEST_SCRIPTS_DIR ${CMAKE_BINARY_DIR}/test-scripts)
set(VANTLE_TEST_MANAGED_DIR ${VANTLE_TEST_SCRIPTS_DIR}/Managed)
set(VANTLE_PROBE_ASSEMBLY_PATH ${VANTLE_TEST_MANAGED_DIR}/${VANTLE_PROBE_ASSEMBLY}.dll)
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
    # Floating-point expressions round every step as written, with no fused multiply-adds: the vector
    # kernels and the wide particle paths give the bits of their one-by-one forms.
    -ffp-contract=off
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
if(VANTLE_SANITIZE)
    target_compile_options(VantleOptions INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(VantleOptions INTERFACE -fsanitize=address,undefined)
endif()
# The libFuzzer targets link the same engine objects as the tests: the libraries carry the fuzzer's edge
# counters, which executables without libFuzzer never read.
set(VANTLE_FUZZ_BUILD OFF)
if(VANTLE_FUZZERS AND VANTLE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(VANTLE_FUZZ_BUILD ON)
endif()
set(VANTLE_FUZZ_SECONDS 15 CACHE STRING "How long ctest runs each fuzz target")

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
        # The sources are added in jumbo files once every folder is read (vantle_add_jumbo_sources).
        add_library(${NAME} STATIC)
        set_property(TARGET ${NAME} PROPERTY VANTLE_JUMBO_SOURCES ${sources})
        set_property(GLOBAL APPEND PROPERTY VANTLE_JUMBO_LIBRARIES ${NAME})
        target_link_libraries(${NAME} PUBLIC VantleOptions ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
        # The tests spend their time in the libraries: a Debug build compiles them lightly optimised (every access
        # still checked by the sanitizers), unless it asks for the full debug information.
        if(NOT VANTLE_FULL_DEBUG_INFO)
            target_compile_options(${NAME} PRIVATE $<$<CONFIG:Debug>:-O1>)
        endif()
        # Edge counters without comparison traces, which cost a call at every comparison of every test; a fuzz
        # target's own sources and the sources its REACH names carry the traces too.
        if(VANTLE_FUZZ_BUILD)
            target_compile_options(${NAME} PRIVATE -fsanitize=fuzzer-no-link -fno-sanitize-coverage=trace-cmp)
        endif()
    else()
        add_library(${NAME} INTERFACE)
        target_link_libraries(${NAME} INTERFACE VantleOptions ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# Jumbo builds: a library's sources, in path order, are compiled VANTLE_JUMBO_BATCH at a time, each batch
# one generated file that includes them by their path from the source root (so the compiler cache keys on
# the same text in every clone). File-local names must therefore be unique within a library. A source
# with options of its own, one named in VANTLE_JUMBO_SINGLES (the fuzz targets' coverage copies replace
# it by name) or in a library of VANTLE_JUMBO_SKIP is compiled alone.
set(VANTLE_JUMBO_BATCH 32 CACHE STRING "Sources per jumbo file (1: no jumbo files)")

# vantle_jumbo_files(OUT NAME PREFIX src...): the files that compile src..., written below build/jumbo/NAME;
# PREFIX is a line put before the sources of each jumbo file.
function(vantle_jumbo_files OUT NAME PREFIX)
    set(result)
    set(batch)
    set(index 0)
    set(sources ${ARGN})
    list(SORT sources)
    list(LENGTH sources count)
    if(VANTLE_JUMBO_BATCH LESS 2 OR count LESS 2)
        set(${OUT} ${sources} PARENT_SCOPE)
        return()
    endif()
    foreach(src ${sources} "")
        if(src)
            list(APPEND batch ${src})
            list(LENGTH batch n)
        endif()
        if((NOT src AND batch) OR n EQUAL VANTLE_JUMBO_BATCH)
            list(LENGTH batch n)
            if(n EQUAL 1)
                list(APPEND result ${batch})
            else()
                set(content "${PREFIX}")
                foreach(b ${batch})
                    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${b})
                    string(APPEND content "#include \"${rel}\"\n")
                endforeach()
                set(jumbo ${CMAKE_BINARY_DIR}/jumbo/${NAME}/${NAME}-${index}.cpp)
                file(CONFIGURE OUTPUT ${jumbo} CONTENT "${content}" @ONLY)
                set_source_files_properties(${jumbo} PROPERTIES OBJECT_DEPENDS "${batch}")
                list(APPEND result ${jumbo})
                math(EXPR index "${index} + 1")
            endif()
            set(batch)
            set(n 0)
        endif()
    endforeach()
    set(${OUT} ${result} PARENT_SCOPE)
endfunction()

# vantle_optimized_sources(src...): hot paths (paths from the source root) that a Debug build compiles
# optimised, sanitized as the rest: unoptimised under the sanitizers they cost the tests minutes (a call per
# byte or per pixel). Each is compiled alone.
function(vantle_optimized_sources)
    foreach(src ${ARGN})
        set_source_files_properties(${CMAKE_SOURCE_DIR}/${src} DIRECTORY ${CMAKE_SOURCE_DIR}
            PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Debug>:-O2>)
    endforeach()
endfunction()

# Run once every folder is read: the sources of each library, in jumbo files where they may be.
function(vantle_add_jumbo_sources)
    get_property(libraries GLOBAL PROPERTY VANTLE_JUMBO_LIBRARIES)
    get_property(singles GLOBAL PROPERTY VANTLE_JUMBO_SINGLES)
    get_property(skip GLOBAL PROPERTY VANTLE_JUMBO_SKIP)
    foreach(lib ${libraries})
        get_property(sources TARGET ${lib} PROPERTY VANTLE_JUMBO_SOURCES)
        set(alone)
        set(together)
        foreach(src ${sources})
            get_source_file_property(options ${src} COMPILE_OPTIONS)
            get_filename_component(ext ${src} LAST_EXT)
            if(lib IN_LIST skip OR src IN_LIST singles OR options OR NOT ext STREQUAL ".cpp")
                list(APPEND alone ${src})
            else()
                list(APPEND together ${src})
            endif()
        endforeach()
        vantle_jumbo_files(files ${lib} "" ${together})
        target_sources(${lib} PRIVATE ${alone} ${files})
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vantle_add_jumbo_sources)

# Global new and delete must be part of every executable itself: from a static library they would lose to
# the definitions of shared libraries linked before it (the sanitizer runtimes).
add_library(VantleNewDelete OBJECT ${CMAKE_SOURCE_DIR}/Runtime/Allocator/NewDelete.cpp)
target_link_libraries(VantleNewDelete PRIVATE VantleOptions)

# vantle_executable(NAME src...): an engine executable with the engine's global new and delete.
function(vantle_executable NAME)
    add_executable(${NAME} ${ARGN} $<TARGET_OBJECTS:VantleNewDelete>)
    target_link_libraries(${NAME} PRIVATE VantleOptions)
endfunction()

# The tests' common headers, precompiled once for every test executable: each test source spends seconds parsing
# them otherwise. A source with optimisation options of its own sets SKIP_PRECOMPILE_HEADERS.
add_library(VantleTestHeaders STATIC ${CMAKE_SOURCE_DIR}/cmake/TestHeaders.cpp)
target_link_libraries(VantleTestHeaders PRIVATE VantleOptions GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
target_precompile_headers(VantleTestHeaders PRIVATE <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp>
    <algorithm> <filesystem> <fstream> <functional> <map> <memory> <regex> <set> <sstream> <string> <vector>
    ${CMAKE_SOURCE_DIR}/cmake/TestRegex.h)
# The precompiled header records no file times: one the compiler cache hands a new build folder (another clone,
# a folder made again) was built from a header file written at another time, which clang would refuse.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(VantleTestHeaders PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endif()
# The tests' log readers that match patterns (Classes/Tests/LogLines.h) and the pattern matcher's compiler
# (cmake/TestRegex.h), compiled once: instantiated in each test source, they cost it seconds.
add_library(VantleLogLines STATIC ${CMAKE_SOURCE_DIR}/Classes/Tests/LogLines.cpp)
target_link_libraries(VantleLogLines PRIVATE VantleOptions)

# Where the roads' play steps keep their runs (Classes/Tests/KeptRoad.h reads them).
set(VANTLE_ROADS_DIR ${CMAKE_BINARY_DIR}/roads)

# ./test hands ctest 100 "cpus" slots a core (ctest's resource groups). A test takes 100, a whole core, unless it
# names the per cent of a core it keeps busy (CPU_PERCENT of vantle_test and vantle_road, VANTLE_MANAGED_CPU_PERCENT
# in cmake/Managed.cmake), measured: tests that wait most of their time (on the real clock, the simulator's answers
# or a child) run beside the others without two busy tests on one core. A plain ctest ignores the slots.
set(VANTLE_WHOLE_CORE RESOURCE_GROUPS cpus:100)

# vantle_test(NAME [SERIAL] LABEL label [TIMEOUT seconds] [ROAD road] [CPU_PERCENT n [PERCENT_TESTS Suite.Test...]]
#             SOURCES src... LIBS lib...)
# A GoogleTest executable whose tests carry the given ctest label. ROAD: its tests check the kept run of
# that road (vantle_road), which ctest plays before them. CPU_PERCENT: its tests (or the PERCENT_TESTS alone)
# keep n per cent of a core busy.
function(vantle_test NAME)
    cmake_parse_arguments(ARG "SERIAL" "LABEL;TIMEOUT;ROAD;CPU_PERCENT" "SOURCES;LIBS;PERCENT_TESTS" ${ARGN})
    set(sources)
    foreach(src ${ARG_SOURCES})
        get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND sources ${abs})
    endforeach()
    # GoogleMock first: engine headers define names its headers use.
    vantle_jumbo_files(sources ${NAME} "#include <gmock/gmock.h>\n" ${sources})
    vantle_executable(${NAME} ${sources})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} VantleLogLines GTest::gtest GTest::gmock GTest::gtest_main)
    target_precompile_headers(${NAME} REUSE_FROM VantleTestHeaders)
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # SERIAL: tests that measure time in the player run with no busy test loading the machine: ./test runs the
    # label clock-paced after every other test, those tests beside each other (they keep little of a core busy).
    # The label is added once the tests are listed (a second label would not pass through their discovery).
    if(ARG_SERIAL)
        set(file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_clock-paced.cmake)
        file(WRITE ${file} "foreach(test IN LISTS ${NAME}_TESTS)\n"
            "    set_tests_properties(\"\${test}\" PROPERTIES LABELS [==[${ARG_LABEL};clock-paced]==])\n"
            "endforeach()\n")
    endif()
    # TIMEOUT: seconds for each test where the default would cut a long one short.
    set(timeout)
    if(ARG_TIMEOUT)
        set(timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    set(roads)
    if(ARG_ROAD)
        set(roads FIXTURES_REQUIRED road-${ARG_ROAD})
        target_compile_definitions(${NAME} PRIVATE VANTLE_ROADS_DIR="${VANTLE_ROADS_DIR}")
    endif()
    set(properties LABELS ${ARG_LABEL} ${timeout} ${roads})
    set(discovery DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(share ${VANTLE_WHOLE_CORE})
    if(ARG_CPU_PERCENT)
        set(share RESOURCE_GROUPS cpus:${ARG_CPU_PERCENT})
    endif()
    if(ARG_PERCENT_TESTS)
        string(JOIN ":" named ${ARG_PERCENT_TESTS})
        gtest_discover_tests(${NAME} TEST_FILTER "${named}" PROPERTIES ${properties} ${share} ${discovery})
        gtest_discover_tests(${NAME} TEST_FILTER "-${named}" PROPERTIES ${properties} ${VANTLE_WHOLE_CORE} ${discovery})
    else()
        gtest_discover_tests(${NAME} PROPERTIES ${properties} ${share} ${discovery})
    endif()
    if(ARG_SERIAL)
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
    endif()
    set_property(TARGET ${NAME} PROPERTY VANTLE_TEST_LABEL ${ARG_LABEL})
endfunction()

# vantle_road(NAME SCRIPTS file... [FROM road [KEPT name]] [OFFLINE] [FRAMES n] [DEVICE "key = value"...] [TIMEOUT seconds]
#             [ACCOUNT "key = value"...] [CLOCK_AHEAD seconds] [FAULTS plan] [SAVE source] [DOCUMENTS file...]
#             [CPU_PERCENT n])
# A road's play step: the ctest test road.NAME (label player-roads) plays the shipped bundle once through
# support/road.sh into ${VANTLE_ROADS_DIR}/NAME, from a fresh sandbox or from the one the road FROM left,
# and sets up the fixture road-NAME that its checks require (vantle_test ROAD). KEPT: from the sandbox the
# road FROM kept mid-road (its script's "keep-sandbox name"). Scheduled first: the
# play steps are the longest tests.
function(vantle_road NAME)
    cmake_parse_arguments(ARG "OFFLINE" "FROM;KEPT;FRAMES;TIMEOUT;CLOCK_AHEAD;NEWER_ASSET;NEWER_APP;STORE;SAVE_FROM;FAULTS;SAVE;CPU_PERCENT" "SCRIPTS;DEVICE;ACCOUNT;DOCUMENTS" ${ARGN})
    set(command ${CMAKE_SOURCE_DIR}/support/road.sh ${VANTLE_ROADS_DIR}/${NAME} ${ARG_SCRIPTS})
    set(required)
    if(ARG_FROM AND ARG_KEPT)
        list(APPEND command --from ${VANTLE_ROADS_DIR}/${ARG_FROM}/kept/${ARG_KEPT})
        set(required FIXTURES_REQUIRED road-${ARG_FROM})
    elseif(ARG_FROM)
        list(APPEND command --from ${VANTLE_ROADS_DIR}/${ARG_FROM})
        set(required FIXTURES_REQUIRED road-${ARG_FROM})
    endif()
    if(ARG_OFFLINE)
        list(APPEND command --offline)
    endif()
    if(ARG_FRAMES)
        list(APPEND command --frames ${ARG_FRAMES})
    endif()
    foreach(line ${ARG_DEVICE})
        list(APPEND command --device ${line})
    endforeach()
    # DOCUMENTS: files put in the sandbox's Documents folder before the run, as a developer puts them on the device.
    foreach(document ${ARG_DOCUMENTS})
        list(APPEND command --document ${CMAKE_SOURCE_DIR}/${document})
    endforeach()
    # CLOCK_AHEAD: the device's clock starts that many seconds after the machine's.
    if(ARG_CLOCK_AHEAD)
        list(APPEND command --clock-ahead ${ARG_CLOCK_AHEAD})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 1200)
    endif()
    set(environment VANTLE_BUILD_DIR=${CMAKE_BINARY_DIR})
    # ACCOUNT: lines more for the simulator's account (e.g. "secondary = 100"), handed on joined by " | ".
    if(ARG_ACCOUNT)
        string(JOIN " | " account ${ARG_ACCOUNT})
        list(APPEND environment "VANTLE_PLAY_ACCOUNT=${account}")
    endif()
    # NEWER_ASSET: the asset server offers the next asset database, with that asset one version up.
    if(ARG_NEWER_ASSET)
        list(APPEND environment "VANTLE_PLAY_NEWER=${ARG_NEWER_ASSET}")
    endif()
    # NEWER_APP: that database belongs to this application version.
    if(ARG_NEWER_APP)
        list(APPEND environment "VANTLE_PLAY_NEWER_APP=${ARG_NEWER_APP}")
    endif()
    # STORE: a file of more lines for the simulator's store (failing purchases).
    if(ARG_STORE)
        list(APPEND environment "VANTLE_PLAY_STORE=${CMAKE_SOURCE_DIR}/${ARG_STORE}")
    endif()
    # FAULTS: a fault plan file for the simulator (its faults.txt).
    if(ARG_FAULTS)
        list(APPEND environment "VANTLE_PLAY_FAULTS=${CMAKE_SOURCE_DIR}/${ARG_FAULTS}")
    endif()
    # SAVE_FROM: the account's answer carries the career that road left on its account (a save made on another
    # device), offered to the player.
    if(ARG_SAVE_FROM)
        list(APPEND environment "VANTLE_PLAY_SAVE_FROM=${VANTLE_ROADS_DIR}/${ARG_SAVE_FROM}/bundle")
        list(APPEND required road-${ARG_SAVE_FROM})
        if(NOT ARG_FROM)
            list(PREPEND required FIXTURES_REQUIRED)
        endif()
    endif()
    # SAVE: the account's answer carries the career save the content builder makes from that source under
    # Content/ (vantle-content --career-save), as a career saved on another device.
    if(ARG_SAVE)
        get_filename_component(_save_name ${ARG_SAVE} NAME_WE)
        set(_save ${CMAKE_BINARY_DIR}/road-saves/${_save_name})
        if(NOT TARGET road-save-${_save_name})
            add_custom_command(OUTPUT ${_save}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/road-saves
                COMMAND vantle-content --career-save ${CMAKE_SOURCE_DIR}/${ARG_SAVE} ${_save}
                        --build-configuration ${CMAKE_SOURCE_DIR}/support/BuildConfiguration.txt
                DEPENDS vantle-content ${CMAKE_SOURCE_DIR}/${ARG_SAVE} ${CMAKE_SOURCE_DIR}/support/BuildConfiguration.txt
                COMMENT "Making the career save ${_save_name} from ${ARG_SAVE}")
            add_custom_target(road-save-${_save_name} ALL DEPENDS ${_save})
        endif()
        list(APPEND environment "VANTLE_PLAY_SAVE=${_save}")
    endif()
    # CPU_PERCENT: the road's share of a core. A road keeps about three quarters of one busy (it waits on the
    # simulator's answers, its copies and its dumps), and four roads share two cores: their frames are on the frame
    # clock, so a shared core only makes a road slower.
    if(NOT ARG_CPU_PERCENT)
        set(ARG_CPU_PERCENT 50)
    endif()
    add_test(NAME road.${NAME} COMMAND ${command})
    set_tests_properties(road.${NAME} PROPERTIES LABELS player-roads FIXTURES_SETUP road-${NAME} ${required}
        COST 100000 TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}" RESOURCE_GROUPS cpus:${ARG_CPU_PERCENT})
    set_property(GLOBAL APPEND PROPERTY VANTLE_ROADS ${NAME})
endfunction()

# road.reach (label player-roads), once every road is registered: the roads' reach over all their runs
# (support/road-reach.sh), after the last road.
function(vantle_road_reach)
    get_property(roads GLOBAL PROPERTY VANTLE_ROADS)
    if(NOT roads)
        return()
    endif()
    set(fixtures)
    foreach(road ${roads})
        list(APPEND fixtures road-${road})
    endforeach()
    add_test(NAME road.reach COMMAND ${CMAKE_SOURCE_DIR}/support/road-reach.sh ${roads})
    set_tests_properties(road.reach PROPERTIES LABELS player-roads FIXTURES_REQUIRED "${fixtures}"
        ENVIRONMENT VANTLE_BUILD_DIR=${CMAKE_BINARY_DIR} ${VANTLE_WHOLE_CORE})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vantle_road_reach)

# vantle_test_labels(NAME LABEL label TESTS Suite.Test...): the named tests of the vantle_test NAME carry
# the label besides their executable's. Applied after the discovered tests are read.
function(vantle_test_labels NAME)
    cmake_parse_arguments(ARG "" "LABEL" "TESTS" ${ARGN})
    get_property(area TARGET ${NAME} PROPERTY VANTLE_TEST_LABEL)
    set(content "")
    foreach(test ${ARG_TESTS})
        string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES LABELS [==[${area};${ARG_LABEL}]==])\n")
    endforeach()
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_labels-${ARG_LABEL}.cmake)
    file(WRITE ${file} "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# The benchmark programs are built by the target "all-benchmarks" (./bench builds it), not by the build of everything
# the tests need.
add_custom_target(all-benchmarks)

# vantle_benchmark(NAME SOURCES src... LIBS lib... [DEFINITIONS def...]): built by "all-benchmarks", never run by
# the tests.
function(vantle_benchmark NAME)
    if(NOT VANTLE_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
    vantle_executable(${NAME} ${ARG_SOURCES})
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_definitions(${NAME} PRIVATE ${ARG_DEFINITIONS})
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks
        EXCLUDE_FROM_ALL TRUE)
    add_dependencies(all-benchmarks ${NAME})
endfunction()

# vantle_fuzzer(NAME SOURCES src... LIBS lib... [REACH floor source...])
# A libFuzzer target (LLVMFuzzerTestOneInput), build/fuzz/bin/NAME, run briefly by ctest with the label "fuzz",
# starting from the committed seeds of the folder's seeds/ (new inputs go to build/fuzz/corpus/NAME).
# An input counts as hung after 30 s. Where a few bytes can declare a large amount of work (a compressed
# mesh of 16M packed items takes seconds in this instrumented build), the target bounds the work it asks
# for per input (the mesh targets: FuzzMeshes.h).
# REACH adds a "fuzz-reach" test: the committed seeds alone must cover at least floor percent of the
# lines of the given readers: sources, or SOURCE:FUNCTION for the functions of that name in a source (paths
# from the source root; support/reach-coverage.py). The target links its own copy of the C++
# sources, compiled with coverage mapping, in place of the libraries' objects; C# sources are counted by
# the script runtime's coverage profiler (support/managed-coverage.py reads what it writes).
function(vantle_fuzzer NAME)
    if(NOT VANTLE_FUZZ_BUILD)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;REACH" ${ARGN})
    vantle_executable(${NAME} ${ARG_SOURCES})
    target_compile_options(${NAME} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_libraries(${NAME} PRIVATE ${ARG_LIBS})
    target_link_options(${NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/bin)
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/corpus/${NAME})
    set(seeds)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
        set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
    endif()
    add_test(NAME fuzz.${NAME}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            LLVM_PROFILE_FILE=${CMAKE_BINARY_DIR}/fuzz/profiles/${NAME}.profraw
            $<TARGET_FILE:${NAME}> -max_total_time=${VANTLE_FUZZ_SECONDS} -rss_limit_mb=2048
            -timeout=30 ${corpus} ${seeds})
    set_tests_properties(fuzz.${NAME} PROPERTIES LABELS fuzz TIMEOUT 300 ${VANTLE_WHOLE_CORE})
    # The profiles' folder is there before any target runs: the script runtime's coverage profiler (a target
    # with C# sources) does not make it, and a native target's run that would may not have ended yet.
    file(MAKE_DIRECTORY ${corpus} ${CMAKE_BINARY_DIR}/fuzz/profiles)
    if(ARG_REACH)
        list(POP_FRONT ARG_REACH floor)
        # C# sources are counted by the script runtime's coverage profiler, which the target loads itself.
        # A reader is a source or SOURCE:FUNCTION (support/reach-coverage.py); the sources are compiled.
        set(reached ${ARG_REACH})
        list(TRANSFORM reached REPLACE ":.*$" "")
        list(REMOVE_DUPLICATES reached)
        list(FILTER reached EXCLUDE REGEX "\\.(cs|h)$")
        list(TRANSFORM reached PREPEND ${CMAKE_SOURCE_DIR}/)
        if(reached)
            set_property(GLOBAL APPEND PROPERTY VANTLE_JUMBO_SINGLES ${reached})
            add_library(${NAME}Reach OBJECT ${reached})
            target_link_libraries(${NAME}Reach PRIVATE ${ARG_LIBS})
            target_compile_options(${NAME}Reach PRIVATE -fsanitize=fuzzer-no-link -fprofile-instr-generate
                -fcoverage-mapping)
            target_sources(${NAME} PRIVATE $<TARGET_OBJECTS:${NAME}Reach>)
            target_link_options(${NAME} PRIVATE -fprofile-instr-generate)
        endif()
        add_test(NAME fuzz-reach.${NAME}
            COMMAND ${CMAKE_SOURCE_DIR}/support/fuzz-reach.sh $<TARGET_FILE:${NAME}> "${seeds}" ${floor} ${ARG_REACH})
        set_tests_properties(fuzz-reach.${NAME} PROPERTIES LABELS fuzz-reach TIMEOUT 300 ${VANTLE_WHOLE_CORE})
    endif()
endfunction()

# vantle_player_assemblies(NAME [BESIDE] dll...): assemblies the tests of the vantle_test NAME put into a
# player's bundle. A player that runs ahead of time only loads each with its module beside it:
# cmake/ScriptsAot.cmake compiles them into VANTLE_AOT_MODULES_DIR, which NAME's sources get (empty without
# the modules; Classes/Tests/AheadOfTimeModules.h copies them), or with BESIDE beside the assembly itself
# (for a bundle that links the assembly's folder).
function(vantle_player_assemblies NAME)
    cmake_parse_arguments(ARG "BESIDE" "" "" ${ARGN})
    set(_where COPY)
    if(ARG_BESIDE)
        set(_where BESIDE)
    endif()
    string(REPLACE ";" "|" _dlls "${ARG_UNPARSED_ARGUMENTS}")
    set_property(GLOBAL APPEND PROPERTY VANTLE_PLAYER_ASSEMBLIES "${NAME}|${_where}|${_dlls}")
endfunction()
