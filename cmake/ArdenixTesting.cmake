include(GoogleTest)

# ardenix_add_tests(<name> LIBS <libs...>)
# One GoogleTest executable from the tests/*.cpp files of the calling folder.
# Test data is found through ARDENIX_TEST_DATA (the folder tests/data beside them).
# Qt runs headless in every test: the offscreen platform is set here, never by hand.
function(ardenix_add_tests name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        ARDENIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        ARDENIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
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
