# Run by ctest (through ardenix_add_test_suites): lists the GoogleTest suites of
# ARDENIX_EXECUTABLE and writes into ARDENIX_LIST_FILE its ctest tests. Every suite that the
# cost table ARDENIX_TEST_COSTS (ArdenixTestCosts.cmake) marks as long gets a test of its own,
# named after the suite, so that ctest spreads the long ones over the cores (a very long one a
# test for each of its cases, named "Suite.Case"); the other suites run together in one
# process, a test named after the executable (ARDENIX_LABEL, which every test carries as a
# label beside ARDENIX_EXTRA_LABELS). With ARDENIX_PER_CASE every case runs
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

# add_test and its properties for the test <name> running the executable with <filter>. A
# test that runs several cases ends at its first failure: the failure is known, and the cases
# after it would only hold the run up (the executable with the filter runs them all).
function(ardenix_suite_test_script name filter cost out)
    list(JOIN cost " " cost)
    string(CONCAT script
        "add_test([==[${name}]==] [==[${ARDENIX_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==]"
        " --gtest_fail_fast)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES"
        " ENVIRONMENT [==[${ARDENIX_ENVIRONMENT}]==]"
        " LABELS [==[${labels}]==] ${cost}${processors}"
        " WORKING_DIRECTORY [==[${ARDENIX_WORKING_DIRECTORY}]==])\n")
    set(${out} "${script}" PARENT_SCOPE)
endfunction()

# The suites and their cases: case lines follow their suite's line, indented, a parameterised
# case's line ending in a comment ("  Case/0  # GetParam() = ..."). For each suite S the list
# suites holds S and the list cases_of_S its cases' full names ("S.Case").
# Only names matter: the characters a CMake list would read as separators or brackets go.
string(REGEX REPLACE "[][;]" "" lines "${listing}")
string(REPLACE "\n" ";" lines "${lines}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "(^|/)DISABLED_")
            set(suite "")
        else()
            list(APPEND suites "${suite}")
            set("cases_of_${suite}" "")
        endif()
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)" AND suite)
        set(case "${CMAKE_MATCH_1}")
        if(NOT case MATCHES "(^|/)DISABLED_")
            list(APPEND "cases_of_${suite}" "${suite}.${case}")
        endif()
    endif()
endforeach()

# A test of its own for every case of the suite, named "Suite.Case": a case the table does not
# name costs its share of the suite's cost; a desktop path whose suite the table does not name
# either costs ARDENIX_UNMEASURED_CASE_SECONDS.
function(ardenix_case_tests_script suite out)
    set(script "")
    list(LENGTH "cases_of_${suite}" count)
    ardenix_test_cost_property(${suite} suite_cost)
    set(share "")
    if(suite_cost AND count GREATER 0)
        list(GET suite_cost 1 seconds)
        string(REGEX REPLACE "\\..*$" "" seconds "${seconds}")
        math(EXPR share "(${seconds} + ${count} - 1) / ${count}")
        set(share COST ${share})
    elseif(ARDENIX_PER_CASE)
        set(share COST ${ARDENIX_UNMEASURED_CASE_SECONDS})
    endif()
    foreach(name IN LISTS "cases_of_${suite}")
        ardenix_test_cost_property(${name} cost)
        if(NOT cost)
            set(cost "${share}")
        endif()
        ardenix_suite_test_script(${name} "${name}" "${cost}" case_script)
        string(APPEND script "${case_script}")
    endforeach()
    set(${out} "${script}" PARENT_SCOPE)
endfunction()

# Every case in a process of its own (the desktop paths).
if(ARDENIX_PER_CASE)
    set(script "")
    foreach(suite IN LISTS suites)
        ardenix_case_tests_script(${suite} suite_script)
        string(APPEND script "${suite_script}")
    endforeach()
    file(WRITE ${ARDENIX_LIST_FILE} "${script}")
    return()
endif()

# A long suite runs in a process of its own, a very long one each of its cases; the other
# suites run together.
set(script "")
set(long_filters "")
set(short_suites 0)
foreach(suite IN LISTS suites)
    ardenix_is_long_test(${suite} long)
    if(NOT long)
        math(EXPR short_suites "${short_suites} + 1")
        continue()
    endif()
    ardenix_is_very_long_test(${suite} very_long)
    if(very_long)
        ardenix_case_tests_script(${suite} suite_script)
    else()
        ardenix_test_cost_property(${suite} cost)
        ardenix_suite_test_script(${suite} "${suite}.*" "${cost}" suite_script)
    endif()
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
