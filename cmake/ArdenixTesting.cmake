# The environment of every test process. Qt runs headless: the offscreen platform is set here,
# never by hand. The C library's allocator keeps freed blocks of up to 32 MiB for the next
# allocation instead of unmapping each: window tests make and drop many window-sized images,
# and every page of a fresh mapping costs a page fault, which on a virtual machine took about
# two thirds of a window test's CPU time. Under the sanitizers, whose allocators ignore it,
# the setting changes nothing.
#
# Mesa's software renderer draws with one thread: by default it starts a thread per core, and
# for the small windows of the tests those threads spin more than they draw (a 3-D board path
# took three cores' time where one thread gives the same wall time on one).
#
# Every test also runs with a home and XDG folders inside the build folder: the program keeps
# its settings, its auto-save database and its documents there, and a test run must never
# change the user's own. The home's name holds a blank, as many users' folders do, so that
# every test run takes the program's paths (and the tests' commands) through one. The runtime
# folder (the user's private one, mode 0700 as Qt and the sound library require) is there too,
# so that the lock files, sockets and sound client files of a test run stay in its build folder
# instead of in the temporary folder's shared fallbacks.
set(ARDENIX_TEST_HOME "${PROJECT_BINARY_DIR}/test home")
set(ARDENIX_TEST_RUNTIME "${ARDENIX_TEST_HOME}/.runtime")
file(MAKE_DIRECTORY "${ARDENIX_TEST_RUNTIME}")
file(CHMOD "${ARDENIX_TEST_RUNTIME}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ARDENIX_TEST_HOME_ENVIRONMENT
    "HOME=${ARDENIX_TEST_HOME}"
    "XDG_CONFIG_HOME=${ARDENIX_TEST_HOME}/.config"
    "XDG_DATA_HOME=${ARDENIX_TEST_HOME}/.local/share"
    "XDG_CACHE_HOME=${ARDENIX_TEST_HOME}/.cache"
    "XDG_RUNTIME_DIR=${ARDENIX_TEST_RUNTIME}")
set(ARDENIX_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    "GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=134217728"
    "LP_NUM_THREADS=1"
    ${ARDENIX_TEST_HOME_ENVIRONMENT})

# ardenix_add_tests(<name> LIBS <libs...>)
# One GoogleTest executable from the tests/*.cpp files of the calling folder, run in the
# environment above. ctest runs its long suites one process each and the others together
# (see ArdenixTestSuites.cmake); a sanitizer folder runs it only through its labelled tests.
function(ardenix_add_tests name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    ardenix_narrow_sanitizer_tests(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_options(${name} PRIVATE ${ARDENIX_TEST_COMPILE_OPTIONS})
    # The cases of parameterised tests print by name (common/testing/caseprinter.h).
    target_compile_options(${name} PRIVATE "SHELL:-include common/testing/caseprinter.h")
    if(ARDENIX_TEST_COMPILER_LAUNCHER)
        set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${ARDENIX_TEST_COMPILER_LAUNCHER}")
    endif()
    ardenix_use_test_folders(${name})
    # A sanitizer folder runs only its labelled tests (ArdenixSanitizers.cmake); listing the
    # suites of its instrumented programs at every ctest start would cost without use.
    if(NOT ARDENIX_SANITIZER_LABEL)
        ardenix_add_test_suites(${name} ENVIRONMENT ${ARDENIX_TEST_ENVIRONMENT})
    endif()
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

# A compile definition holding a path of this clone (the source or build folder, a target's
# file) would make every clone's compilations miss the compiler cache: the configure step
# fails naming it. Test programs name such paths with ardenix_test_path_definition.
function(ardenix_check_no_absolute_definitions folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(definitions ${target} COMPILE_DEFINITIONS)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            get_source_file_property(source_definitions ${source} TARGET_DIRECTORY ${target}
                                     COMPILE_DEFINITIONS)
            list(APPEND definitions ${source_definitions})
        endforeach()
        foreach(definition IN LISTS definitions)
            if(definition MATCHES "::ardenix_testing::")
                continue()
            endif()
            string(FIND "${definition}" "${PROJECT_SOURCE_DIR}" in_source)
            string(FIND "${definition}" "${PROJECT_BINARY_DIR}" in_build)
            if(in_source GREATER -1 OR in_build GREATER -1 OR definition MATCHES "\\$<TARGET_FILE")
                message(FATAL_ERROR "${target}: the compile definition ${definition} holds a "
                        "path of this folder; use ardenix_test_path_definition "
                        "(cmake/ArdenixTesting.cmake) or the macros of common/testing/testfolders.h")
            endif()
        endforeach()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        ardenix_check_no_absolute_definitions(${subfolder})
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ardenix_check_no_absolute_definitions
               ${PROJECT_SOURCE_DIR})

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

# ardenix_use_fast_clock(<target>)
# For a test program that starts processes on the walks' fast clock (desktop/tests/fakeclock.h,
# common/testing/fastclockrun.h): ARDENIX_FAST_CLOCK_WAITS names the preload library that ends
# their timed waits by their time (common/testing/fastclock), which is built before it. A
# program that a sanitizer folder does not build is left alone.
function(ardenix_use_fast_clock target)
    if(NOT TARGET ${target})
        return()
    endif()
    ardenix_test_path_definition(${target} ARDENIX_FAST_CLOCK_WAITS
                                 $<TARGET_FILE:ardenix_fast_clock_waits>)
    add_dependencies(${target} ardenix_fast_clock_waits)
endfunction()
