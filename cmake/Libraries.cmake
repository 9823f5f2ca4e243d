# One static library per subsystem, lowest layer first. A folder belongs to exactly one library.

# Subsystem 1, plus the shared utilities of subsystem 2 that the core itself needs (math, lists, text).
vantle_library(EngineCore
    DIRS Runtime/Allocator Runtime/Threads Runtime/Utilities Runtime/Math Runtime/Geometry Runtime/BaseClasses
         Runtime/Serialize Runtime/Graphics/Transform
    PUBLIC_LIBS uuid)
vantle_optimized_sources(Runtime/Allocator/STLAllocator.cpp)
# The byte vector's copy and destruction loops are inlined into its members there: an out-of-line helper
# could be linked from an unoptimised object instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/Runtime/Allocator/STLAllocator.cpp APPEND PROPERTY COMPILE_OPTIONS
        $<$<CONFIG:Debug>:-mllvm> $<$<CONFIG:Debug>:-inline-threshold=1000>)
endif()

# Subsystem 10: graphics device interface, shaders and the Hueframe front end.
vantle_library(GfxDevice
    DIRS Runtime/GfxDevice Runtime/Shaders Runtime/TextAssets External/hueframe
    EXCLUDE Runtime/GfxDevice/opengles20 Runtime/GfxDevice/opengles
    DEPS PlayerRuntime EngineCore)

# The LZMA SDK's C sources (lzma-dev), single-threaded; its Types.h stays away from X11 headers. Optimised in
# Debug too: unoptimised, its encoder is the content builder's slowest step.
add_library(LzmaSdk STATIC /usr/include/lzma/LzmaDec.c /usr/include/lzma/LzmaEnc.c /usr/include/lzma/LzFind.c)
target_compile_definitions(LzmaSdk PUBLIC _7ZIP_ST)
target_compile_options(LzmaSdk PRIVATE -w $<$<CONFIG:Debug>:-O2>)
if(VANTLE_SANITIZE)
    target_compile_options(LzmaSdk PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
if(VANTLE_FUZZ_BUILD)
    target_compile_options(LzmaSdk PRIVATE -fsanitize=fuzzer-no-link)
endif()

# Subsystem 2: the player runtime, with the web-stream container reader it loads bundles from.
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
vantle_library(PlayerRuntime
    DIRS Runtime/Misc Runtime/Input Runtime/GameCode Runtime/GUI PlatformDependent/CommonWebPlugin
    DEPS GraphicsResources EngineCore LzmaSdk
    PUBLIC_LIBS PkgConfig::LIBCRYPTO)

# Subsystem 13's mesh data: packed bits, vertex data, meshes and their buffers, compressed and collision forms,
# the combiner. The components that put meshes into the scene are the rendering library's.
set(VANTLE_MESH_COMPONENTS Runtime/Filters/Mesh/MeshFilter.cpp Runtime/Filters/Mesh/MeshRenderer.cpp)
# The physics kit's cooking and mesh objects over Bullet (the physics issue extends it).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
vantle_library(PlatformPhysicsKit DIRS Platform/PhysicsKit DEPS EngineCore PUBLIC_LIBS PkgConfig::BULLET)
vantle_library(Meshes DIRS Runtime/Filters/Mesh EXCLUDE ${VANTLE_MESH_COMPONENTS} DEPS PlatformPhysicsKit GfxDevice EngineCore)

# Subsystem 20: animation playback. It reaches the script host, renderers and materials through the
# interfaces it declares; the script host's bindings call it.
vantle_library(Animation DIRS Runtime/Animation DEPS Meshes PlayerRuntime EngineCore)

# Subsystem 21's engine part: the audio manager, clips, sources, listener and filters over the audio kit. The
# physics and the script host fill the services it declares (body velocities, script filters and clips).
vantle_library(Audio DIRS Runtime/Audio DEPS Animation PlatformAudioKit PlayerRuntime EngineCore)

# Subsystem 22's physics: the physics manager, colliders, bodies and joints over the physics kit. It reads
# meshes, mesh filters and skinned renderers and fills the cameras' and particles' physics seams.
vantle_library(Dynamics DIRS Runtime/Dynamics DEPS Audio Rendering Meshes PlatformPhysicsKit PlayerRuntime EngineCore)

# Subsystem 22's navigation: the navigation library (mesh, queries) and the engine's navigation runtime.
vantle_library(Waymesh DIRS External/Waymesh DEPS EngineCore)
vantle_library(NavMesh DIRS Runtime/NavMesh DEPS Waymesh PlayerRuntime EngineCore)

# Subsystem 23's legacy networking over the networking kit (ENet underneath): the network manager, views and
# the state serializers of transforms, bodies and animations; scripts serialize through a hook.
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
vantle_library(PlatformNetKit DIRS Platform/NetKit PUBLIC_LIBS PkgConfig::ENET)
vantle_library(Network DIRS Runtime/Network DEPS PlatformNetKit Dynamics Animation PlayerRuntime EngineCore)

# Subsystem 4: the script host (embedded Mono) and the internal-call bindings.
pkg_check_modules(MONO REQUIRED IMPORTED_TARGET mono-2)
vantle_library(ScriptHost
    DIRS Runtime/Mono Runtime/Scripting Runtime/ExportGenerated Runtime/Export
    EXCLUDE Runtime/Mono/Host
    DEPS Network Dynamics Audio Rendering GfxDevice GraphicsResources Animation PlayerRuntime PlatformDevice EngineCore
    PUBLIC_LIBS PkgConfig::MONO)
# Managed test areas that need the engine run inside the engine host (cmake/ManagedHost.cmake).
set_property(GLOBAL PROPERTY VANTLE_MANAGED_ENGINE_TEST_HOST vantle-engine-host)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-api game/car game/gamedata)
# The fixtures that fail after others in one host (they find a manager, a save or a clock another left) each
# keep a host of their own; so do all of these areas' fixtures (cmake/Managed.cmake).
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_OWN_HOST game/career/Race game/career/Save game/screens
    game/services/accounts ui-toolkit
    audio-events/InEngine=Sonority.EngineTests.DescribedTreeTests
    engine-api=VantleEngine.Tests.ScriptMessageTests engine-api=VantleEngine.Tests.TimeTests
    game/career/InEngine=GameCareer.Tests.SaveLoadTests
    game/common=GameCommon.Tests.EventHubTests game/common=GameCommon.Tests.LocalisationTests
    game/common=GameCommon.Tests.LocalisedTextTests game/common=GameCommon.Tests.RowPictureTests
    game/common=GameCommon.Tests.SessionContextTests game/common=GameCommon.Tests.ThumbnailCacheTests
    game/services/assets=GameServices.Tests.AssetRequestTests game/services/assets=GameServices.Tests.StoreFacadeTests
    game/services/device=GameServices.Tests.WebRequestTests)
