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

# _vantle_aot(OUTPUT file ASSEMBLY dll [STATIC] [NO_INLINE] [OPTIONS compiler options...] [DEPENDS files...])
# NO_INLINE: every method keeps its own code, so the roads' coverage sees each one the runtime loads (an
# inlined method would never be loaded).
function(_vantle_aot)
    cmake_parse_arguments(ARG "STATIC;NO_INLINE" "OUTPUT;ASSEMBLY" "OPTIONS;DEPENDS" ${ARGN})
    get_filename_component(name ${ARG_OUTPUT} NAME)
    get_filename_component(folder ${ARG_ASSEMBLY} DIRECTORY)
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
    # Referenced assemblies are found beside the compiled one.
    add_custom_command(
        OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTLE_AOT_DIR}
        COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${folder}
                ${VANTLE_MONO} ${runtime_options} --aot=${options} ${ARG_ASSEMBLY} > ${VANTLE_AOT_DIR}/${name}.log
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

# The player: the objects and the table that registers them (Classes/ScriptModules.cpp).
if(VANTLE_SCRIPTS_AOT)
    set_source_files_properties(${VANTLE_AOT_OBJECTS} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(vantle-player PRIVATE ${CMAKE_SOURCE_DIR}/Classes/ScriptModules.cpp ${VANTLE_AOT_OBJECTS})
    target_compile_definitions(vantle-player PRIVATE VANTLE_SCRIPTS_AOT=1)
    add_dependencies(vantle-player scripts-aot)
endif()
