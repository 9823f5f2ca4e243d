# The engine host: a managed program (the NUnit runner) runs inside the engine with the script host
# started and every internal call live. The managed test areas in the global property
# VANTLE_MANAGED_ENGINE_TEST_AREAS (named beside the ScriptHost library in cmake/Libraries.cmake) run
# their fixtures through it:
#   vantle-engine-host [--data <bundle>/Data] vantle-nunit-runner.exe --lib ... Tests.dll --fixture ...
# Its symbols are exported so that [DllImport("__Internal")] finds the executable's functions.
# Every source of Runtime/Mono/Host: main.cpp and the probes each area adds.
file(GLOB _vantle_host_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Runtime/Mono/Host/*.cpp)
vantle_jumbo_files(_vantle_host_sources vantle-engine-host "" ${_vantle_host_sources})
vantle_executable(vantle-engine-host ${_vantle_host_sources})
# The shell brings the plug-in message queue; the data tools' writer makes files for the tests.
target_link_libraries(vantle-engine-host PRIVATE ScriptHost Shell ToolsCore WebStreamTool)
# The download tests' loopback server.
target_compile_definitions(vantle-engine-host PRIVATE
    VANTLE_DOWNLOAD_SERVER="${CMAKE_SOURCE_DIR}/PlatformDependent/iPhonePlayer/Tests/DownloadTestServer.py")
target_link_options(vantle-engine-host PRIVATE -rdynamic)
# The shell's native plug-in functions are all linked, for the managed declarations that bind to them.
target_link_options(vantle-engine-host PRIVATE LINKER:--whole-archive $<TARGET_FILE:Shell> LINKER:--no-whole-archive)
target_compile_definitions(vantle-engine-host PRIVATE VANTLE_HOST_DATA_DIR="${VANTLE_DATA_DIR}")
# The content tests build their own projects of Content/tests with the content builder.
target_compile_definitions(vantle-engine-host PRIVATE VANTLE_CONTENT_PATH="$<TARGET_FILE:vantle-content>"
    VANTLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/Content")
add_dependencies(vantle-engine-host vantle-content)
set_target_properties(vantle-engine-host PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
