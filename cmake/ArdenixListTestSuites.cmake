# Run by ctest (through ardenix_add_test_suites): lists the GoogleTest suites of
# ARDENIX_EXECUTABLE and writes into ARDENIX_LIST_FILE one ctest test per suite, named
# ARDENIX_TEST_PREFIX and the suite. With ARDENIX_FILTER only the cases that filter selects
# are listed, and each suite's test names its cases one by one, so that it runs those alone.
# Suites whose name marks them disabled are left out, as GoogleTest itself leaves them out.
# Each suite gets the cost ARDENIX_TEST_COSTS gives its test, or else the suite's cost in the
# normal build (ArdenixTestCosts.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/ArdenixTestCosts.cmake)
ardenix_read_test_costs(${ARDENIX_TEST_COSTS})
foreach(variable IN LISTS ARDENIX_ENVIRONMENT)
    string(REGEX MATCH "^([^=]*)=(.*)$" variable "${variable}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
set(filter "*")
if(ARDENIX_FILTER)
    set(filter "${ARDENIX_FILTER}")
endif()
execute_process(
    COMMAND ${ARDENIX_EXECUTABLE} --gtest_list_tests "--gtest_filter=${filter}"
    WORKING_DIRECTORY ${ARDENIX_WORKING_DIRECTORY}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${ARDENIX_EXECUTABLE} failed (${result}):\n${listing}\n${errors}")
endif()

# Suite lines start in the first column and end in a dot ("Suite." or "Prefix/Suite."); case
# lines are indented. Comments (a typed or parameterised case's parameter) are dropped first.
string(REGEX REPLACE " *#[^\n]*" "" listing "${listing}")
string(REGEX REPLACE "[][;]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
        set(suite ${CMAKE_MATCH_1})
        list(APPEND suites ${suite})
        set(cases_${suite})
    elseif(line MATCHES "^ +([A-Za-z0-9_/]+)$" AND DEFINED suite)
        list(APPEND cases_${suite} ${suite}.${CMAKE_MATCH_1})
    endif()
endforeach()
set(script "")
foreach(suite IN LISTS suites)
    if(suite MATCHES "(^|/)DISABLED_")
        continue()
    endif()
    set(suite_filter ${suite}.*)
    if(ARDENIX_FILTER)
        list(JOIN cases_${suite} ":" suite_filter)
    endif()
    set(test ${ARDENIX_TEST_PREFIX}${suite})
    ardenix_test_cost_property(${test} cost)
    if(NOT cost)
        ardenix_test_cost_property(${suite} cost)
    endif()
    list(JOIN cost " " cost)
    string(APPEND script
        "add_test([==[${test}]==] [==[${ARDENIX_EXECUTABLE}]==] [==[--gtest_filter=${suite_filter}]==])\n"
        "set_tests_properties([==[${test}]==] PROPERTIES"
        " ENVIRONMENT [==[${ARDENIX_ENVIRONMENT}]==]"
        " LABELS [==[${ARDENIX_LABEL}]==] ${cost}"
        " WORKING_DIRECTORY [==[${ARDENIX_WORKING_DIRECTORY}]==])\n")
endforeach()
file(WRITE ${ARDENIX_LIST_FILE} "${script}")
