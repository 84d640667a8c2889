# What makes a build cheaper without changing what it builds.
#
# Unity builds: each library and test program compiles its sources in batches, one compiler
# run a batch, so the shared headers (the standard library, GoogleTest, the framework's own)
# are parsed once a batch rather than once a file. A batch of eight keeps a rebuild after
# editing one file short. Sources that cannot share a batch with others (file-local names
# that clash) are listed by file name in ARDENIX_UNITY_ALONE and compiled on their own.
option(ARDENIX_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(CMAKE_UNITY_BUILD ${ARDENIX_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

set(ARDENIX_UNITY_ALONE
    dbmanager.cpp
    evalvalue.cpp
    messagecatalog.cpp
    notationsymbols.cpp
    packedboard.cpp
    rzbasetextitem.cpp
    rzteam.cpp
    rztournament.cpp
    threatscan.cpp
)

# ardenix_mark_unity_alone(<folder>)
# Marks the sources named in ARDENIX_UNITY_ALONE in every target below the folder.
function(ardenix_mark_unity_alone folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            get_filename_component(source_name ${source} NAME)
            if(source_name IN_LIST ARDENIX_UNITY_ALONE)
                set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        ardenix_mark_unity_alone(${subfolder})
    endforeach()
endfunction()

# A faster linker when Debian has one installed: mold, else lld; the system linker otherwise.
include(CheckLinkerFlag)
foreach(linker mold lld)
    check_linker_flag(CXX -fuse-ld=${linker} ARDENIX_LINKER_${linker})
    if(ARDENIX_LINKER_${linker})
        add_link_options(-fuse-ld=${linker})
        break()
    endif()
endforeach()

# The normal build keeps line tables and function names (back traces, profiles, stepping by
# line) but not the description of every type and variable, which the optimised code has
# mostly dropped anyway; the objects shrink and compile and link faster. Debug builds (the
# sanitizer builds) keep full debug information; -DARDENIX_DEBUG_INFO=-g gives it here too.
set(ARDENIX_DEBUG_INFO -g1 CACHE STRING "Debug information option of the RelWithDebInfo build")
add_compile_options($<$<CONFIG:RelWithDebInfo>:${ARDENIX_DEBUG_INFO}>)

# Test programs' own code is optimised less than the program: -Og keeps what a test checks
# (the libraries under test are built as the program is) but compiles the GoogleTest
# expansions in about a third less time than -O2. Only the optimised builds change; the
# sanitizer builds keep their own options.
set(ARDENIX_TEST_OPTIMIZATION -Og CACHE STRING "Optimisation option of the test programs' own sources")
set(ARDENIX_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${ARDENIX_TEST_OPTIMIZATION}>)
