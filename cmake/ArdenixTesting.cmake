# ardenix_add_tests(<name> LIBS <libs...>)
# One GoogleTest executable from the tests/*.cpp files of the calling folder.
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
    ardenix_use_test_folders(${name})
    ardenix_add_test_suites(${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Test and benchmark programs find the source tree and their build folder at run time
# (common/testing/testfolders.h, included before their first line): ARDENIX_SOURCE_DIR,
# ARDENIX_TEST_DATA (the folder tests/data of the calling library), ARDENIX_SCREENSHOTS and
# ARDENIX_BUILD_DIR. No compile line carries an absolute path, so every build folder of every
# clone shares the compiler cache's entries.
file(WRITE ${PROJECT_BINARY_DIR}/testfolders.txt "${PROJECT_SOURCE_DIR}\n")

function(ardenix_use_test_folders name)
    file(RELATIVE_PATH data_folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
    target_compile_definitions(${name} PRIVATE ARDENIX_TEST_DATA_FOLDER="${data_folder}")
    target_compile_options(${name} PRIVATE -include common/testing/testfolders.h)
    target_link_libraries(${name} PRIVATE ardenix_test_folders)
endfunction()

# ardenix_test_path_definition(<target> <NAME> <path>)
# Defines NAME in the target's sources as a path found at run time, as the folders above are:
# a path in the build folder (also a generator expression such as $<TARGET_FILE:x>), or one
# in or beside the source tree. For the files a library's tests make or keep elsewhere.
function(ardenix_test_path_definition target name path)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE in_build)
    if(in_build OR path MATCHES "^\\$<")
        set(value "::ardenix_testing::BuildPath(\"$<PATH:RELATIVE_PATH,${path},${PROJECT_BINARY_DIR}>\")")
    else()
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        set(value "::ardenix_testing::SourcePath(\"${relative}\")")
    endif()
    target_compile_definitions(${target} PRIVATE "${name}=${value}")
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
    ardenix_use_test_folders(${name})
endfunction()
