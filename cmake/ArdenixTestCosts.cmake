# ardenix_read_test_costs(<table>)
# Reads the table of test costs (lines "<ctest name> <seconds>", # starts a comment) into
# the variables ARDENIX_COST_<ctest name>. ctest starts the costliest tests first, so a
# long suite does not run alone at the end of a parallel run; a test the table does not
# name costs nothing and starts after the named ones.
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
