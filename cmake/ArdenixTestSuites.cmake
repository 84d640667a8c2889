# ardenix_add_test_suites(<test executable> ENVIRONMENT <VAR=value...> [LABELS <label...>]
#                         [PER_CASE] [PROCESSORS <n>])
# Registers the ctest tests of the executable: the suites are listed when ctest starts (again
# only after the executable, the cost table or this registration, which holds the
# environment, changed). The suites that cmake/ArdenixTestCosts.txt marks as long run each in
# a process of its own (--gtest_filter=<suite>.*, the test named after the suite), those it
# marks as very long each of their cases (the test named "Suite.Case"); all other suites run
# in one process, the test named after the executable. Few processes keep the program starts
# (each loads the shared libraries and, for window tests, Qt) cheap; a failing case is still
# named by GoogleTest's "[  FAILED  ] Suite.Case" lines, which
# `ctest --output-on-failure` shows. Every test carries the executable's name as its label,
# and the LABELS given, and the cost the table gives it (scripts/test-costs.sh). PER_CASE runs
# every case in a process of its own, the test named "Suite.Case" (the desktop paths);
# PROCESSORS tells ctest how many of its -j slots each test takes, for tests that keep more
# than one core busy.
set(ARDENIX_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ArdenixListTestSuites.cmake)
set(ARDENIX_TEST_COSTS ${CMAKE_CURRENT_LIST_DIR}/ArdenixTestCosts.txt)
set(ARDENIX_TEST_COSTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ArdenixTestCosts.cmake)
include(${ARDENIX_TEST_COSTS_SCRIPT})
ardenix_read_test_costs(${ARDENIX_TEST_COSTS})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARDENIX_TEST_COSTS})

function(ardenix_add_test_suites name)
    cmake_parse_arguments(ARG "PER_CASE" "PROCESSORS" "ENVIRONMENT;LABELS" ${ARGN})
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(executable [==[$<TARGET_FILE:${name}>]==])
set(list_file [==[${list_file}]==])
set(costs [==[${ARDENIX_TEST_COSTS}]==])
if(EXISTS \"\${executable}\")
    if(NOT EXISTS \"\${list_file}\" OR \"\${executable}\" IS_NEWER_THAN \"\${list_file}\"
       OR \"\${costs}\" IS_NEWER_THAN \"\${list_file}\"
       OR [==[${ARDENIX_LIST_SUITES_SCRIPT}]==] IS_NEWER_THAN \"\${list_file}\"
       OR [==[${ARDENIX_TEST_COSTS_SCRIPT}]==] IS_NEWER_THAN \"\${list_file}\"
       OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${list_file}\")
        set(ARDENIX_EXECUTABLE \"\${executable}\")
        set(ARDENIX_LIST_FILE \"\${list_file}\")
        set(ARDENIX_LABEL [==[${name}]==])
        set(ARDENIX_EXTRA_LABELS [==[${ARG_LABELS}]==])
        set(ARDENIX_PER_CASE ${ARG_PER_CASE})
        set(ARDENIX_PROCESSORS [==[${ARG_PROCESSORS}]==])
        set(ARDENIX_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
        set(ARDENIX_WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
        set(ARDENIX_TEST_COSTS \"\${costs}\")
        include([==[${ARDENIX_LIST_SUITES_SCRIPT}]==])
    endif()
    include(\"\${list_file}\")
else()
    add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
