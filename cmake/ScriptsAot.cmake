# Ahead-of-time compilation of the managed code: every assembly the player loads is compiled full ahead of
# time by Mono's own compiler into an object (`mono --aot=full,static`), linked into vantle-player and
# registered there by name; the player then runs without the JIT. An object is rebuilt only when its
# assembly or an assembly it references changes.
#
# The class libraries are the ones the game's assemblies reference and what those reference in turn: the
# runtime loads every assembly an ahead-of-time module references, and refuses one without its module.
# The test probes are compiled the same way into a loadable module beside their assembly (TestProbes.dll.so),
# which the runtime finds on its own: they never go into the shipped player.

# VANTLE_SCRIPTS_AOT (CMakeLists.txt) turns it on.
set(VANTLE_AOT_DIR ${CMAKE_BINARY_DIR}/aot)
set(VANTLE_AOT_CLASS_LIBRARIES mscorlib System System.Core System.Xml System.Configuration Mono.Security
    System.Numerics System.Security)
set(VANTLE_AOT_CLASS_LIBRARY_DIR /usr/lib/mono/4.5)

# _vantle_aot(OUTPUT file ASSEMBLY dll [STATIC] [NO_INLINE] [SEARCH folder] [OPTIONS compiler options...]
#             [DEPENDS files...])
# NO_INLINE: every method keeps its own code, so the roads' coverage sees each one the runtime loads (an
# inlined method would never be loaded). SEARCH: where the referenced assemblies are when not beside it.
function(_vantle_aot)
    cmake_parse_arguments(ARG "STATIC;NO_INLINE" "OUTPUT;ASSEMBLY;SEARCH" "OPTIONS;DEPENDS" ${ARGN})
    get_filename_component(name ${ARG_OUTPUT} NAME)
    get_filename_component(output_folder ${ARG_OUTPUT} DIRECTORY)
    get_filename_component(folder ${ARG_ASSEMBLY} DIRECTORY)
    if(ARG_SEARCH)
        string(APPEND folder ":${ARG_SEARCH}")
    endif()
    set(options full)
    if(ARG_STATIC)
        string(APPEND options ",static")
    endif()
    foreach(option ${ARG_OPTIONS})
        string(APPEND options ",${option}")
    endforeach()
    string(APPEND options ",outfile=${ARG_OUTPUT}")
    set(runtime_options)
    if(ARG_NO_INLINE)
        set(runtime_options -O=-inline)
    endif()
    # Referenced assemblies are found beside the compiled one. A static compile leaves its assembler source
    # in the temporary folder: each compile gets its own in the build tree, removed after.
    set(temporary ${ARG_OUTPUT}.temporary)
    add_custom_command(
        OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder} ${temporary}
        COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${folder} TMPDIR=${temporary}
                ${VANTLE_MONO} ${runtime_options} --aot=${options} ${ARG_ASSEMBLY} > ${ARG_OUTPUT}.log
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${temporary}
        DEPENDS ${ARG_ASSEMBLY} ${ARG_DEPENDS} ${VANTLE_MONO}
        COMMENT "Compiling ${name} ahead of time"
        VERBATIM)
endfunction()

