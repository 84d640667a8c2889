# The standard library precompiled, for what clang compiles.
#
# Parsing the standard library's headers is about a third of a clang compilation of a batch,
# and every batch parses them again. What clang compiles reads them from a precompiled header
# of the whole library instead (libstdc++'s bits/stdc++.h), which makes those compilations
# about a fifth cheaper: the targets of a sanitizer folder built with clang, and in the
# normal build the test programs, which compile with clang (cmake/ArdenixBuildSpeed.cmake).
# The program, its libraries and the benchmarks in the normal build (gcc) parse the headers
# each source includes, so a missing include in them still fails; a test source that misses
# one compiles only where the header is precompiled (-DARDENIX_PRECOMPILED_STD=OFF shows it).
#
# A precompiled header serves only compilations with its language settings, position
# independence, visibility and optimisation, so the folder makes one for each kind it compiles:
# test programs, other programs (-fPIE), libraries (-fPIC), and targets with an optimisation of
# their own. Each is made with the folder's options and no definitions; a compilation's own -D
# options add to it (none concerns the standard library). The test programs' header holds
# GoogleTest and GoogleMock as well, which every test batch parses too (about a tenth of one).
#
# The compiler cache makes the headers as it makes objects, so a second clone's build takes the
# first clone's header, bytes and all, and its compilations that read the header find the
# first clone's entries (cmake/ArdenixCompilerCache.cmake). Clang writes the build folder into
# a header it makes, so two builds that both make one get different bytes, and each compiles
# its readers anew.
option(ARDENIX_PRECOMPILED_STD "Precompile the standard library for what clang compiles" ON)

# ardenix_precompile_standard_library()
# Gives every target that clang compiles the precompiled standard library of its kind; called
# once every target is defined and has its own options.
function(ardenix_precompile_standard_library)
    if(NOT ARDENIX_PRECOMPILED_STD)
        return()
    endif()
    if(ARDENIX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(ARDENIX_STD_COMPILER ${CMAKE_CXX_COMPILER})
        set(ARDENIX_STD_LAUNCHER "")
    elseif(NOT ARDENIX_SANITIZE AND ARDENIX_TEST_COMPILER_LAUNCHER
           AND ARDENIX_TEST_COMPILER MATCHES "clang[^/]*$")
        set(ARDENIX_STD_COMPILER ${ARDENIX_TEST_COMPILER})
        set(ARDENIX_STD_LAUNCHER "${ARDENIX_TEST_COMPILER_LAUNCHER}")
    else()
        return()
    endif()
    ardenix_find_system_header(${ARDENIX_STD_COMPILER} bits/stdc++.h ARDENIX_STD_HEADER)
    if(NOT ARDENIX_STD_HEADER)
        return()
    endif()
    ardenix_find_system_header(${ARDENIX_STD_COMPILER} gmock/gmock.h ARDENIX_STD_GMOCK_HEADER)
    get_property(folder_options DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
    # The prefix maps name the clone; they change no declaration the header holds.
    list(FILTER folder_options EXCLUDE REGEX "^-ffile-prefix-map=")
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    # Thread support (-pthread) must match as well. Targets that link the thread library get it
    # from there; every other compilation the header serves gets it too, which changes nothing
    # where the C library holds the threads.
    set(ARDENIX_STD_OPTIONS ${flags} ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} ${folder_options}
        -pthread)
    set(ARDENIX_STD_OPTIMIZATION ${folder_options})
    list(FILTER ARDENIX_STD_OPTIMIZATION INCLUDE REGEX "-O")
    ardenix_std_header_for_targets(${PROJECT_SOURCE_DIR})
endfunction()

# ardenix_find_system_header(<compiler> <header> <path variable>)
# The path of a header (as in #include <header>) as the compiler finds it; empty when it finds
# none.
function(ardenix_find_system_header compiler name out)
    string(MAKE_C_IDENTIFIER ${name} probe)
    set(probe ${PROJECT_BINARY_DIR}/standard-library/${probe}.cpp)
    file(WRITE ${probe} "#include <${name}>\n")
    execute_process(COMMAND ${compiler} ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} -M ${probe}
        OUTPUT_VARIABLE dependencies RESULT_VARIABLE status ERROR_QUIET)
    set(header "")
    if(status EQUAL 0)
        string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "/${name}")
        string(REGEX MATCH "[^ \\\\\n]*${pattern}" header "${dependencies}")
    endif()
    set(${out} "${header}" PARENT_SCOPE)