# The managed runs that keep less than a core busy, in per cent of a core (measured: they wait on the simulator's
# answers or the clock; cmake/Managed.cmake).
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_CPU_PERCENT game/services/assets:shared-host=25
    engine-api:shared-host=25 game/services/accounts:GameServices.Tests.KeylessAccountTests=25)
# The services: their benchmarks beside the concern folders, the tests in each concern's own.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/services game/services/accounts
    game/services/assets game/services/ads game/services/social game/services/publisher game/services/device)
# The profile save store's tests: its files, the compressed-text natives and child engine hosts killed mid-save.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/career/Save)
# The save upload's tests: against the service simulator, with the account tests' support file.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/career/Save/Upload)
# The career record's tests: the profile's rules on the account and game services, its saves through the store.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/career/InEngine)
# The race flow's tests, with the opponent's and the engine audio's: in the player's start on the shipped
# data (its engine-sound resources).
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/career/Race)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/career/Race)
# The physics script API's tests.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-api/Physics)
# The audio script API's tests: script filters and script-fed clips on a manually mixed audio manager.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-api/Audio)
# The audio-event middleware's tests that need the engine: it starts as the player does (with its audio), on
# a level with only a camera and its listener.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS audio-events/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS audio-events/InEngine)
# The car data's resource tests: the player's start on the shipped data (its resource list).
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/gamedata/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/gamedata/InEngine)
# The game flow's tests: the start-up steps, resets, mode changes between the shipped levels and the pause.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/flow)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/flow)
# The menus' start: the pop-up manager of the shipped start-up, the frames, cards, splash, server message and
# sign-in layouts, in the player's start on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/screens)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/screens)
# On the shipped game's phone (640 x 960 pixels), as the hub's panels are laid out for it.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE "game/screens=${CMAKE_SOURCE_DIR}/Classes/Device.txt")
# The development build's save restore screen against the service simulator, with the account tests' support
# file, in the player's start on the shipped data and phone.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/screens/Dev)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/screens/Dev)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE "game/screens/Dev=${CMAKE_SOURCE_DIR}/Classes/Device.txt")
# The screen is compiled only in the development build, and so are its tests.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_DEVELOPMENT_AREAS game/screens/Dev)
# The scene behaviours' tests: bundle slots over the asset system on the shipped bundles, lightmaps, the tiler,
# the parallax backdrop and the fade, in the player's start on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/scene)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/scene)
# The shipped player on the default device file, as ./run plays it.
add_test(NAME game-flow.ShippedPlayerRun
    COMMAND ${CMAKE_COMMAND} -DBUNDLE=${VANTLE_BUNDLE_DIR} -DWORK=${CMAKE_BINARY_DIR}/game-flow-run
            -P ${CMAKE_SOURCE_DIR}/scripts/game/flow/Tests/PlayerRun.cmake)
set_tests_properties(game-flow.ShippedPlayerRun PROPERTIES LABELS game-flow TIMEOUT 300 ${VANTLE_WHOLE_CORE})
# The shipped player on a fresh sandbox, offline, on a German device: its data and the German table from the
# bundle (the English device's offline run is ShippedServicesPlayerTests').
foreach(start "German;de-DE,en;de")
    list(GET start 0 name)
    list(GET start 1 languages)
    list(GET start 2 table)
    add_test(NAME shipped-start.Offline${name}
        COMMAND ${CMAKE_COMMAND} -DBUNDLE=${VANTLE_BUNDLE_DIR} -DWORK=${CMAKE_BINARY_DIR}/shipped-start-${table}
                "-DLANGUAGES=${languages}" -DTABLE=${table}
                -P ${CMAKE_SOURCE_DIR}/scripts/game/services/assets/Tests/ShippedStart.cmake)
    set_tests_properties(shipped-start.Offline${name} PROPERTIES LABELS shipped-start TIMEOUT 300 ${VANTLE_WHOLE_CORE})
endforeach()
# Areas whose tests draw: the host starts the engine as the player does, with its OpenGL ES device.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-api/Graphics)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS engine-api/Graphics)