set(VANTLE_AOT_OBJECTS)
set(VANTLE_AOT_MODULE_NAMES)
if(VANTLE_SCRIPTS_AOT)
    foreach(lib ${VANTLE_AOT_CLASS_LIBRARIES})
        set(dll ${VANTLE_AOT_CLASS_LIBRARY_DIR}/${lib}.dll)
        if(NOT EXISTS ${dll})
            message(FATAL_ERROR "${dll} is needed for the ahead-of-time player (Debian package mono-devel)")
        endif()
        # The runtime takes the trampolines of every module from the core library's: the game uses more than
        # the compiler's default number.
        set(trampolines)
        if(lib STREQUAL "mscorlib")
            set(trampolines OPTIONS ntrampolines=65536 nrgctx-trampolines=16384 nimt-trampolines=4096
                nrgctx-fetch-trampolines=1024)
        endif()
        _vantle_aot(OUTPUT ${VANTLE_AOT_DIR}/${lib}.o ASSEMBLY ${dll} STATIC ${trampolines})
        list(APPEND VANTLE_AOT_OBJECTS ${VANTLE_AOT_DIR}/${lib}.o)
        list(APPEND VANTLE_AOT_MODULE_NAMES ${lib})
    endforeach()
    # Code from a referenced assembly may be inlined: a module is compiled again when one changes.
    set(_aot_class_library_dlls)
    foreach(lib ${VANTLE_AOT_CLASS_LIBRARIES})
        list(APPEND _aot_class_library_dlls ${VANTLE_AOT_CLASS_LIBRARY_DIR}/${lib}.dll)
    endforeach()
    foreach(asm ${_built_assemblies})
        set(refs)
        foreach(dep ${_closure_${asm}})
            if(NOT dep STREQUAL asm)
                list(APPEND refs ${VANTLE_MANAGED_DIR}/${dep}.dll)
            endif()
        endforeach()
        _vantle_aot(OUTPUT ${VANTLE_AOT_DIR}/${asm}.o ASSEMBLY ${VANTLE_MANAGED_DIR}/${asm}.dll STATIC NO_INLINE
            DEPENDS ${refs} ${_aot_class_library_dlls})
        list(APPEND VANTLE_AOT_OBJECTS ${VANTLE_AOT_DIR}/${asm}.o)
        list(APPEND VANTLE_AOT_MODULE_NAMES ${asm})
    endforeach()
    set(_aot_probes ${VANTLE_PROBE_ASSEMBLY_PATH}.so)
    set(_aot_game_dlls)
    foreach(asm ${_built_assemblies})
        list(APPEND _aot_game_dlls ${VANTLE_MANAGED_DIR}/${asm}.dll)
    endforeach()
    _vantle_aot(OUTPUT ${_aot_probes} ASSEMBLY ${VANTLE_PROBE_ASSEMBLY_PATH} NO_INLINE
        DEPENDS ${_aot_game_dlls} ${_aot_class_library_dlls})
    add_custom_target(scripts-aot ALL DEPENDS ${VANTLE_AOT_OBJECTS} ${_aot_probes})
endif()

# A player gets the objects and the table that registers them (Classes/ScriptModules.cpp).
function(_vantle_aot_player NAME)
    set_source_files_properties(${ARGN} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${NAME} PRIVATE ${CMAKE_SOURCE_DIR}/Classes/ScriptModules.cpp ${ARGN})
    target_compile_definitions(${NAME} PRIVATE VANTLE_SCRIPTS_AOT=1)
    add_dependencies(${NAME} scripts-aot)
endfunction()
if(VANTLE_SCRIPTS_AOT)
    _vantle_aot_player(vantle-player ${VANTLE_AOT_OBJECTS})
endif()

# The tests' copy of the game assembly with a lifecycle subscriber (Classes/Tests) runs ahead of time only
# in a player that links its module in place of the shipped one's: the runtime takes an assembly only with
# the module compiled from it. Without the modules the tests run it in the player itself.
get_property(_lifecycle_game GLOBAL PROPERTY VANTLE_LIFECYCLE_GAME_ASSEMBLY)
if(VANTLE_SCRIPTS_AOT AND _lifecycle_game)
    set(_lifecycle_module ${VANTLE_AOT_DIR}/lifecycle/Assembly-CSharp.o)
    set(_refs)
    foreach(dep ${_closure_Assembly-CSharp})
        if(NOT dep STREQUAL "Assembly-CSharp")
            list(APPEND _refs ${VANTLE_MANAGED_DIR}/${dep}.dll)
        endif()
    endforeach()
    _vantle_aot(OUTPUT ${_lifecycle_module} ASSEMBLY ${_lifecycle_game} STATIC NO_INLINE SEARCH ${VANTLE_MANAGED_DIR}
        DEPENDS ${_refs} ${_aot_class_library_dlls})
    # The test probes' module as compiled against that copy.
    set(_lifecycle_dir ${VANTLE_AOT_DIR}/lifecycle/Managed)
    add_custom_command(OUTPUT ${_lifecycle_dir}/TestProbes.dll
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_lifecycle_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${_lifecycle_game} ${VANTLE_PROBE_ASSEMBLY_PATH} ${_lifecycle_dir}
        DEPENDS ${_lifecycle_game} ${VANTLE_PROBE_ASSEMBLY_PATH}
        VERBATIM)
    set(_lifecycle_probes ${_lifecycle_dir}/TestProbes.dll.so)
    _vantle_aot(OUTPUT ${_lifecycle_probes} ASSEMBLY ${_lifecycle_dir}/TestProbes.dll NO_INLINE
        SEARCH ${VANTLE_MANAGED_DIR} DEPENDS ${_refs} ${_aot_class_library_dlls})
    add_custom_target(scripts-aot-lifecycle DEPENDS ${_lifecycle_probes})
    set(_lifecycle_modules ${VANTLE_AOT_OBJECTS})
    list(REMOVE_ITEM _lifecycle_modules ${VANTLE_AOT_DIR}/Assembly-CSharp.o)
    list(APPEND _lifecycle_modules ${_lifecycle_module})
    vantle_player(vantle-player-lifecycle)
    _vantle_aot_player(vantle-player-lifecycle ${_lifecycle_modules})
    set_target_properties(vantle-player-lifecycle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/lifecycle)
    add_dependencies(vantle-player-lifecycle scripts-aot-lifecycle)
    set(VANTLE_LIFECYCLE_PLAYER vantle-player-lifecycle)
