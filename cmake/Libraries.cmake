# One static library per subsystem, lowest layer first. A folder belongs to exactly one library.

# Subsystem 1, plus the shared utilities of subsystem 2 that the core itself needs (math, lists, text).
vantle_library(EngineCore
    DIRS Runtime/Allocator Runtime/Threads Runtime/Utilities Runtime/Math Runtime/Geometry Runtime/BaseClasses
         Runtime/Serialize Runtime/Graphics/Transform
    PUBLIC_LIBS uuid)

# Subsystem 10: graphics device interface, shaders and the Hueframe front end.
vantle_library(GfxDevice
    DIRS Runtime/GfxDevice Runtime/Shaders Runtime/TextAssets External/hueframe
    DEPS PlayerRuntime EngineCore)

# Subsystem 2: the player runtime.
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
vantle_library(PlayerRuntime
    DIRS Runtime/Misc Runtime/Input Runtime/GameCode Runtime/GUI
    DEPS EngineCore
    PUBLIC_LIBS PkgConfig::LIBCRYPTO PkgConfig::PNG)

# Subsystem 13: packed-bit formats and vertex data (more of meshes comes with the meshes' issues).
vantle_library(Meshes DIRS Runtime/Filters/Mesh DEPS GfxDevice EngineCore)

# Subsystem 20: animation playback. It reaches the script host, renderers and materials through the
# interfaces it declares; the script host's bindings call it.
vantle_library(Animation DIRS Runtime/Animation DEPS Meshes PlayerRuntime EngineCore)

# Subsystem 4: the script host (embedded Mono) and the internal-call bindings.
pkg_check_modules(MONO REQUIRED IMPORTED_TARGET mono-2)
vantle_library(ScriptHost
    DIRS Runtime/Mono Runtime/Scripting Runtime/ExportGenerated Runtime/Export
    EXCLUDE Runtime/Mono/Host
    DEPS GfxDevice Animation PlayerRuntime EngineCore
    PUBLIC_LIBS PkgConfig::MONO)
# Managed test areas that need the engine run inside the engine host (cmake/ManagedHost.cmake).
set_property(GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_HOST vantle-engine-host)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-api game/car)

# Subsystem 11: cameras, culling, the scene's renderer registry, LOD groups and the render manager, over the
# occlusion kit's stand-in.
vantle_library(Camera DIRS Runtime/Camera Platform/Occlusion DEPS GfxDevice Animation PlayerRuntime EngineCore)

# Stand-ins for the phone's platform (subsystem 3 runs on them).
vantle_library(PlatformDevice DIRS Platform/Device DEPS EngineCore)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(GLESV1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
vantle_library(PlatformGLES DIRS Platform/GLES DEPS EngineCore
    PUBLIC_LIBS PkgConfig::EGL PkgConfig::GLESV2 PkgConfig::GLESV1 PkgConfig::X11)

# Subsystem 3: the application shell (its entry, Classes/main.cpp, is the player executable's).
vantle_library(Shell DIRS Classes PlatformDependent/iPhonePlayer
    DEPS PlatformDevice PlatformGLES ScriptHost Camera GfxDevice PlayerRuntime EngineCore)
get_target_property(VANTLE_SHELL_SOURCES Shell SOURCES)
list(FILTER VANTLE_SHELL_SOURCES EXCLUDE REGEX "/Classes/main\\.cpp$")
set_property(TARGET Shell PROPERTY SOURCES ${VANTLE_SHELL_SOURCES})
# The simulated device of the bundle.
configure_file(${CMAKE_SOURCE_DIR}/Classes/Device.txt ${VANTLE_BUNDLE_DIR}/Device.txt COPYONLY)

# Programs that make data for the engine; never linked into the player.
vantle_library(ToolsCore DIRS Tools/Common DEPS EngineCore)

# The player executable: the application shell's entry point.
vantle_executable(vantle-player ${CMAKE_SOURCE_DIR}/Classes/main.cpp)
target_link_libraries(vantle-player PRIVATE Shell Camera Animation PlayerRuntime EngineCore)
set_target_properties(vantle-player PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VANTLE_BUNDLE_DIR})

# The player's small Data folder: the global managers with their defaults, written by the asset-file writer.
vantle_executable(vantle-make-player-data ${CMAKE_SOURCE_DIR}/Tools/PlayerData/MakePlayerData.cpp)
target_link_libraries(vantle-make-player-data PRIVATE Camera ScriptHost Animation PlayerRuntime ToolsCore EngineCore)
add_custom_command(OUTPUT ${VANTLE_BUNDLE_DIR}/Data/mainData ${VANTLE_BUNDLE_DIR}/Data/level0
        ${VANTLE_BUNDLE_DIR}/Data/sharedassets0.assets ${VANTLE_BUNDLE_DIR}/Data/sharedassets1.assets
    COMMAND vantle-make-player-data ${VANTLE_BUNDLE_DIR}/Data
    DEPENDS vantle-make-player-data
    COMMENT "Writing the player's Data/mainData")
add_custom_target(vantle-player-data ALL DEPENDS ${VANTLE_BUNDLE_DIR}/Data/mainData)
add_dependencies(vantle-player vantle-player-data)
