# ardenix_read_test_costs(<table>)
# Reads the table of test costs (lines "<name> <seconds>", # starts a comment) into the
# variables ARDENIX_COST_<name>. A name is a ctest test's or a GoogleTest suite's, since
# suites may share one process. ctest starts the costliest tests first, so a long suite does
# not run alone at the end of a parallel run; a test the table does not name costs nothing
# and starts after the named ones.
macro(ardenix_read_test_costs table)
    file(STRINGS "${table}" ardenix_cost_lines REGEX "^[^#]")
    foreach(ardenix_cost_line IN LISTS ardenix_cost_lines)
        if(ardenix_cost_line MATCHES "^([^ ]+) +([0-9.]+)$")
            set("ARDENIX_COST_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
        endif()
    endforeach()
endmacro()

# ardenix_test_cost_property(<ctest name> <out variable>)
# "COST <seconds>" for set_tests_properties when the table names the test, else empty.
function(ardenix_test_cost_property name out)
    if(DEFINED "ARDENIX_COST_${name}")
        set(${out} COST ${ARDENIX_COST_${name}} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# The cost of a desktop path the table names neither by itself nor by its suite (a path added
# since the table was written): such a path is taken for a long one and starts among the first.
# Started last, as a cost of nothing would start it, the long ones among them held a run up at
# its end with most cores idle; a short one costs nothing when it starts early.
set(ARDENIX_UNMEASURED_CASE_SECONDS 60)

# A GoogleTest suite that took this many seconds or more runs in a process of its own; the
# shorter suites of a test program share one. Each process start costs about a sixth of a
# processor second (the shared libraries, Qt's offscreen platform), so the short suites
# together cost far less than apart, while the long ones still spread over the cores.
set(ARDENIX_LONG_SUITE_SECONDS 3)

# ardenix_is_long_test(<suite> <out variable>)
# TRUE when the table gives the suite at least ARDENIX_LONG_SUITE_SECONDS.
function(ardenix_is_long_test name out)
    set(long FALSE)
    if(DEFINED "ARDENIX_COST_${name}" AND NOT ARDENIX_COST_${name} LESS ARDENIX_LONG_SUITE_SECONDS)
        set(long TRUE)
    endif()
    set(${out} ${long} PARENT_SCOPE)
endfunction()

# A GoogleTest suite that took this many seconds or more runs each of its cases in a process of
# its own, named "Suite.Case": no single test of the run takes that long, and the cases spread
# over the cores.
set(ARDENIX_SPLIT_SUITE_SECONDS 30)

# ardenix_is_very_long_test(<suite> <out variable>)
# TRUE when the table gives the suite at least ARDENIX_SPLIT_SUITE_SECONDS.
function(ardenix_is_very_long_test name out)
    set(long FALSE)
    if(DEFINED "ARDENIX_COST_${name}" AND NOT ARDENIX_COST_${name} LESS ARDENIX_SPLIT_SUITE_SECONDS)
        set(long TRUE)
    endif()
    set(${out} ${long} PARENT_SCOPE)
endfunction()
