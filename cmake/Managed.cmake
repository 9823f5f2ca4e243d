# The managed code: each of our assemblies is compiled by mcs from its folders under scripts/ into the
# bundle's Data/Managed/, in dependency order, and the test probes (scripts/probes) into the tests' Managed
# folder, which only test bundles and tests use; every Tests/ folder under scripts/ becomes an NUnit test
# assembly whose fixtures are registered one by one in ctest; every Benchmarks/ folder becomes an
# executable run by hand (or by ./bench). Fuzz/ folders hold the entries of the engine host's fuzz target
# (Runtime/Mono/Host/Fuzz), built there.
#
# A fixture's ctest labels are its [Property("Label", "managed-build")] value (several labels separated by
# commas) and its NUnit categories (which cannot hold a dash); a fixture without either is labelled with its
# area's folder name. [Property("Serial", "true")] gives a fixture its own host and the label clock-paced, which
# ./test runs after every other test (cmake/Vantle.cmake, vantle_test SERIAL).

# ---------------------------------------------------------------------------------------------------
# Script mode: `cmake -P Managed.cmake` with MANAGED_MODE=discover writes the ctest file of one test
# assembly from the runner's list of fixtures. Runs at build time, after the test assembly is built.
if(CMAKE_SCRIPT_MODE_FILE)
    cmake_policy(SET CMP0057 NEW)
    if(NOT MANAGED_MODE STREQUAL "discover")
        message(FATAL_ERROR "Managed.cmake: unknown MANAGED_MODE '${MANAGED_MODE}'")
    endif()
    separate_arguments(_host UNIX_COMMAND "${HOST}")
    # Listing needs no graphics: LIST_HOST, when given, lists the fixtures that HOST runs.
    set(_list_host ${_host})
    if(LIST_HOST)
        separate_arguments(_list_host UNIX_COMMAND "${LIST_HOST}")
    endif()
    execute_process(
        COMMAND ${_list_host} ${RUNNER} --list --lib ${LIBDIR} ${ASSEMBLY}
        OUTPUT_VARIABLE _listing ERROR_VARIABLE _errors RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "Listing the fixtures of ${ASSEMBLY} failed (${_rc}):\n${_listing}${_errors}")
    endif()
    string(REPLACE "\n" ";" _lines "${_listing}")
    set(_content "# Generated from ${ASSEMBLY}: one ctest per NUnit fixture.\n")
    set(_count 0)
    # The fixtures that share one host (support/managed-shared.sh), their labels together; the others run
    # in a host of their own: serial fixtures, and those OWN_HOST names (the area alone: all of them).
    separate_arguments(_own UNIX_COMMAND "${OWN_HOST}")
    # The per cent of a core a test keeps busy ("<test>=<n>" in CPU_PERCENT; a whole core, 100, unless named).
    separate_arguments(_percents UNIX_COMMAND "${CPU_PERCENT}")
    function(_percent_of test out)
        set(n 100)
        foreach(_entry IN LISTS _percents)
            if(_entry MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL test)
                set(n ${CMAKE_MATCH_2})
            endif()
        endforeach()
        set(${out} ${n} PARENT_SCOPE)
    endfunction()
    separate_arguments(_writers UNIX_COMMAND "${DEVICE_WRITERS}")
    set(_shared_lock "")
    set(_shared)
    set(_shared_labels)
    set(_shared_tests)
    set(_cmd "")
    foreach(_part IN LISTS _host)
        string(APPEND _cmd " [==[${_part}]==]")
    endforeach()
    # A fixture in a host of its own.
    macro(_own_host_test fixture labels extra)
        _percent_of("${PREFIX}${fixture}" _n)
        string(APPEND _content
            "add_test([==[${PREFIX}${fixture}]==]${_cmd} [==[${RUNNER}]==] --lib [==[${LIBDIR}]==]"
            " [==[${ASSEMBLY}]==] --fixture [==[${fixture}]==])\n"
            "set_tests_properties([==[${PREFIX}${fixture}]==] PROPERTIES LABELS [==[${labels}]==]"
            " WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT 300 RESOURCE_GROUPS cpus:${_n}${extra})\n")
    endmacro()
    foreach(_line IN LISTS _lines)
        if(_line STREQUAL "")
            continue()
        endif()
        string(REPLACE "\t" ";" _fields "${_line}")
        list(GET _fields 0 _fixture)
        list(LENGTH _fields _nfields)
        set(_labels "${DEFAULT_LABEL}")
        if(_nfields GREATER 1)
            list(GET _fields 1 _cats)
            if(NOT _cats STREQUAL "")
                string(REPLACE "," ";" _labels "${_cats}")
            endif()
        endif()
        # A fixture that paces itself by the clock runs with no busy test loading the machine (label clock-paced).
        set(_serial "")
        if(_nfields GREATER 2)
            list(GET _fields 2 _mode)
            if(_mode STREQUAL "serial")
                set(_serial TRUE)
                list(APPEND _labels clock-paced)
            endif()
        endif()
        set(_lock "")
        if("${DEFAULT_AREA}=${_fixture}" IN_LIST _writers)
            set(_lock " RESOURCE_LOCK [==[${DEFAULT_AREA}-device]==]")
        endif()
        math(EXPR _count "${_count} + 1")
        if(RESULTS AND _serial STREQUAL "" AND NOT "${DEFAULT_AREA}" IN_LIST _own
           AND NOT "${DEFAULT_AREA}=${_fixture}" IN_LIST _own)
            list(APPEND _shared ${_fixture})
            if(_lock)
                set(_shared_lock "${_lock}")
            endif()
            list(APPEND _shared_labels ${_labels})
            string(APPEND _shared_tests
                "add_test([==[${PREFIX}${_fixture}]==] [==[${SUPPORT}/managed-result.sh]==] [==[${RESULTS}]==]"
                " [==[${_fixture}]==])\n"
                "set_tests_properties([==[${PREFIX}${_fixture}]==] PROPERTIES LABELS [==[${_labels}]==]"
                " TIMEOUT 300 FIXTURES_REQUIRED [==[host-${PREFIX}]==] RESOURCE_GROUPS cpus:25)\n")
            continue()
        endif()
        _own_host_test("${_fixture}" "${_labels}" "${_lock}")
    endforeach()
    # One run of the shared fixtures, which their tests require; a fixture alone keeps its own host.
    list(LENGTH _shared _nshared)
    if(_nshared EQUAL 1)
        _own_host_test("${_shared}" "${_shared_labels}" "${_shared_lock}")
    elseif(_nshared GREATER 1)
        list(REMOVE_DUPLICATES _shared_labels)
        _percent_of("${PREFIX}shared-host" _n)
        string(CONCAT _run "add_test([==[${PREFIX}shared-host]==] [==[${SUPPORT}/managed-shared.sh]==]"
            " [==[${RESULTS}]==]${_cmd} [==[${RUNNER}]==] --lib [==[${LIBDIR}]==] [==[${ASSEMBLY}]==]")
        foreach(_fixture IN LISTS _shared)
            string(APPEND _run " --fixture [==[${_fixture}]==]")
        endforeach()
        string(APPEND _content "${_run})\n"
            "set_tests_properties([==[${PREFIX}shared-host]==] PROPERTIES LABELS [==[${_shared_labels}]==]"
            " WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT 1200 FIXTURES_SETUP [==[host-${PREFIX}]==]"
            " RESOURCE_GROUPS cpus:${_n}${_shared_lock})\n"
            "${_shared_tests}")
    endif()
    if(_count EQUAL 0)
        string(APPEND _content
            "add_test([==[${PREFIX}NO_FIXTURES]==] [==[${CMAKE_COMMAND}]==] -E false)\n"
            "set_tests_properties([==[${PREFIX}NO_FIXTURES]==] PROPERTIES LABELS [==[${DEFAULT_LABEL}]==]"
            " RESOURCE_GROUPS cpus:100)\n")
    endif()
    file(WRITE "${OUTPUT}" "${_content}")
    return()
