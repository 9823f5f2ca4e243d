# Every Tests/, Benchmarks/ and Fuzz/ folder with a CMakeLists.txt is added here.
enable_testing()
file(GLOB_RECURSE _vantle_test_lists CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/Runtime/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/Platform/*/CMakeLists.txt
    ${CMAKE_SOURCE_DIR}/Classes/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/PlatformDependent/*/CMakeLists.txt
    ${CMAKE_SOURCE_DIR}/External/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/Tools/*/CMakeLists.txt)
list(SORT _vantle_test_lists)
foreach(_list ${_vantle_test_lists})
    get_filename_component(_dir ${_list} DIRECTORY)
    get_filename_component(_leaf ${_dir} NAME)
    if(_leaf MATCHES "^(Tests|Benchmarks|Fuzz)$")
        file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
        add_subdirectory(${_dir} ${CMAKE_BINARY_DIR}/${_rel})
    endif()
endforeach()
# The guides: every path, command and device-file setting the READMEs name is one the tree or the build has
# (support/check-guides.py), and the check names each fault of a README that has drifted.
find_program(VANTLE_PYTHON3 python3)
add_test(NAME newcomer-guide.ReadmesNameWhatIsThere
    COMMAND ${VANTLE_PYTHON3} ${CMAKE_SOURCE_DIR}/support/check-guides.py ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
add_test(NAME newcomer-guide.DriftedReadmeFaultsNamed
    COMMAND ${CMAKE_SOURCE_DIR}/support/Tests/check-guides-faults.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(newcomer-guide.ReadmesNameWhatIsThere newcomer-guide.DriftedReadmeFaultsNamed
    PROPERTIES LABELS newcomer-guide ${VANTLE_WHOLE_CORE})
