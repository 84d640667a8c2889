# Run by ctest (through ardenix_add_test_suites): lists the GoogleTest suites of
# ARDENIX_EXECUTABLE and writes into ARDENIX_LIST_FILE its ctest tests. Every suite that the
# cost table ARDENIX_TEST_COSTS (ArdenixTestCosts.cmake) marks as long gets a test of its own,
# named after the suite, so that ctest spreads the long ones over the cores; the other suites
# run together in one process, a test named after the executable (ARDENIX_LABEL, which every
# test carries as a label beside ARDENIX_EXTRA_LABELS). With ARDENIX_PER_CASE every case runs
# in a process of its own instead, the test named "Suite.Case": the desktop paths, each of
# which starts a display and the program, so that the paths run side by side. Suites and
# cases whose name marks them disabled are left out, as GoogleTest itself leaves them out.
set(labels ${ARDENIX_LABEL} ${ARDENIX_EXTRA_LABELS})
include(${CMAKE_CURRENT_LIST_DIR}/ArdenixTestCosts.cmake)
ardenix_read_test_costs(${ARDENIX_TEST_COSTS})
foreach(variable IN LISTS ARDENIX_ENVIRONMENT)
    string(REGEX MATCH "^([^=]*)=(.*)$" variable "${variable}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(
    COMMAND ${ARDENIX_EXECUTABLE} --gtest_list_tests
    WORKING_DIRECTORY ${ARDENIX_WORKING_DIRECTORY}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${ARDENIX_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

# Each test takes this many of ctest's -j slots (ARDENIX_PROCESSORS, default one).
set(processors "")
if(ARDENIX_PROCESSORS)
    set(processors " PROCESSORS ${ARDENIX_PROCESSORS}")
endif()

# add_test and its properties for the test <name> running the executable with <filter>.
function(ardenix_suite_test_script name filter cost out)
    list(JOIN cost " " cost)
    string(CONCAT script
        "add_test([==[${name}]==] [==[${ARDENIX_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES"
        " ENVIRONMENT [==[${ARDENIX_ENVIRONMENT}]==]"
        " LABELS [==[${labels}]==] ${cost}${processors}"
        " WORKING_DIRECTORY [==[${ARDENIX_WORKING_DIRECTORY}]==])\n")
    set(${out} "${script}" PARENT_SCOPE)
endfunction()

# One test per case: case lines follow their suite's line, indented, a parameterised case's
# line ending in a comment ("  Case/0  # GetParam() = ...").
if(ARDENIX_PER_CASE)
    # Only names matter: the characters a CMake list would read as separators or brackets go.
    string(REGEX REPLACE "[][;]" "" lines "${listing}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(script "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  ([A-Za-z0-9_/]+)" AND suite)
            set(name "${suite}.${CMAKE_MATCH_1}")
            if(name MATCHES "(^|/|\\.)DISABLED_")
                continue()
            endif()
            # A case the table does not name starts with its suite's cost.
            ardenix_test_cost_property(${name} cost)
            if(NOT cost)
                ardenix_test_cost_property(${suite} cost)
            endif()
            ardenix_suite_test_script(${name} "${name}" "${cost}" case_script)
            string(APPEND script "${case_script}")
        endif()
    endforeach()
    file(WRITE ${ARDENIX_LIST_FILE} "${script}")
    return()
endif()

# Suite lines start in the first column and end in a dot ("Suite." or "Prefix/Suite."); case
# lines are indented.
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suite_lines "${listing}")
set(script "")
set(long_filters "")
set(short_suites 0)
foreach(line IN LISTS suite_lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    if(suite MATCHES "(^|/)DISABLED_")
        continue()
    endif()
    ardenix_is_long_test(${suite} long)
    if(NOT long)
        math(EXPR short_suites "${short_suites} + 1")
        continue()
    endif()
    ardenix_test_cost_property(${suite} cost)
    ardenix_suite_test_script(${suite} "${suite}.*" "${cost}" suite_script)
    string(APPEND script "${suite_script}")
    list(APPEND long_filters "${suite}.*")
endforeach()
if(short_suites GREATER 0)
    set(filter "*")
    if(long_filters)
        list(JOIN long_filters ":" long_filters)
        set(filter "*-${long_filters}")
    endif()
    ardenix_test_cost_property(${ARDENIX_LABEL} cost)
    ardenix_suite_test_script(${ARDENIX_LABEL} "${filter}" "${cost}" rest_script)
    string(APPEND script "${rest_script}")
endif()
file(WRITE ${ARDENIX_LIST_FILE} "${script}")