endif()

# ---------------------------------------------------------------------------------------------------
# Tools.
find_program(VANTLE_MCS mcs)
find_program(VANTLE_MONO mono)
if(NOT VANTLE_MCS OR NOT VANTLE_MONO)
    message(FATAL_ERROR "mcs and mono are needed for the managed code (Debian package mono-devel)")
endif()
find_file(VANTLE_NUNIT_FRAMEWORK nunit.framework.dll
    PATHS /usr/lib/cli/nunit.framework-2.6.3 NO_DEFAULT_PATH)
find_file(VANTLE_NUNIT_CORE nunit.core.dll PATHS /usr/lib/cli/nunit.core-2.6.3 NO_DEFAULT_PATH)
find_file(VANTLE_NUNIT_CORE_INTERFACES nunit.core.interfaces.dll
    PATHS /usr/lib/cli/nunit.core.interfaces-2.6.3 NO_DEFAULT_PATH)
if(NOT VANTLE_NUNIT_FRAMEWORK OR NOT VANTLE_NUNIT_CORE OR NOT VANTLE_NUNIT_CORE_INTERFACES)
    message(FATAL_ERROR "NUnit 2.6 is needed for the managed tests (Debian package libnunit-cil-dev)")
endif()

set(VANTLE_SCRIPTS_DIR ${CMAKE_SOURCE_DIR}/scripts)
set(VANTLE_MANAGED_TESTS_DIR ${CMAKE_BINARY_DIR}/managed-tests)
set(VANTLE_MANAGED_BENCHMARKS_DIR ${CMAKE_BINARY_DIR}/managed-benchmarks)
file(MAKE_DIRECTORY ${VANTLE_MANAGED_DIR} ${VANTLE_MANAGED_TESTS_DIR} ${VANTLE_MANAGED_BENCHMARKS_DIR})

