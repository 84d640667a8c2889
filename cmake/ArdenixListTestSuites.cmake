# Run by ctest (through ardenix_add_test_suites): lists the GoogleTest suites of
# ARDENIX_EXECUTABLE and writes into ARDENIX_LIST_FILE one ctest test per suite.
# Suites whose name marks them disabled are left out, as GoogleTest itself leaves them out.
# Each suite gets the cost ARDENIX_TEST_COSTS gives it (ArdenixTestCosts.cmake).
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

# Suite lines start in the first column and end in a dot ("Suite." or "Prefix/Suite."); case
# lines are indented.
string(REGEX MATCHALL "(^|\n)[A-Za-z0-9_/]+\\." suite_lines "${listing}")
set(script "")
foreach(line IN LISTS suite_lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    if(suite MATCHES "(^|/)DISABLED_")
        continue()
    endif()
    ardenix_test_cost_property(${suite} cost)
    list(JOIN cost " " cost)
    string(APPEND script
        "add_test([==[${suite}]==] [==[${ARDENIX_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES"
        " ENVIRONMENT [==[${ARDENIX_ENVIRONMENT}]==]"
        " LABELS [==[${ARDENIX_LABEL}]==] ${cost}"
        " WORKING_DIRECTORY [==[${ARDENIX_WORKING_DIRECTORY}]==])\n")
endforeach()
file(WRITE ${ARDENIX_LIST_FILE} "${script}")
