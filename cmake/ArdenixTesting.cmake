# ardenix_add_tests(<name> LIBS <libs...>)
# One GoogleTest executable from the tests/*.cpp files of the calling folder.
# Test data is found through ARDENIX_TEST_DATA (the folder tests/data beside them) and the
# source tree through ARDENIX_SOURCE_DIR.
# Qt runs headless in every test: the offscreen platform is set here, never by hand.
# ctest runs one process per test suite (see ArdenixTestSuites.cmake).
function(ardenix_add_tests name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_options(${name} PRIVATE ${ARDENIX_TEST_COMPILE_OPTIONS})
    ardenix_define_test_paths(${name} "${sources}")
    ardenix_add_test_suites(${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The two path definitions hold absolute paths of this folder. A compile line that carries
# them differs from folder to folder and misses the compiler cache, so they go only to the
# sources that use them: those naming them and those including a test header that does.
function(ardenix_define_test_paths name sources)
    set(users "ARDENIX_(TEST_DATA|SOURCE_DIR)")
    foreach(source IN LISTS sources)
        file(STRINGS ${source} uses REGEX ${users})
        file(STRINGS ${source} test_headers REGEX "^#include \"[^\"]*/tests/[^\"]*\"")
        foreach(line IN LISTS test_headers)
            string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
            if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
                file(STRINGS ${PROJECT_SOURCE_DIR}/${header} header_uses REGEX ${users})
                list(APPEND uses ${header_uses})
            endif()
        endforeach()
        if(uses)
            set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
                ARDENIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
                ARDENIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        endif()
    endforeach()
endfunction()

# ardenix_add_bench(<name> LIBS <libs...> SOURCES <files...>)
# A Google Benchmark program; built with everything, run only by `make bench`.
function(ardenix_add_bench name)
    cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
    if(NOT benchmark_FOUND)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