# How a managed test runs: the command that starts the runner. Pure logic runs under plain Mono; tests
# that need the engine run inside the engine's own host (see the test areas below).
set(VANTLE_MANAGED_TEST_HOST "${VANTLE_MONO} --debug")

# The platform libraries every assembly may use (the profile the player ships).
set(VANTLE_MANAGED_SYSTEM_REFS System.dll System.Core.dll System.Xml.dll)

set(_mcs_flags -noconfig -nologo -debug -warnaserror+)
# The development build (Debug) compiles the developer menu, its cheats and screens; Release leaves them out.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(VANTLE_DEVELOPMENT_BUILD ON)
    list(APPEND _mcs_flags -optimize- -define:DEBUG -define:TRACE -define:DEVELOPMENT_BUILD)
else()
    set(VANTLE_DEVELOPMENT_BUILD OFF)
    list(APPEND _mcs_flags -optimize+ -define:TRACE)
endif()
foreach(_ref ${VANTLE_MANAGED_SYSTEM_REFS})
    list(APPEND _mcs_flags -r:${_ref})
endforeach()
set(VANTLE_MCS_FLAGS ${_mcs_flags})

# Sources of a list of folders under scripts/, leaving out Tests/ and Benchmarks/.
function(_vantle_managed_sources OUT)
    set(found_all)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${VANTLE_SCRIPTS_DIR}/${dir}/*.cs)
        list(APPEND found_all ${found})
    endforeach()
    list(FILTER found_all EXCLUDE REGEX "/(Tests|Benchmarks|Fuzz)/")
    list(SORT found_all)
    set(${OUT} ${found_all} PARENT_SCOPE)
endfunction()

# _vantle_mcs(OUTPUT file TARGET kind SOURCES ... REFS ... [EXTRA flags...] [DEPENDS files...])
# One mcs call; rebuilt when a source, a referenced assembly or another listed file changes.
function(_vantle_mcs)
    cmake_parse_arguments(ARG "" "OUTPUT;TARGET" "SOURCES;REFS;EXTRA;DEPENDS" ${ARGN})
    set(ref_flags)
    foreach(ref ${ARG_REFS})
        list(APPEND ref_flags -r:${ref})
        # Code that can use the engine API's types compiles the parts that need them.
        if(ref MATCHES "/VantleEngine\\.dll$")
            list(APPEND ref_flags -define:VANTLE_ENGINE_API)
        endif()
    endforeach()
    get_filename_component(out_name ${ARG_OUTPUT} NAME)
    add_custom_command(
        OUTPUT ${ARG_OUTPUT} ${ARG_OUTPUT}.mdb
        COMMAND ${VANTLE_MCS} ${VANTLE_MCS_FLAGS} -target:${ARG_TARGET} -out:${ARG_OUTPUT}
                ${ref_flags} ${ARG_EXTRA} ${ARG_SOURCES}
        DEPENDS ${ARG_SOURCES} ${ARG_REFS} ${ARG_DEPENDS}
        COMMENT "Compiling C# ${out_name}"
        VERBATIM)
endfunction()

# ---------------------------------------------------------------------------------------------------
# Our assemblies, lowest first: NAME, its folders under scripts/, and the assemblies it references.
# An assembly with no sources yet is skipped, and dependants do not reference it.
set(VANTLE_MANAGED_ASSEMBLIES VantleEngine Kobrix.Localisation.Types Sonority.Core
    Assembly-CSharp-firstpass Assembly-CSharp)
set(_dirs_VantleEngine engine-api engine-gui)
set(_deps_VantleEngine)
set(_dirs_Kobrix.Localisation.Types localisation-types)
set(_deps_Kobrix.Localisation.Types VantleEngine)
set(_dirs_Sonority.Core audio-events)
set(_deps_Sonority.Core VantleEngine)
set(_dirs_Assembly-CSharp-firstpass sprite-toolkit ui-toolkit)
set(_deps_Assembly-CSharp-firstpass VantleEngine Kobrix.Localisation.Types Sonority.Core)
set(_dirs_Assembly-CSharp game)
set(_deps_Assembly-CSharp VantleEngine Kobrix.Localisation.Types Sonority.Core Assembly-CSharp-firstpass)

set(_built_assemblies)
set(_all_outputs)
foreach(asm ${VANTLE_MANAGED_ASSEMBLIES})
    _vantle_managed_sources(sources ${_dirs_${asm}})
    # Everything this assembly can reach, lowest first, for the tests and benchmarks of its folders.
    set(_closure_${asm})
    foreach(dep ${_deps_${asm}})
        if(dep IN_LIST _built_assemblies)
            foreach(sub ${_closure_${dep}})
                if(NOT sub IN_LIST _closure_${asm})
                    list(APPEND _closure_${asm} ${sub})
                endif()
            endforeach()
        endif()
    endforeach()
    if(NOT sources)
        message(STATUS "C# assembly ${asm}: no sources yet, skipped")
        continue()
    endif()
    set(refs)
    foreach(dep ${_closure_${asm}})
        list(APPEND refs ${VANTLE_MANAGED_DIR}/${dep}.dll)
    endforeach()
    # Ahead of time, the engine assembly's internal calls need a tail for its method table (see
    # cmake/MethodTableTail.cmake); it is the last source.
    if(asm STREQUAL "VantleEngine" AND VANTLE_SCRIPTS_AOT)
        set(_tail ${CMAKE_BINARY_DIR}/generated/${asm}.MethodTableTail.cs)
        set(_tail_dirs)
        foreach(dir ${_dirs_${asm}})
            list(APPEND _tail_dirs ${VANTLE_SCRIPTS_DIR}/${dir})
        endforeach()
        string(REPLACE ";" "\\;" _tail_dirs_arg "${_tail_dirs}")
        add_custom_command(OUTPUT ${_tail}
            COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_tail} -DNAMESPACE=VantleEngine "-DDIRS=${_tail_dirs}"
                    -P ${CMAKE_SOURCE_DIR}/cmake/MethodTableTail.cmake
            DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/MethodTableTail.cmake
            COMMENT "Writing the method table tail of ${asm}"
            VERBATIM)
        list(APPEND sources ${_tail})
    endif()
    _vantle_mcs(OUTPUT ${VANTLE_MANAGED_DIR}/${asm}.dll TARGET library SOURCES ${sources} REFS ${refs})
    list(APPEND _closure_${asm} ${asm})
    list(APPEND _built_assemblies ${asm})
    list(APPEND _all_outputs ${VANTLE_MANAGED_DIR}/${asm}.dll)
endforeach()

# The game assembly as a release build compiles it (no DEBUG, no DEVELOPMENT_BUILD), for the tests that check
# what a release leaves out; named apart so that it loads beside the shipped one.
set(VANTLE_RELEASE_GAME_ASSEMBLY ${VANTLE_MANAGED_TESTS_DIR}/release/Assembly-CSharp.Release.dll)
if(VANTLE_DEVELOPMENT_BUILD AND "Assembly-CSharp" IN_LIST _built_assemblies)
    _vantle_managed_sources(_release_sources ${_dirs_Assembly-CSharp})
    set(_release_refs)
    foreach(dep ${_deps_Assembly-CSharp})
        list(APPEND _release_refs -r:${VANTLE_MANAGED_DIR}/${dep}.dll)
    endforeach()
    set(_release_flags -noconfig -nologo -warnaserror+ -optimize+ -define:TRACE -define:VANTLE_ENGINE_API)
    foreach(_ref ${VANTLE_MANAGED_SYSTEM_REFS})
        list(APPEND _release_flags -r:${_ref})
    endforeach()
    add_custom_command(
        OUTPUT ${VANTLE_RELEASE_GAME_ASSEMBLY}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTLE_MANAGED_TESTS_DIR}/release
        COMMAND ${VANTLE_MCS} ${_release_flags} -target:library -out:${VANTLE_RELEASE_GAME_ASSEMBLY}
                ${_release_refs} ${_release_sources}
        DEPENDS ${_release_sources} ${VANTLE_MANAGED_DIR}/Assembly-CSharp.dll
        COMMENT "Compiling C# Assembly-CSharp as a release build"
        VERBATIM)
    list(APPEND _all_outputs ${VANTLE_RELEASE_GAME_ASSEMBLY})
endif()

# The test probes (scripts/probes): the reports, probes and rigs of the test content, over every assembly
# of the game. They go into the tests' Managed folder, beside links to the shipped assemblies, and never
# into the bundle's.
set(_test_managed_links)
foreach(asm ${_built_assemblies})
    foreach(file ${asm}.dll ${asm}.dll.mdb)
        add_custom_command(OUTPUT ${VANTLE_TEST_MANAGED_DIR}/${file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTLE_TEST_MANAGED_DIR}
            COMMAND ${CMAKE_COMMAND} -E create_symlink ${VANTLE_MANAGED_DIR}/${file} ${VANTLE_TEST_MANAGED_DIR}/${file}
            DEPENDS ${VANTLE_MANAGED_DIR}/${file}
            VERBATIM)
        list(APPEND _test_managed_links ${VANTLE_TEST_MANAGED_DIR}/${file})
    endforeach()
endforeach()
_vantle_managed_sources(_probe_sources probes)
if(NOT _probe_sources)
    message(FATAL_ERROR "scripts/probes: the test probes' folder holds no sources")
endif()
set(_probe_refs)
foreach(asm ${_built_assemblies})
    list(APPEND _probe_refs ${VANTLE_MANAGED_DIR}/${asm}.dll)
endforeach()
# The links make the folder the assembly is written into.
_vantle_mcs(OUTPUT ${VANTLE_PROBE_ASSEMBLY_PATH} TARGET library SOURCES ${_probe_sources} REFS ${_probe_refs}
    DEPENDS ${_test_managed_links})
set(_test_managed_files ${_test_managed_links} ${VANTLE_PROBE_ASSEMBLY_PATH})
list(APPEND _all_outputs ${_test_managed_files})

# Which assembly a folder under scripts/ belongs to (longest listed prefix wins).
function(_vantle_owner_assembly REL OUT)
    set(best "")
    set(best_len 0)
    foreach(asm ${VANTLE_MANAGED_ASSEMBLIES})
        foreach(dir ${_dirs_${asm}})
            string(LENGTH "${dir}" len)
            if((REL STREQUAL dir OR REL MATCHES "^${dir}/") AND len GREATER best_len)
                set(best ${asm})
                set(best_len ${len})
            endif()
        endforeach()
    endforeach()
    set(${OUT} ${best} PARENT_SCOPE)
endfunction()

# The references of code beside an assembly: that assembly and everything below it; the game's tests and
# benchmarks also reach the test probes.
function(_vantle_area_refs ASM OUT)
    set(refs)
    foreach(dep ${_closure_${ASM}})
        list(APPEND refs ${VANTLE_MANAGED_DIR}/${dep}.dll)
    endforeach()
    if(ASM STREQUAL "Assembly-CSharp")
        list(APPEND refs ${VANTLE_PROBE_ASSEMBLY_PATH})
    endif()
    set(${OUT} ${refs} PARENT_SCOPE)
endfunction()

# ---------------------------------------------------------------------------------------------------
# The test runner: NUnit 2.6's engine, one fixture per run, a closing line ctest's output can show.
set(VANTLE_NUNIT_RUNNER ${VANTLE_MANAGED_TESTS_DIR}/vantle-nunit-runner.exe)
_vantle_managed_sources(_runner_sources tools/nunit-runner)
_vantle_mcs(OUTPUT ${VANTLE_NUNIT_RUNNER} TARGET exe SOURCES ${_runner_sources}
    REFS ${VANTLE_NUNIT_CORE} ${VANTLE_NUNIT_CORE_INTERFACES})
list(APPEND _all_outputs ${VANTLE_NUNIT_RUNNER})
# The shared host's run hides no fixture's failure (support/managed-shared.sh).
add_test(NAME managed-host.ASharedRunHidesNoFailure
    COMMAND ${CMAKE_SOURCE_DIR}/support/Tests/shared-host-faults.sh ${VANTLE_MCS} ${VANTLE_MONO} ${VANTLE_NUNIT_RUNNER}
        ${VANTLE_NUNIT_FRAMEWORK})
set_tests_properties(managed-host.ASharedRunHidesNoFailure PROPERTIES LABELS game-frames-4 ${VANTLE_WHOLE_CORE})

# One test assembly per Tests/ folder. A folder's area is the path above Tests/ ("game/career").
# Tests that need the engine run inside the engine's own host: an executable target that, like mono,
# takes the runner and its arguments. Any CMakeLists.txt may name it and the areas it serves:
#   set_property(GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_HOST <target>)
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-api)
# Areas that draw also ask the host for the player's graphics start (its --graphics option):
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS engine-api/Graphics)
# An area that tests what only the development build compiles is left out of the other builds:
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_DEVELOPMENT_AREAS game/screens/Dev)
# An area may run on the Data folder of a test bundle (the host's --data option) instead of the bundle's:
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA "engine-api/Graphics=<folder>")
# and a drawing area on the simulated device of a device file (the host's --device option):
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE "game/ui/Popups=<file>")
get_property(_engine_host GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_HOST)
get_property(_engine_areas GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS)
get_property(_graphics_areas GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS)
get_property(_engine_data GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA)
get_property(_engine_device GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE)
get_property(_development_areas GLOBAL PROPERTY VANTLE_MANAGED_DEVELOPMENT_AREAS)
# An assembly's fixtures share one host run (support/managed-shared.sh), each still its own ctest test reading
# its result; a fixture that needs a fresh process (or every fixture of an area) keeps a host of its own:
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_OWN_HOST "game/flow" "engine-api=<fixture>")
get_property(_own_host GLOBAL PROPERTY VANTLE_MANAGED_OWN_HOST)
string(REPLACE ";" " " _own_host "${_own_host}")
# The runs that keep less than a core busy, in per cent of a core (a fixture's result reader keeps 25):
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_CPU_PERCENT "<area>:shared-host=25" "<area>:<fixture>=50")
get_property(_managed_percents GLOBAL PROPERTY VANTLE_MANAGED_CPU_PERCENT)
string(REPLACE ";" " " _managed_percents "${_managed_percents}")
# Fixtures that change files other processes of their area read (a bundle's device folders) never run at the
# same time; a shared host holding one of them takes the lock too:
#   set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_DEVICE_WRITERS "game/common=<fixture>")
get_property(_device_writers GLOBAL PROPERTY VANTLE_MANAGED_DEVICE_WRITERS)
string(REPLACE ";" " " _device_writers "${_device_writers}")

file(GLOB_RECURSE _all_script_files CONFIGURE_DEPENDS ${VANTLE_SCRIPTS_DIR}/*.cs)
set(_test_files ${_all_script_files})
list(FILTER _test_files INCLUDE REGEX "/Tests/")
set(_test_dirs)
foreach(f ${_test_files})
    string(REGEX REPLACE "/Tests/.*$" "/Tests" d "${f}")
    list(APPEND _test_dirs ${d})
endforeach()
list(REMOVE_DUPLICATES _test_dirs)
list(SORT _test_dirs)

foreach(test_dir ${_test_dirs})
    file(RELATIVE_PATH rel ${VANTLE_SCRIPTS_DIR} ${test_dir})
    string(REGEX REPLACE "/Tests$" "" area "${rel}")
    if(area IN_LIST _development_areas AND NOT VANTLE_DEVELOPMENT_BUILD)
        continue()
    endif()
    _vantle_owner_assembly(${area} owner)
    if(NOT owner)
        message(FATAL_ERROR "scripts/${rel}: its folder belongs to no assembly (see cmake/Managed.cmake)")
    endif()
    if(NOT owner IN_LIST _built_assemblies)
        message(FATAL_ERROR "scripts/${rel}: assembly ${owner} has no sources to test")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${test_dir}/*.cs)
    list(SORT sources)
    string(REPLACE "/" "." dotted "${area}")
    set(test_dll ${VANTLE_MANAGED_TESTS_DIR}/${dotted}.Tests.dll)
    _vantle_area_refs(${owner} refs)
    _vantle_mcs(OUTPUT ${test_dll} TARGET library SOURCES ${sources}
        REFS ${refs} ${VANTLE_NUNIT_FRAMEWORK})

    set(host "${VANTLE_MANAGED_TEST_HOST}")
    set(list_host "${host}")
    set(host_target)
    if(area IN_LIST _engine_areas)
        if(NOT _engine_host)
            message(FATAL_ERROR "scripts/${rel}: its tests need the engine host, and none is named")
        endif()
        set(host "$<TARGET_FILE:${_engine_host}>")
        set(list_host "${host}")
        foreach(entry ${_engine_data})
            if(entry MATCHES "^${area}=(.+)$")
                string(APPEND host " --data ${CMAKE_MATCH_1}")
            endif()
        endforeach()
        if(area IN_LIST _graphics_areas)
            string(APPEND host " --graphics")
            foreach(entry ${_engine_device})
                if(entry MATCHES "^${area}=(.+)$")
                    string(APPEND host " --device ${CMAKE_MATCH_1}")
                endif()
            endforeach()
        endif()
        set(host_target ${_engine_host})
    endif()
    get_filename_component(default_label ${area} NAME)
    set(ctest_file ${VANTLE_MANAGED_TESTS_DIR}/${dotted}.Tests.ctest.cmake)
    add_custom_command(
        OUTPUT ${ctest_file}
        COMMAND ${CMAKE_COMMAND} -DMANAGED_MODE=discover "-DHOST=${host}" "-DLIST_HOST=${list_host}" -DRUNNER=${VANTLE_NUNIT_RUNNER}
                -DLIBDIR=${VANTLE_TEST_MANAGED_DIR} -DASSEMBLY=${test_dll} -DOUTPUT=${ctest_file}
                -DPREFIX=${area}: -DDEFAULT_LABEL=${default_label}
                -DWORKDIR=${VANTLE_MANAGED_TESTS_DIR} -DRESULTS=${VANTLE_MANAGED_TESTS_DIR}/shared/${dotted}
                -DSUPPORT=${CMAKE_SOURCE_DIR}/support -DDEFAULT_AREA=${area} "-DOWN_HOST=${_own_host}"
                "-DCPU_PERCENT=${_managed_percents}"
                "-DDEVICE_WRITERS=${_device_writers}"
                -P ${CMAKE_CURRENT_LIST_FILE}
        DEPENDS ${test_dll} ${VANTLE_NUNIT_RUNNER} ${CMAKE_CURRENT_LIST_FILE} ${host_target} ${_test_managed_files}
        COMMENT "Listing the C# fixtures of ${dotted}.Tests"
        VERBATIM)
    list(APPEND _all_outputs ${test_dll} ${ctest_file})

    # ctest reads the list when it runs; before the first build a placeholder says so and fails.
    set(include_file ${VANTLE_MANAGED_TESTS_DIR}/${dotted}.Tests.include.cmake)
    file(WRITE ${include_file}
        "if(EXISTS [==[${ctest_file}]==])\n"
        "  include([==[${ctest_file}]==])\n"
        "else()\n"
        "  add_test([==[${area}:NOT_BUILT]==] [==[${CMAKE_COMMAND}]==] -E false)\n"
        "  set_tests_properties([==[${area}:NOT_BUILT]==] PROPERTIES LABELS [==[${default_label}]==]"
        " RESOURCE_GROUPS cpus:100)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endforeach()

# ---------------------------------------------------------------------------------------------------
# One executable per Benchmarks/ folder, built with the rest and run by hand:
#   build/benchmarks/managed-<area> [--benchmark_repetitions=N]
# A Benchmarks/*.rsp file adds mcs options (e.g. -pkg:newtonsoft-json for a reference library).
set(_bench_files ${_all_script_files})
list(FILTER _bench_files INCLUDE REGEX "/Benchmarks/")
set(_bench_dirs)
set(_bench_outputs)
foreach(f ${_bench_files})
    string(REGEX REPLACE "/Benchmarks/.*$" "/Benchmarks" d "${f}")
    list(APPEND _bench_dirs ${d})
endforeach()
list(REMOVE_DUPLICATES _bench_dirs)
list(SORT _bench_dirs)
set(_bench_launchers)
if(VANTLE_BENCHMARKS)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endif()
foreach(bench_dir ${_bench_dirs})
    file(RELATIVE_PATH rel ${VANTLE_SCRIPTS_DIR} ${bench_dir})
    string(REGEX REPLACE "/Benchmarks$" "" area "${rel}")
    _vantle_owner_assembly(${area} owner)
    if(NOT owner OR NOT owner IN_LIST _built_assemblies)
        message(FATAL_ERROR "scripts/${rel}: its folder belongs to no built assembly")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${bench_dir}/*.cs)
    file(GLOB rsp_files CONFIGURE_DEPENDS ${bench_dir}/*.rsp)
    list(SORT sources)
    set(extra)
    foreach(rsp ${rsp_files})
        list(APPEND extra @${rsp})
    endforeach()
    string(REPLACE "/" "." dotted "${area}")
    set(bench_exe ${VANTLE_MANAGED_BENCHMARKS_DIR}/${dotted}.Benchmarks.exe)
    _vantle_area_refs(${owner} refs)
    _vantle_mcs(OUTPUT ${bench_exe} TARGET exe SOURCES ${sources} REFS ${refs} EXTRA ${extra}
        DEPENDS ${rsp_files})
    list(APPEND _bench_outputs ${bench_exe})
    if(VANTLE_BENCHMARKS)
        string(REPLACE "/" "-" dashed "${area}")
        set(launcher ${CMAKE_BINARY_DIR}/benchmarks/managed-${dashed})
        list(APPEND _bench_launchers ${launcher})
        # A benchmark reads the sources it measures from the checkout this build was made from.
        set(content_env "VANTLE_CONTENT_DIR='${CMAKE_SOURCE_DIR}/Content' ")
        if(area IN_LIST _engine_areas)
            # Code that needs the engine runs inside the engine's own host, on the data its tests run on.
            set(host_options "")
            set(host_env "${content_env}")
            foreach(entry ${_engine_data})
                if(entry MATCHES "^${area}=(.+)$")
                    string(APPEND host_options " --data '${CMAKE_MATCH_1}'")
                endif()
            endforeach()
            if(area IN_LIST _graphics_areas)
                string(APPEND host_options " --graphics")
                # The software rasteriser draws on the calling thread: its worker threads, woken and put to
                # sleep around every draw, would move the timed thread between cores and into cold caches,
                # which a device's own GPU does not do.
                set(host_env "${content_env}LP_NUM_THREADS=0 ")
            endif()
            file(GENERATE OUTPUT ${launcher}
                CONTENT "#!/bin/sh\n# Runs the C# benchmarks of scripts/${area} (built by the build) in the engine host.\n${host_env}exec '$<TARGET_FILE:${_engine_host}>'${host_options} '${bench_exe}' \"$@\"\n"
                FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                    WORLD_EXECUTE)
        else()
            file(WRITE ${launcher}
                "#!/bin/sh\n"
                "# Runs the C# benchmarks of scripts/${area} (built by the build).\n"
                "${content_env}MONO_PATH='${VANTLE_TEST_MANAGED_DIR}' exec '${VANTLE_MONO}' --optimize=all '${bench_exe}' \"$@\"\n")
            file(CHMOD ${launcher} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                WORLD_READ WORLD_EXECUTE)
        endif()
    endif()
endforeach()

# A launcher whose Benchmarks/ folder has gone (moved or removed) goes with it.
if(VANTLE_BENCHMARKS)
    file(GLOB _old_launchers ${CMAKE_BINARY_DIR}/benchmarks/managed-*)
    foreach(old ${_old_launchers})
        if(NOT old IN_LIST _bench_launchers)
            file(REMOVE ${old})
        endif()
    endforeach()
endif()

add_custom_target(managed ALL DEPENDS ${_all_outputs})
# The C# benchmarks, with the native ones (the target "all-benchmarks").
add_custom_target(managed-benchmarks DEPENDS ${_bench_outputs})
add_dependencies(managed-benchmarks managed)
add_dependencies(all-benchmarks managed-benchmarks)
