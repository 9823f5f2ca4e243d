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