# Subsystems 11 and 12 with the scene components of 13: cameras, culling, lights and render loops (over the
# occlusion kit); renderers, textures, render textures, particles; mesh filters and renderers,
# skinned meshes, fonts. They call each other both ways, so they are one library.
vantle_library(Rendering
    DIRS Runtime/Camera Platform/Occlusion Runtime/Filters Runtime/Graphics
    EXCLUDE Runtime/Filters/Mesh Runtime/Graphics/Transform "Runtime/Graphics/Image[^/]*\\.(cpp|c)"
    FILES ${VANTLE_MESH_COMPONENTS}
    DEPS Meshes GraphicsResources GfxDevice Animation PlayerRuntime EngineCore)
# The occlusion bake casts many sight lines; content builds run it in the Debug build too.
vantle_optimized_sources(Platform/Occlusion/OcclusionKit.cpp)

# Stand-ins for the phone's platform (subsystem 3 runs on them).
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# Movies and camera sources are Ogg Theora files.
pkg_check_modules(THEORADEC REQUIRED IMPORTED_TARGET theoradec ogg)
vantle_library(PlatformDevice DIRS Platform/Device DEPS EngineCore PUBLIC_LIBS PkgConfig::CURL PkgConfig::THEORADEC)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(GLESV1 REQUIRED IMPORTED_TARGET glesv1_cm)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
vantle_library(PlatformGLES DIRS Platform/GLES DEPS EngineCore
    PUBLIC_LIBS PkgConfig::EGL PkgConfig::GLESV2 PkgConfig::GLESV1 PkgConfig::X11)
# The GL and X11 headers define macros and names that clash between sources: no jumbo files.
set_property(GLOBAL APPEND PROPERTY VANTLE_JUMBO_SKIP PlatformGLES GfxDeviceGLES)
vantle_library(PlatformBlitter DIRS Platform/Blitter DEPS EngineCore)
vantle_optimized_sources(Platform/Blitter/Blitter.cpp)
# The audio kit: our own mixer over Ogg Vorbis decoding and ALSA output.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
vantle_library(PlatformAudioKit DIRS Platform/AudioKit DEPS PlatformDevice EngineCore
    PUBLIC_LIBS PkgConfig::VORBISFILE PkgConfig::ALSA)
vantle_optimized_sources(Platform/AudioKit/AudioMixer.cpp)
# The platform's services kits: advertising, game services, keychain, store, notifications, alerts, analytics.
# The game services' screens draw their text with FreeType in the system font (the fonts-dejavu-core package).
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_path(VANTLE_DEJAVU_DIR DejaVuSans.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu NO_DEFAULT_PATH
    REQUIRED)
vantle_library(PlatformServices DIRS Platform/Services DEPS PlatformDevice EngineCore
    PUBLIC_LIBS nlohmann_json::nlohmann_json PkgConfig::FREETYPE)
target_compile_definitions(PlatformServices PRIVATE VANTLE_SYSTEM_FONT_DIR="${VANTLE_DEJAVU_DIR}")

# Subsystem 12's image layer (Runtime/Graphics/Image*): images, pixel conversion, image codecs. The devices
# upload and read back through it, so it includes nothing above Runtime/Math.
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
vantle_library(GraphicsResources FILES "Runtime/Graphics/Image*.cpp"
    DEPS PlatformBlitter EngineCore PUBLIC_LIBS PkgConfig::PNG PkgConfig::JPEG)
vantle_optimized_sources(Runtime/Graphics/Image.cpp)

# The OpenGL ES devices of subsystem 10 on the GL layer.
vantle_library(GfxDeviceGLES DIRS Runtime/GfxDevice/opengles20 Runtime/GfxDevice/opengles
    DEPS GfxDevice GraphicsResources PlatformGLES PlayerRuntime EngineCore)

# Subsystem 3: the application shell (its entry, Classes/main.cpp, is the player executable's).
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
vantle_library(Shell DIRS Classes PlatformDependent/iPhonePlayer EXCLUDE "Classes/(main|ScriptModules)\\.cpp"
    DEPS PlatformServices PlatformDevice PlatformGLES GfxDeviceGLES ScriptHost Rendering NavMesh GfxDevice PlayerRuntime EngineCore
    PUBLIC_LIBS PkgConfig::ZLIB)
# The simulated device of the bundle with the input script it plays, and the development build's settings
# (its keys; no server: ./run names the service simulator's for its run).
configure_file(${CMAKE_SOURCE_DIR}/Classes/Device.txt ${VANTLE_BUNDLE_DIR}/Device.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/Classes/ScriptedRace.txt ${VANTLE_BUNDLE_DIR}/ScriptedRace.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/support/BuildConfiguration.txt ${VANTLE_BUNDLE_DIR}/BuildConfiguration.txt
    COPYONLY)

# Programs that make data for the engine; never linked into the player.
vantle_library(ToolsCore DIRS Tools/Common DEPS EngineCore)
# Web-stream containers (the LZMA SDK's encoder).
vantle_library(WebStreamTool DIRS Tools/WebStreamTool EXCLUDE Tools/WebStreamTool/Main DEPS LzmaSdk EngineCore)
vantle_executable(vantle-webstream ${CMAKE_SOURCE_DIR}/Tools/WebStreamTool/Main/main.cpp)
target_link_libraries(vantle-webstream PRIVATE WebStreamTool)