else()
    set(VANTLE_LIFECYCLE_PLAYER vantle-player)
    set(_lifecycle_probes)
endif()
if(TARGET PlayerIntegrationTests)
    target_compile_definitions(PlayerIntegrationTests PRIVATE
        VANTLE_LIFECYCLE_PLAYER_PATH="$<TARGET_FILE:${VANTLE_LIFECYCLE_PLAYER}>"
        VANTLE_LIFECYCLE_PROBES_MODULE="${_lifecycle_probes}" VANTLE_PLAYER_AHEAD_OF_TIME=$<BOOL:${VANTLE_SCRIPTS_AOT}>)
    add_dependencies(PlayerIntegrationTests ${VANTLE_LIFECYCLE_PLAYER})
endif()

# The tests' own assemblies that a player loads (vantle_player_assemblies): a loadable module each, beside a
# copy the tests take it from.
set(VANTLE_AOT_MODULES_DIR ${VANTLE_AOT_DIR}/modules)
get_property(_player_assemblies GLOBAL PROPERTY VANTLE_PLAYER_ASSEMBLIES)
set(_test_modules)
foreach(_entry ${_player_assemblies})
    string(REPLACE "|" ";" _parts "${_entry}")
    list(GET _parts 0 _target)
    list(GET _parts 1 _where)
    list(SUBLIST _parts 2 -1 _dlls)
    if(NOT VANTLE_SCRIPTS_AOT)
        target_compile_definitions(${_target} PRIVATE VANTLE_AOT_MODULES_DIR="")
        continue()
    endif()
    # Each finds what it references among the game's assemblies and the others of its list.
    set(_search ${VANTLE_MANAGED_DIR})
    foreach(_dll ${_dlls})
        get_filename_component(_dir ${_dll} DIRECTORY)
        string(APPEND _search ":${_dir}")
    endforeach()
    set(_outputs)
    foreach(_dll ${_dlls})
        get_filename_component(_name ${_dll} NAME)
        set(_module ${VANTLE_AOT_MODULES_DIR}/${_name}.so)
        if(_where STREQUAL "BESIDE")
            set(_module ${_dll}.so)
        endif()
        if(NOT _module IN_LIST _test_modules)
            _vantle_aot(OUTPUT ${_module} ASSEMBLY ${_dll} NO_INLINE SEARCH ${_search}
                DEPENDS ${_dlls} ${_aot_game_dlls} ${_aot_class_library_dlls})
            list(APPEND _test_modules ${_module})
        endif()
        list(APPEND _outputs ${_module})
    endforeach()
    add_custom_target(${_target}-aot-modules DEPENDS ${_outputs})
    add_dependencies(${_target} ${_target}-aot-modules)
    target_compile_definitions(${_target} PRIVATE VANTLE_AOT_MODULES_DIR="${VANTLE_AOT_MODULES_DIR}")
endforeach()
