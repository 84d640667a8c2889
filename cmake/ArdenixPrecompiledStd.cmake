# The standard library precompiled, in the sanitizer folders.
#
# Parsing the standard library's headers is about a third of an instrumented clang compilation,
# and every batch parses them again. In the sanitizer folders (clang) every compilation reads
# them from a precompiled header of the whole library instead (libstdc++'s bits/stdc++.h),
# which makes the folders' compilations about a fifth cheaper. A precompiled header serves only
# compilations with its language settings, position independence and optimisation, so the
# folder makes one for each kind it compiles: programs (-fPIE), libraries (-fPIC), and targets
# with an optimisation option of their own. Each is made with the folder's options and no
# definitions; a compilation's own -D options add to it (none concerns the standard library).
# The normal build parses the headers each source includes: there, a missing include fails.
#
# The compiler cache hashes a precompiled header's bytes into every compilation that reads it,
# so the header comes out the same in every clone (cmake/precompile-header.sh; no time stamp,
# no path of the clone among its options), and the cache is told that such compilations may be
# cached: sloppiness pch_defines and time_macros (no source uses __DATE__ or __TIME__).
option(ARDENIX_PRECOMPILED_STD "Precompile the standard library in clang sanitizer builds" ON)
unset(ARDENIX_STD_HEADER)
if(ARDENIX_PRECOMPILED_STD AND ARDENIX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    find_file(ARDENIX_STD_HEADER bits/stdc++.h PATHS ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}
        NO_DEFAULT_PATH NO_CACHE)
endif()
if(ARDENIX_STD_HEADER AND CCACHE_PROGRAM)
    list(FIND CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM} at)
    if(at GREATER 0)
        list(INSERT CMAKE_CXX_COMPILER_LAUNCHER ${at} CCACHE_SLOPPINESS=pch_defines,time_macros)
    endif()
endif()

# ardenix_precompile_standard_library()
# Gives every C++ target of the tree the precompiled standard library of its kind; called once
# every target is defined and has its own options. Does nothing where ARDENIX_STD_HEADER is
# empty (not a clang sanitizer folder, or no bits/stdc++.h).
function(ardenix_precompile_standard_library)
    if(NOT ARDENIX_STD_HEADER)
        return()
    endif()
    get_property(folder_options DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
    # The prefix maps name the clone; they change no declaration the header holds.
    list(FILTER folder_options EXCLUDE REGEX "^-ffile-prefix-map=")
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    # Thread support (-pthread) must match as well. Targets that link the thread library get it
    # from there; every other compilation of the folder gets it too, which changes nothing where
    # the C library holds the threads.
    set(ARDENIX_STD_OPTIONS ${flags} ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} ${folder_options}
        -pthread)
    set(ARDENIX_STD_OPTIMIZATION ${folder_options})
    list(FILTER ARDENIX_STD_OPTIMIZATION INCLUDE REGEX "-O")
    ardenix_std_header_for_targets(${PROJECT_SOURCE_DIR})
endfunction()

# ardenix_std_header_for_targets(<folder>)
# The precompiled header of each target's kind, for every target at and below the folder.
function(ardenix_std_header_for_targets folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            ardenix_std_header_kind(${target} kind options)
            ardenix_std_header(${kind} "${options}" header)
            target_compile_options(${target} PRIVATE -pthread "SHELL:-include-pch ${header}"
                "SHELL:-Xclang -fno-pch-timestamp")
            add_dependencies(${target} ardenix_std_${kind})
        endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        ardenix_std_header_for_targets(${subfolder})
    endforeach()
endfunction()

# ardenix_std_header_kind(<target> <kind variable> <options variable>)
# The kind of precompiled header the target's compilations read: its position independence
# (program, library or plain) and the options it sets beyond the folder's that a precompiled
# header must share: its visibility and an optimisation of its own (a target's options begin
# with the folder's). The kind's name carries those options as a short hash.
function(ardenix_std_header_kind target kind_out options_out)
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
    set(own)
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(visibility)
        list(APPEND own ${CMAKE_CXX_COMPILE_OPTIONS_VISIBILITY}${visibility})
    endif()
    get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
    if(inlines_hidden)
        list(APPEND own ${CMAKE_CXX_COMPILE_OPTIONS_VISIBILITY_INLINES_HIDDEN})
    endif()
    get_target_property(optimization ${target} COMPILE_OPTIONS)
    list(FILTER optimization INCLUDE REGEX "-O")
    if(NOT optimization STREQUAL ARDENIX_STD_OPTIMIZATION)
        list(APPEND own ${optimization})
    endif()
    if(own)
        string(MD5 hash "${own}")
        string(SUBSTRING ${hash} 0 8 hash)
        string(APPEND kind _${hash})
        list(APPEND options ${own})
    endif()
    set(${kind_out} ${kind} PARENT_SCOPE)
    set(${options_out} "${options}" PARENT_SCOPE)
endfunction()

# ardenix_std_header(<kind> <options> <path variable>)
# The precompiled header of a kind, <build folder>/standard-library/<kind>.pch, with the rule
# that makes it and the target ardenix_std_<kind> that its readers wait for; made once a kind.
function(ardenix_std_header kind options out)
    set(header ${PROJECT_BINARY_DIR}/standard-library/${kind}.pch)
    set(${out} ${header} PARENT_SCOPE)
    if(TARGET ardenix_std_${kind})
        return()
    endif()
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/standard-library
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/precompile-header.sh ${header}
            ${CMAKE_CXX_COMPILER} ${ARDENIX_STD_OPTIONS} ${options}
            -Xclang -fno-pch-timestamp -x c++-header ${ARDENIX_STD_HEADER}
        DEPENDS ${ARDENIX_STD_HEADER} ${PROJECT_SOURCE_DIR}/cmake/precompile-header.sh
        COMMENT "Precompiling the standard library (${kind})"
        COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(ardenix_std_${kind} DEPENDS ${header})
endfunction()