# The tests' HTTPS services on 127.0.0.1 (store, publisher, analytics, rating); it shares no code with the
# clients.
pkg_check_modules(LIBSSL REQUIRED IMPORTED_TARGET libssl libcrypto)
file(GLOB VANTLE_SERVICE_SIMULATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tools/ServiceSimulator/*.cpp)
list(REMOVE_ITEM VANTLE_SERVICE_SIMULATOR_SOURCES ${CMAKE_SOURCE_DIR}/Tools/ServiceSimulator/main.cpp)
vantle_jumbo_files(VANTLE_SERVICE_SIMULATOR_SOURCES ServiceSimulator "" ${VANTLE_SERVICE_SIMULATOR_SOURCES})
add_library(ServiceSimulator STATIC ${VANTLE_SERVICE_SIMULATOR_SOURCES})
target_link_libraries(ServiceSimulator PUBLIC VantleOptions PkgConfig::LIBSSL PkgConfig::ZLIB
    nlohmann_json::nlohmann_json)
add_executable(vantle-service-simulator ${CMAKE_SOURCE_DIR}/Tools/ServiceSimulator/main.cpp)
target_link_libraries(vantle-service-simulator PRIVATE ServiceSimulator)
set_target_properties(vantle-service-simulator PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The player executable: the application shell's entry point. vantle_player(NAME) makes one; the tests make
# another with other script modules (cmake/ScriptsAot.cmake).
function(vantle_player NAME)
    vantle_executable(${NAME} ${CMAKE_SOURCE_DIR}/Classes/main.cpp)
    target_link_libraries(${NAME} PRIVATE Shell Rendering Animation PlayerRuntime EngineCore)
    # The native plug-in functions are exported by name, where the managed runtime finds each on first call.
    target_link_options(${NAME} PRIVATE -rdynamic LINKER:--whole-archive $<TARGET_FILE:Shell>
        LINKER:--no-whole-archive)
endfunction()
vantle_player(vantle-player)
set_target_properties(vantle-player PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VANTLE_BUNDLE_DIR})

# The content builder: turns the sources in Content/ into the bundle's Data folder on every build, with the
# engine's own classes and writers (and the script host for script components).
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(ASSIMP REQUIRED IMPORTED_TARGET assimp)
# Sounds described in text are encoded as Ogg Vorbis (libvorbisenc).
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis)
vantle_library(ContentBuilder DIRS Tools/ContentBuilder EXCLUDE Tools/ContentBuilder/Main
    DEPS ToolsCore ScriptHost Audio Rendering Animation NavMesh GfxDevice PlayerRuntime WebStreamTool EngineCore
    PUBLIC_LIBS nlohmann_json::nlohmann_json PkgConfig::ASSIMP PkgConfig::FREETYPE PkgConfig::VORBISENC
                PkgConfig::LIBSSL)
vantle_optimized_sources(Tools/ContentBuilder/ContentArt.cpp)
# Script classes are constructed as in the player: their initialisers may call the native plug-in functions,
# which every program that builds content links whole and exports so that [DllImport("__Internal")] finds
# them.
target_link_libraries(ContentBuilder INTERFACE Shell)
# The faces the content's fonts are baked from (the fonts-dejavu-core package), copied into the build: a font
# source named by a bare file name is read from this folder.
set(VANTLE_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif)
    configure_file(${VANTLE_DEJAVU_DIR}/${face}.ttf ${VANTLE_FONTS_DIR}/${face}.ttf COPYONLY)
endforeach()
target_compile_definitions(ContentBuilder PRIVATE VANTLE_FONTS_DIR="${VANTLE_FONTS_DIR}")
target_link_options(ContentBuilder INTERFACE -rdynamic LINKER:--whole-archive $<TARGET_FILE:Shell>
    LINKER:--no-whole-archive)
vantle_executable(vantle-content ${CMAKE_SOURCE_DIR}/Tools/ContentBuilder/Main/main.cpp)
target_link_libraries(vantle-content PRIVATE ContentBuilder)
# The developer's save viewer: the game's own save reader over the player bundle's scripts and signing key.
# The NAT facilitator and connection tester the networking tests start on 127.0.0.1.
vantle_executable(vantle-nat-facilitator ${CMAKE_SOURCE_DIR}/Tools/NatFacilitator/main.cpp)
target_link_libraries(vantle-nat-facilitator PRIVATE PlatformNetKit EngineCore)
set_target_properties(vantle-nat-facilitator PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
vantle_executable(vantle-save-dump ${CMAKE_SOURCE_DIR}/Tools/SaveDump/main.cpp)
target_link_libraries(vantle-save-dump PRIVATE Shell ScriptHost PlayerRuntime EngineCore)
target_link_options(vantle-save-dump PRIVATE -rdynamic LINKER:--whole-archive $<TARGET_FILE:Shell>
    LINKER:--no-whole-archive)
set_target_properties(vantle-save-dump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(vantle-save-dump managed)
# The roads' reach: which script methods runs entered, from the files of the runtime's coverage profiler.
file(GLOB VANTLE_SCRIPT_REACH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tools/ScriptReach/*.cpp)
add_executable(vantle-script-reach ${VANTLE_SCRIPT_REACH_SOURCES})
target_link_libraries(vantle-script-reach PRIVATE VantleOptions)
set_target_properties(vantle-script-reach PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
# It reads every road's coverage file (hundreds of megabytes) at the end of the roads.
vantle_optimized_sources(Tools/ScriptReach/CoverageFile.cpp Tools/ScriptReach/ScriptReach.cpp)
# Content/tests/ holds the test bundles' content (below); the shipped Data never reads it.
file(GLOB_RECURSE VANTLE_CONTENT_ALL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/*)
set(VANTLE_CONTENT_SOURCES ${VANTLE_CONTENT_ALL_SOURCES})
list(FILTER VANTLE_CONTENT_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/Content/tests/")
# The development build's screens (Content/dev/) go into the bundle only in Debug.
set(VANTLE_DEVELOPMENT_CONTENT_OPTIONS)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(VANTLE_DEVELOPMENT_CONTENT_OPTIONS --development-resources dev/resources.json)
else()
    list(FILTER VANTLE_CONTENT_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/Content/dev/")
endif()
# Script components are built through the script host over the bundle's assemblies; a shipped scene that names
# a test probe stops the build.
set(VANTLE_CONTENT_SCRIPT_DEPENDS ${VANTLE_MANAGED_DIR}/VantleEngine.dll ${VANTLE_MANAGED_DIR}/Assembly-CSharp.dll)
# The stamp says when the builder last ran; a missing Data file (a deleted Data folder) runs it again.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/content.stamp
    BYPRODUCTS ${VANTLE_DATA_DIR}/mainData
    COMMAND vantle-content ${CMAKE_SOURCE_DIR}/Content ${VANTLE_DATA_DIR}
            --state ${CMAKE_BINARY_DIR}/content-state.json --probes ${VANTLE_PROBE_ASSEMBLY_PATH}
            ${VANTLE_DEVELOPMENT_CONTENT_OPTIONS}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/content.stamp
    DEPENDS vantle-content ${VANTLE_CONTENT_SOURCES} ${VANTLE_CONTENT_SCRIPT_DEPENDS} ${VANTLE_PROBE_ASSEMBLY_PATH}
            ${CMAKE_SOURCE_DIR}/support/BuildConfiguration.txt
    COMMENT "Building the bundle's Data from Content/")
# Every localisation key a shipped script or content file names is in every table, or the build stops naming it.
add_library(TextKeys STATIC ${CMAKE_SOURCE_DIR}/Tools/TextKeys/TextKeys.cpp)
target_link_libraries(TextKeys PUBLIC VantleOptions nlohmann_json::nlohmann_json)
target_include_directories(TextKeys PUBLIC ${CMAKE_SOURCE_DIR}/Tools/TextKeys)
add_executable(vantle-text-keys ${CMAKE_SOURCE_DIR}/Tools/TextKeys/main.cpp)
target_link_libraries(vantle-text-keys PRIVATE TextKeys)
set_target_properties(vantle-text-keys PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(VANTLE_TEXT_KEY_SCRIPT_DIRS game sprite-toolkit ui-toolkit)
set(VANTLE_TEXT_KEY_SCRIPTS)
set(VANTLE_TEXT_KEY_SCRIPT_ARGS)
foreach(dir ${VANTLE_TEXT_KEY_SCRIPT_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/${dir}/*.cs)
    list(APPEND VANTLE_TEXT_KEY_SCRIPTS ${found})
    list(APPEND VANTLE_TEXT_KEY_SCRIPT_ARGS ${CMAKE_SOURCE_DIR}/scripts/${dir})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/text-keys.stamp
    COMMAND vantle-text-keys ${CMAKE_SOURCE_DIR}/Content ${VANTLE_TEXT_KEY_SCRIPT_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/text-keys.stamp
    DEPENDS vantle-text-keys ${VANTLE_CONTENT_ALL_SOURCES} ${VANTLE_TEXT_KEY_SCRIPTS}
    COMMENT "Checking the localisation tables hold every text key the game names")
add_custom_target(vantle-player-data ALL DEPENDS ${CMAKE_BINARY_DIR}/content.stamp ${CMAKE_BINARY_DIR}/text-keys.stamp)
add_dependencies(vantle-player-data managed)
add_dependencies(vantle-player vantle-player-data)

# vantle_test_bundle(NAME PROJECT file): the test project Content/<file> built into a bundle of its own,
# ${VANTLE_TEST_BUNDLES_DIR}/NAME, by the target test-bundle-NAME: its Data folder as the content builder
# makes it, with the build's assemblies and the test probes in Data/Managed. Tests that run a scene name the
# bundle of the project whose level 0 it is and depend on its target.
# SIGNED: the bundle's build settings carry the build's account signing key, for the tests that read the career
# career (a build without the key writes no save).
function(vantle_test_bundle NAME)
    cmake_parse_arguments(ARG "SIGNED" "PROJECT" "" ${ARGN})
    set(bundle ${VANTLE_TEST_BUNDLES_DIR}/${NAME})
    if(ARG_SIGNED)
        file(STRINGS ${CMAKE_SOURCE_DIR}/support/BuildConfiguration.txt _key_line REGEX "^AccountSigningKey *=")
        set(_settings ${bundle}/BuildConfiguration.txt)
        set(_have "")
        if(EXISTS ${_settings})
            file(STRINGS ${_settings} _have REGEX "^AccountSigningKey *=")
        endif()
        if(NOT _have)
            file(APPEND ${_settings} "${_key_line}\n")
        endif()
    endif()
    add_custom_command(OUTPUT ${bundle}.stamp
        BYPRODUCTS ${bundle}/Data/mainData
        COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}/Data
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${VANTLE_TEST_MANAGED_DIR} ${bundle}/Data/Managed
        COMMAND vantle-content ${CMAKE_SOURCE_DIR}/Content ${bundle}/Data --project ${ARG_PROJECT}
                --scripts ${VANTLE_TEST_SCRIPTS_DIR} --state ${bundle}.state.json
        COMMAND ${CMAKE_COMMAND} -E touch ${bundle}.stamp
        DEPENDS vantle-content ${VANTLE_CONTENT_ALL_SOURCES} ${VANTLE_CONTENT_SCRIPT_DEPENDS}
                ${VANTLE_PROBE_ASSEMBLY_PATH}
        COMMENT "Building the test bundle ${NAME} from Content/${ARG_PROJECT}"
        VERBATIM)
    add_custom_target(test-bundle-${NAME} ALL DEPENDS ${bundle}.stamp)
    add_dependencies(test-bundle-${NAME} managed)
endfunction()

# The lit cube, its camera and sun, the windmill and the script reports; particles as level 1.
vantle_test_bundle(lit-cube PROJECT tests/LitCube.project.json)
# A camera and a script that reports the touches of each frame.
vantle_test_bundle(touches PROJECT tests/Touches.project.json)
# A lit level with a falling box, a trigger, a hinged door and three button boxes picked by touch.
vantle_test_bundle(physics PROJECT tests/physics/project.json)
# A listener on the camera, a looping hum played on awake and a script's click one-shots every 0.5 s.
vantle_test_bundle(audio PROJECT tests/audio/project.json)
# The audio-event middleware's level (an engine hum by rpm, clicks, a sequence, a switch and a start
# trigger) and the empty level its playback tests run on.
vantle_test_bundle(audio-events PROJECT tests/audio-events/project.json)
vantle_test_bundle(audio-events-playback PROJECT tests/audio-events/playback.project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "audio-events/InEngine=${VANTLE_TEST_BUNDLES_DIR}/audio-events-playback/Data")
# The managed tests that draw run on the lit cube's level.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "engine-api/Graphics=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data")
# The sprite toolkit's engine tests draw in the player's start on the lit cube's level.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS sprite-toolkit)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS sprite-toolkit)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "sprite-toolkit=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data")
# The UI toolkit's engine tests draw in the player's start on the lit cube's level.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS ui-toolkit)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS ui-toolkit)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "ui-toolkit=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data")
# The race test bundle: the race level with a bench that sets up the first sample event and places both
# cars; the race's engine tests run their frames on it.
vantle_test_bundle(race PROJECT tests/race/project.json)
# The menu level as level 0, for the captures of its scene dressing.
vantle_test_bundle(scene-frontend PROJECT tests/scene/frontend.project.json)
# The game's art on its own: the four cars on the strip and in the garage, each a level of its own.
vantle_test_bundle(art-strip PROJECT tests/art/strip.project.json)
vantle_test_bundle(art-garage PROJECT tests/art/garage.project.json)
# A race frame's scene with the whole strip and both cars, and the bare strip with two box cars it replaced.
vantle_test_bundle(art-race PROJECT tests/art/race.project.json)
vantle_test_bundle(art-race-bare PROJECT tests/art/bare.project.json)
# A town of solid blocks with posts along its streets, seen down one street: with its occlusion bake and
# without, for the frame benchmark.
vantle_test_bundle(occlusion-town PROJECT tests/occlusion/town.project.json)
vantle_test_bundle(occlusion-town-plain PROJECT tests/occlusion/town-plain.project.json)
# The race HUD: its widget tests run in the player's start on the lit cube's level, its scene tests at 960 x 640
# on the HUD test bundle (a race level with one sample car on a scripted test driver and the HUD prefab).
vantle_test_bundle(race-hud PROJECT tests/race/hud.project.json)
# The race pause panel: the HUD test level frozen by the pause guard, as the HUD's pause control freezes it.
vantle_test_bundle(race-pause PROJECT tests/race/pause.project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/hud game/hud/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/hud game/hud/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/hud=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data"
    "game/hud/InEngine=${VANTLE_TEST_BUNDLES_DIR}/race-hud/Data")
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE
    "game/hud/InEngine=${CMAKE_SOURCE_DIR}/Content/tests/race/Device.txt")
# The shipped race level with its HUD, in the player's start on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/hud/ShippedInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/hud/ShippedInEngine)
# The shipped race level run by its states, in the player's start on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/career/Race/ShippedInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/career/Race/ShippedInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/career/Race/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/career/Race/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/career/Race/InEngine=${VANTLE_TEST_BUNDLES_DIR}/race/Data")
# The game's event hub, localisation and small utilities: their tests run in the player's start on the
# game-common bundle (its start-up level, the localisation tables and refused tables with their database).
vantle_test_bundle(game-common PROJECT tests/game-common/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/common)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/common)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/common=${VANTLE_TEST_BUNDLES_DIR}/game-common/Data")
# They put the bundle's asset bundles in its device folder, and the row pictures' tests take one away again.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_DEVICE_WRITERS game/common=GameCommon.Tests.RowPictureTests
    game/common=GameCommon.Tests.LocalisationTests game/common=GameCommon.Tests.LocalisedTextTests
    game/common=GameCommon.Tests.ClockPopupTextTests)
# The event menu's widgets: the board, tiles, card, dots and info panel in the player's start on the shipped
# data and prefabs, on the shipped game's device.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/common/EventMenu)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/common/EventMenu)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE
    "game/common/EventMenu=${CMAKE_SOURCE_DIR}/Classes/Device.txt")
# The list rows' benchmark runs in the engine host on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/common/Lists)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/common/Lists)
# The UI controls' benchmarks run in the engine host as the toolkit's do.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS ui-toolkit/controls)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS ui-toolkit/controls)
# The immediate-mode GUI's tests run in the player's start on the lit cube's level, with the built-in skin.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS engine-gui)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS engine-gui)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "engine-gui=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data")
# The shipped game's start-up, prefabs and levels with a push button on the UI layer in its menu level.
vantle_test_bundle(shipped-input PROJECT tests/shipped-input/project.json)
# The shipped game with the developer menu (43) where the start-up opens the sign-in screen (28), for the
# player's captures of the menu: no Part says how the menu is reached. Development builds only.
# Content/tests/dev/project.json is the shipped project with screen 28's resource changed and screen 43's added;
# configuring warns when it has fallen behind Content/project.json (copy it again and change the line).
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    configure_file(${CMAKE_SOURCE_DIR}/support/BuildConfiguration.txt
        ${VANTLE_TEST_BUNDLES_DIR}/dev-menu/BuildConfiguration.txt COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/project.json
        ${CMAKE_SOURCE_DIR}/Content/tests/dev/project.json)
    file(READ ${CMAKE_SOURCE_DIR}/Content/project.json vantle_dev_menu_shipped)
    file(READ ${CMAKE_SOURCE_DIR}/Content/tests/dev/project.json vantle_dev_menu_project)
    string(REPLACE "\"ui/screens/screen28_prefab\": \"ui/Menus.json#Screen28_Prefab\","
        "\"ui/screens/screen28_prefab\": \"dev/DevMenu.json#Screen43_Prefab\",\n                                        \"ui/screens/screen43_prefab\": \"dev/DevMenu.json#Screen43_Prefab\","
        vantle_dev_menu_shipped "${vantle_dev_menu_shipped}")
    if(NOT vantle_dev_menu_shipped STREQUAL vantle_dev_menu_project)
        message(WARNING "Content/tests/dev/project.json differs from Content/project.json by more than the developer "
            "menu in place of screen 28: copy the shipped project again for the test bundle dev-menu")
    endif()
    vantle_test_bundle(dev-menu PROJECT tests/dev/project.json)
endif()
# The shipped game whose menu level counts a lost race as run and opens the result screen (40) once the
# sign-in screen is up, for the player's captures of the result: the race flow that opens it lands later.
# Content/tests/race-result/project.json is the shipped project with that menu level, the test probes and the
# landscape orientation.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/tests/race-result/project.json)
file(READ ${CMAKE_SOURCE_DIR}/Content/project.json vantle_race_result_shipped)
file(READ ${CMAKE_SOURCE_DIR}/Content/tests/race-result/project.json vantle_race_result_project)
string(REPLACE "\"levels/MenuScene.json\"" "\"tests/race-result/MenuScene.json\"" vantle_race_result_shipped
    "${vantle_race_result_shipped}")
# Landscape left, as the shipped game runs once its orientation is in.
string(REPLACE "\"PlayerSettings\": {}," "\"PlayerSettings\": {\"defaultScreenOrientation\": 3},"
    vantle_race_result_shipped "${vantle_race_result_shipped}")
string(REPLACE "\"Assembly-CSharp.dll\"]" "\"Assembly-CSharp.dll\",\n                          \"TestProbes.dll\"]"
    vantle_race_result_shipped "${vantle_race_result_shipped}")
if(NOT vantle_race_result_shipped STREQUAL vantle_race_result_project)
    message(WARNING "Content/tests/race-result/project.json differs from Content/project.json by more than its menu "
        "level and the test probes: copy the shipped project again for the test bundle race-result")
endif()
vantle_test_bundle(race-result SIGNED PROJECT tests/race-result/project.json)
# The game's screen framework: its logic tests run in the player's start on the lit cube's level, its
# pool and rig tests on the menu rig with stand-in screens and the pool prefab.
vantle_test_bundle(ui-screens PROJECT tests/ui/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui game/ui/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui game/ui/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/ui=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data"
    "game/ui/InEngine=${VANTLE_TEST_BUNDLES_DIR}/ui-screens/Data")
# The presentation steps' benchmark: a frame of the race-event presentation in the player's start on the shipped
# data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui/Steps)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui/Steps)
# The game's widgets: their logic tests run with the screen framework's, their engine tests on the widget
# level (a paged list of 10 coloured rows, a scroll list of 20, two buttons and the value widgets).
vantle_test_bundle(ui-widgets PROJECT tests/ui/widgets/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui/Widgets)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui/Widgets)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/ui/Widgets=${VANTLE_TEST_BUNDLES_DIR}/ui-widgets/Data")

# The game module's routines: a start level that switches the mode on a tap, the empty level between modes and
# two mode levels, for the player's captures of a mode switch.
vantle_test_bundle(routines-modes PROJECT tests/routines/modes.project.json)

# The frames and small widgets: the three nine-slice frames, the two nine-sprite frames, page dots, a tap
# flash and a curve mover on one level; their engine tests run on it.
vantle_test_bundle(ui-frames PROJECT tests/ui/frames/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui/FramesInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui/FramesInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/ui/FramesInEngine=${VANTLE_TEST_BUNDLES_DIR}/ui-frames/Data")

# The pop-up window: its engine tests run at 960 x 640 on the pop-up rig (the menu rig with the window prefab
# of Content/ui shown as a one-button notice), whose next level is the frames scene.
vantle_test_bundle(ui-popups PROJECT tests/ui/popups/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui/Popups)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui/Popups)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/ui/Popups=${VANTLE_TEST_BUNDLES_DIR}/ui-popups/Data")
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE
    "game/ui/Popups=${CMAKE_SOURCE_DIR}/Content/tests/ui/popups/Device.txt")

# The always-present UI services: their engine tests run on the services' rig (stand-in screens 5, 12, 29
# and home, the services' prefab of Content/ui).
vantle_test_bundle(ui-services PROJECT tests/ui/services.project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui/ServicesInEngine game/prompts)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/prompts)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/prompts=${VANTLE_TEST_BUNDLES_DIR}/lit-cube/Data")
# The introduction race with the race tutorial's controller, its finish step and the first-race shift tutorial
# on a scripted test driver that shifts early; the tutorials' engine tests run on it at 960 x 640.
vantle_test_bundle(prompts-race PROJECT tests/prompts/race.project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/prompts/RaceInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/prompts/RaceInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/prompts/RaceInEngine=${VANTLE_TEST_BUNDLES_DIR}/prompts-race/Data")
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE
    "game/prompts/RaceInEngine=${CMAKE_SOURCE_DIR}/Content/tests/prompts/Device.txt")
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui/ServicesInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/ui/ServicesInEngine=${VANTLE_TEST_BUNDLES_DIR}/ui-services/Data")
# The guided prompts: their engine tests run at 960 x 640 on the pop-up rig with the shipped pop-up manager,
# its windows and images, and the career-record fixtures of Content/tests/prompts.
vantle_test_bundle(guided-prompts PROJECT tests/prompts/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/prompts/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/prompts/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/prompts/InEngine=${VANTLE_TEST_BUNDLES_DIR}/guided-prompts/Data")
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE
    "game/prompts/InEngine=${CMAKE_SOURCE_DIR}/Content/tests/prompts/Device.txt")
# The car stats (calculator, stat bars and panel, banner, tier badge): their engine tests and benchmarks
# run in the player's start on the shipped data, whose car bundle they rate.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/ui/CarsInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/ui/CarsInEngine)
# The car stat screen: the shipped services' stat panel and banner on the sample cars (Content/tests/ui/cars).
vantle_test_bundle(ui-car-stats PROJECT tests/ui/cars/stats.project.json)

# The car screens (car select, manufacturers, car list and its buying, car detail): their engine tests and
# benchmark run on the car screens' bundle (the shipped prefabs and resources, a fleet of 24 cars and its
# asset database).
vantle_test_bundle(cars-store PROJECT tests/cars-store/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/screens/CarsInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/screens/CarsInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/screens/CarsInEngine=${VANTLE_TEST_BUNDLES_DIR}/cars-store/Data")
# The customise screens (upgrades, tuning, paint shop, number plate, the customise hub): their engine tests and
# benchmark run in the player's start on the shipped data (its cars, asset database and screens).
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/screens/CustomiseInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/screens/CustomiseInEngine)
# The car cards: a 4 x 2 page of cards on the sample cars (one on its way) and a grid of stat cells.
vantle_test_bundle(ui-cars PROJECT tests/ui/cars/project.json)

# The race scene's presentation (music player, bubble messages, versus plates, grandstand flashes, car
# spotlights): its engine tests and benchmarks run in the player's start on the race-scene level.
vantle_test_bundle(race-scene PROJECT tests/race-scene/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/race-presentation/RaceSceneInEngine)
# The computer opponent's benchmark drives a car, a script behaviour, and the camera rig, shake, culling, gyro
# and audio-bank behaviours' tests: in the engine host, in the player's start on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/race-presentation/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/race-presentation/InEngine)
# The gyro camera on a phone with a gyroscope (its device file).
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/race-presentation/GyroInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/race-presentation/GyroInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DEVICE
    "game/race-presentation/GyroInEngine=${CMAKE_SOURCE_DIR}/Content/tests/rigs/GyroDevice.txt")
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/race-presentation/RaceSceneInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/race-presentation/RaceSceneInEngine=${VANTLE_TEST_BUNDLES_DIR}/race-scene/Data")

# The race cameras: their path maths under the console runner; shots, sequences, splines and the path
# behaviours in the player's start on the camera bundle (its shot and sequence tags; the tests clear its
# demo level).
vantle_test_bundle(cameras PROJECT tests/cameras/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/race-presentation/Cameras/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/race-presentation/Cameras/InEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/race-presentation/Cameras/InEngine=${VANTLE_TEST_BUNDLES_DIR}/cameras/Data")

# The showroom scene alone: the overlay, its shots and sequences, the bundle registry and a script that shows
# the starter car's model bundle in slot 0, then unloads and sweeps it.
vantle_test_bundle(showroom PROJECT tests/showroom/project.json)
# The car dressing's studios (thumbnails, plates) with the thumbnail preview walking two sample cars and a plate
# preview; the showroom behaviours' engine tests run on it.
vantle_test_bundle(dressing PROJECT tests/dressing/project.json)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/common/Showroom)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/common/Showroom)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_DATA
    "game/common/Showroom=${VANTLE_TEST_BUNDLES_DIR}/dressing/Data")

# The garage scene with the starter car as level 0, for the showroom camera's captures in the real player.
vantle_test_bundle(garage PROJECT tests/garage/project.json)

# The showroom camera hub and the garage scene: their engine tests run in the player's start on the shipped data.
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_TEST_AREAS game/race-presentation/GarageInEngine)
set_property(GLOBAL APPEND PROPERTY VANTLE_MANAGED_ENGINE_GRAPHICS_AREAS game/race-presentation/GarageInEngine)

# The list rows: a paged list of the shipped row prefabs with the title banner above it, at 960 x 640; the
# player test drives it with an input script and captures it.
vantle_test_bundle(list-rows PROJECT tests/rows/project.json)
# The menu screen's item operations: its paged list of a choice row, a value row and a picture row with the car
# select item round the current one, at 960 x 640; the player test captures it.
vantle_test_bundle(menu-rows PROJECT tests/menu-rows/project.json)