endfunction()

# ardenix_std_header_for_targets(<folder>)
# The precompiled header of each target's kind, for every target at and below the folder that
# the header's compiler compiles (in the normal build: the targets with the test programs'
# launcher).
function(ardenix_std_header_for_targets folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
        if(ARDENIX_STD_LAUNCHER AND NOT launcher STREQUAL ARDENIX_STD_LAUNCHER)
            continue()
        endif()
        # The few small plug-ins with a visibility of their own (the device drivers) parse the
        # headers: a precompiled header of their kind would cost more than their batches save.
        get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
        if(visibility)
            continue()
        endif()
        ardenix_std_header_kind(${target} kind options headers)
        ardenix_std_header(${kind} "${options}" "${headers}" header)
        target_compile_options(${target} PRIVATE -pthread "SHELL:-include-pch ${header}"
            "SHELL:-Xclang -fno-pch-timestamp")
        ardenix_std_header_readers(${target} ${header})
        add_dependencies(${target} ardenix_std_${kind})
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        ardenix_std_header_for_targets(${subfolder})
    endforeach()
endfunction()

# ardenix_std_header_readers(<target> <header>)
# Makes each of the target's sources compile again when the header is made again, so that no
# object, and no compiler cache entry, stays made from a header whose bytes are gone. The
# target also waits for the header's target, which covers sources made during the build.
function(ardenix_std_header_readers target header)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(paths)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\$<")
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
            list(APPEND paths ${path})
        endif()
    endforeach()
    set_property(SOURCE ${paths} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${header})
endfunction()

# ardenix_std_header_kind(<target> <kind variable> <options variable> <headers variable>)
# The kind of precompiled header the target's compilations read, the options that make it and
# the headers it holds. The kind is the target's position independence (program, library or
# plain) and, where its optimisation options differ from the folder's (a target's options
# begin with the folder's), those options, which the kind's name carries as a short hash. A
# test program's header holds GoogleTest and GoogleMock as well, made with their definitions.
function(ardenix_std_header_kind target kind_out options_out headers_out)
    get_target_property(type ${target} TYPE)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(NOT pic)
        set(kind plain)
        set(options)
    elseif(type STREQUAL "EXECUTABLE")
        set(kind program)
        set(options ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    else()
        set(kind library)
        set(options ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
    endif()
    set(headers ${ARDENIX_STD_HEADER})
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(ARDENIX_STD_GMOCK_HEADER AND "GTest::gmock" IN_LIST libraries)
        string(PREPEND kind test_)
        set(headers -include ${ARDENIX_STD_HEADER} ${ARDENIX_STD_GMOCK_HEADER})
        foreach(library GTest::gtest GTest::gmock)
            get_target_property(interface ${library} INTERFACE_COMPILE_OPTIONS)
            if(interface)
                list(APPEND options ${interface})
            endif()
        endforeach()
    endif()
    get_target_property(optimization ${target} COMPILE_OPTIONS)
    list(FILTER optimization INCLUDE REGEX "-O")
    if(NOT optimization STREQUAL ARDENIX_STD_OPTIMIZATION)
        string(MD5 hash "${optimization}")
        string(SUBSTRING ${hash} 0 8 hash)
        string(APPEND kind _${hash})
        list(APPEND options ${optimization})
    endif()
    set(${kind_out} ${kind} PARENT_SCOPE)
    set(${options_out} "${options}" PARENT_SCOPE)
    set(${headers_out} "${headers}" PARENT_SCOPE)
endfunction()

# ardenix_std_header(<kind> <options> <headers> <path variable>)
# The precompiled header of a kind, <build folder>/standard-library/<kind>.pch, with the rule
# that makes it from the headers (the last one compiled, the others included before it) and the
# target ardenix_std_<kind> that its readers wait for; made once a kind.
function(ardenix_std_header kind options headers out)
    set(header ${PROJECT_BINARY_DIR}/standard-library/${kind}.pch)
    set(${out} ${header} PARENT_SCOPE)
    if(TARGET ardenix_std_${kind})
        return()
    endif()
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${ARDENIX_STD_COMPILER} ${ARDENIX_STD_OPTIONS}
            ${options} -Xclang -fno-pch-timestamp -x c++-header ${headers}
            -MD -MF ${header}.d -o ${header}
        DEPFILE ${header}.d
        COMMENT "Precompiling the standard library (${kind})"
        COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(ardenix_std_${kind} DEPENDS ${header})
endfunction()
