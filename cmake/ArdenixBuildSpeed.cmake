# What makes a build cheaper without changing what it builds.
#
# Unity builds: each library and test program compiles its sources in batches, one compiler
# run a batch, so the shared headers (the standard library, GoogleTest, the framework's own)
# are parsed once a batch rather than once a file. A library batch holds eight sources, which
# keeps a rebuild after editing a widely used source short. A test program's batch holds
# sixteen: each batch parses GoogleTest anew, a few seconds that outweigh most test files' own
# cost, and a test file is edited with its program only. The sanitizer folders are built whole
# by `make test` and seldom after editing a single source, so their library batches hold 32:
# unoptimised, their compilations are mostly parsing. Sources that cannot share a batch with
# others (file-local names that clash) are listed by file name in ARDENIX_UNITY_ALONE and
# compiled on their own.
#
# The batch files are written here rather than by CMake, whose batches include their sources
# by absolute path: a batch's text then differs from clone to clone, and the compiler cache
# finds another clone's compilation only after running the preprocessor. These batches name
# each source by its path below the source root, found through the root's include folder, so
# a batch reads the same in every clone and the cache answers from its text directly.
option(ARDENIX_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(CMAKE_UNITY_BUILD ${ARDENIX_UNITY_BUILD})
set(ARDENIX_UNITY_BATCH_SIZE 8 CACHE STRING "Sources in a unity batch of a library")
set(ARDENIX_SANITIZER_UNITY_BATCH_SIZE 32 CACHE STRING
    "Sources in a unity batch of a library in a sanitizer build")
set(ARDENIX_PROGRAM_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in a unity batch of a program (tests)")
if(ARDENIX_SANITIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ARDENIX_SANITIZER_UNITY_BATCH_SIZE})
else()
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ARDENIX_UNITY_BATCH_SIZE})
endif()

set(ARDENIX_UNITY_ALONE
    databasereorganizer_test.cpp
    htmltextmedia_test.cpp
    lobbygameshandler_test.cpp
    lobbytwoclients_test.cpp
    nowindowlink_test.cpp
)

# ardenix_write_unity_batches(<folder>)
# Puts every target below the folder that builds in unity batches (the UNITY_BUILD property,
# from CMAKE_UNITY_BUILD) on batch files of its own; called once every target is defined.
# Programs that set no batch size of their own take ARDENIX_PROGRAM_UNITY_BATCH_SIZE.
function(ardenix_write_unity_batches folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(unity ${target} UNITY_BUILD)
        get_target_property(type ${target} TYPE)
        if(unity AND NOT type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
            get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
            if(type STREQUAL "EXECUTABLE" AND size EQUAL CMAKE_UNITY_BUILD_BATCH_SIZE)
                set_target_properties(${target} PROPERTIES
                    UNITY_BUILD_BATCH_SIZE ${ARDENIX_PROGRAM_UNITY_BATCH_SIZE})
            endif()
            ardenix_write_target_unity_batches(${target})
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        ardenix_write_unity_batches(${subfolder})
    endforeach()
endfunction()

# ardenix_unity_batch_of(<target> <source> <position> <out variable>)
# The batch of a C++ source of the tree, as CMake would choose it: runs of the target's
# UNITY_BUILD_BATCH_SIZE sources in order (position counts the sources batched before), or its
# UNITY_GROUP where the target's UNITY_BUILD_MODE is GROUP. Empty for a source that compiles
# alone: one outside the source tree or made by the build, one named in ARDENIX_UNITY_ALONE or
# marked SKIP_UNITY_BUILD_INCLUSION, and one with compile settings of its own.
function(ardenix_unity_batch_of target source position out)
    set(${out} "" PARENT_SCOPE)
    get_filename_component(name ${source} NAME)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} in_tree)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${source} in_build)
    if(NOT name MATCHES "\\.(cpp|cc|cxx)$" OR NOT in_tree OR in_build
       OR name IN_LIST ARDENIX_UNITY_ALONE)
        return()
    endif()
    foreach(property SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS
                     COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
        if(value)
            return()
        endif()
    endforeach()
    get_target_property(mode ${target} UNITY_BUILD_MODE)
    if(mode STREQUAL "GROUP")
        get_source_file_property(group ${source} TARGET_DIRECTORY ${target} UNITY_GROUP)
        if(group)
            set(${out} ${group} PARENT_SCOPE)
        endif()
    else()
        get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
        if(NOT size)
            set(size 0)
        endif()
        if(size GREATER 0)
            math(EXPR batch "${position} / ${size}")
        else()
            set(batch 0)
        endif()
        set(${out} ${batch} PARENT_SCOPE)
    endif()
endfunction()

# ardenix_write_target_unity_batches(<target>)
# Writes the target's batches to <build folder of the target>/ArdenixUnity/<target>_<batch>.cpp,
# each a list of #include lines relative to the source root, which every target has among its
# include folders (the top CMakeLists.txt). A batch file is rewritten only when its text
# changes, so configuring again recompiles nothing. The batches compile in place of their
# sources; sources that compile alone keep their place, the batches follow them.
function(ardenix_write_target_unity_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(compiled)
    set(batches)
    set(position 0)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\$<")
            list(APPEND compiled ${source})
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
        ardenix_unity_batch_of(${target} ${path} ${position} batch)
        if(batch STREQUAL "")
            list(APPEND compiled ${path})
            continue()
        endif()
        math(EXPR position "${position} + 1")
        if(NOT batch IN_LIST batches)
            list(APPEND batches ${batch})
            set(batch_${batch} "/* Unity batch of ${target}: its sources compiled in one run. */\n")
        endif()
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        string(APPEND batch_${batch} "#include \"${relative}\"\n")
    endforeach()
    foreach(batch IN LISTS batches)
        string(MAKE_C_IDENTIFIER "${target}_${batch}" batch_name)
        set(batch_file ${binary_dir}/ArdenixUnity/${batch_name}.cpp)
        file(CONFIGURE OUTPUT ${batch_file} CONTENT "${batch_${batch}}" @ONLY)
        list(APPEND compiled ${batch_file})
    endforeach()
    set_target_properties(${target} PROPERTIES SOURCES "${compiled}" UNITY_BUILD OFF)
endfunction()

# A faster linker when Debian has one installed: mold, else lld; the system linker otherwise.
include(CheckLinkerFlag)
set(ARDENIX_LINKER "")
foreach(linker mold lld)
    check_linker_flag(CXX -fuse-ld=${linker} ARDENIX_LINKER_${linker})
    if(ARDENIX_LINKER_${linker})
        add_link_options(-fuse-ld=${linker})
        set(ARDENIX_LINKER ${linker})
        break()
    endif()
endforeach()

# Static libraries are thin archives: an archive lists the paths of its object files instead of
# holding a second copy of them, so making one writes a few kilobytes rather than megabytes.
# The symbol index is written by ar in the same run (no separate ranlib pass over the archive),
# and not at all for mold, which reads the symbols of every member itself and ignores the index.
# A thin archive is only valid beside its objects: the build folder's libraries are linked in
# place and none is installed.
if(ARDENIX_LINKER STREQUAL "mold")
    set(archive_index S)
else()
    set(archive_index s)
endif()
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc${archive_index}T <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q${archive_index}T <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# The normal build keeps line tables and function names (back traces, profiles, stepping by
# line) but not the description of every type and variable, which the optimised code has
# mostly dropped anyway; the objects shrink and compile and link faster. Debug builds (the
# sanitizer builds) keep full debug information; -DARDENIX_DEBUG_INFO=-g gives it here too.
set(ARDENIX_DEBUG_INFO -g1 CACHE STRING "Debug information option of the RelWithDebInfo build")
add_compile_options($<$<CONFIG:RelWithDebInfo>:${ARDENIX_DEBUG_INFO}>)
# The linked programs keep their debug information compressed (gdb and the sanitizers' back
# traces read it so): it is two thirds of a test program's bytes, and a build folder of some
# 150 test programs would otherwise need about 6 GB of disk for it alone.
if(ARDENIX_LINKER STREQUAL "mold" OR ARDENIX_LINKER STREQUAL "lld")
    add_link_options($<$<CONFIG:RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>)
endif()

# The test programs' own sources (mostly GoogleTest's macro expansions) compile with clang
# when the build's compiler is gcc: clang without optimisation compiles them in about half the
# CPU time that gcc needs at any level, and the code under test, the program, its libraries
# and the benchmarks stay on gcc. Both compilers follow the same C++ ABI and use the same
# standard library (libstdc++), so gcc links clang's objects with its own. CMake knows one C++
# compiler per project: the test targets reach clang through their compiler launcher
# (compile-with.sh), which also keeps the compiler cache and its settings in front.
# -DARDENIX_TEST_COMPILER= compiles the tests with the build's compiler. The sanitizer
# builds keep one compiler throughout: their runtime comes with the compiler that links.
set(test_compiler "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(ARDENIX_CLANGXX clang++)
    if(ARDENIX_CLANGXX)
        set(test_compiler ${ARDENIX_CLANGXX})
    endif()
endif()
set(ARDENIX_TEST_COMPILER "${test_compiler}" CACHE FILEPATH
    "Compiler of the test programs' own sources; empty for the build's compiler")
set(ARDENIX_TEST_COMPILER_LAUNCHER "")
if(ARDENIX_TEST_COMPILER AND NOT ARDENIX_SANITIZE)
    set(ARDENIX_TEST_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/compile-with.sh
        ${ARDENIX_TEST_COMPILER} ${CMAKE_CXX_COMPILER_LAUNCHER} --)
endif()

# Test programs' own code is optimised less than the program: what a test checks runs in the
# libraries under test, built as the program is. Under clang the expansions compile cheapest
# without optimisation; under gcc -Og costs no more than -O0 and gives quicker tests. Only the
# optimised builds change; the sanitizer builds keep their own options.
set(optimization_help "Optimisation option of the test programs' own sources; empty for -O0 \
under a separate test compiler, -Og otherwise")
# An older configure wrote a fixed -Og under a help text of its own, which no longer suits every
# test compiler; a value given on the command line (-D) is kept.
get_property(cached_help CACHE ARDENIX_TEST_OPTIMIZATION PROPERTY HELPSTRING)
if(cached_help STREQUAL "Optimisation option of the test programs' own sources")
    unset(ARDENIX_TEST_OPTIMIZATION CACHE)
endif()
set(ARDENIX_TEST_OPTIMIZATION "" CACHE STRING "${optimization_help}")
set(test_optimization ${ARDENIX_TEST_OPTIMIZATION})
if(NOT test_optimization AND ARDENIX_TEST_COMPILER_LAUNCHER)
    set(test_optimization -O0)
elseif(NOT test_optimization)
    set(test_optimization -Og)
endif()
set(ARDENIX_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${test_optimization}>)
