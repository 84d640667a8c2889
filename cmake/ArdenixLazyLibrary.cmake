# Libraries opened on their first call instead of at start (platform/system/lazylibrary.h).
#
#   ardenix_lazy_library(<target> LIBRARIES <shared library files>...
#                        [PACKAGE <imported target whose headers and flags to use>]
#                        [LINKED <libraries linked as they are>...])
#
# makes a static library of stand-ins for every function the listed libraries export
# (scripts/make-lazy-stubs.py); a target linking it gets the package's headers and compile
# flags, the LINKED libraries and the binder in platform_system, but none of the listed
# libraries among the ones the system's loader opens at start. The stand-ins are x86-64
# assembly: on another processor the target links the libraries as they are.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ARDENIX_LAZY_STUBS_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/make-lazy-stubs.py)

function(ardenix_lazy_library target)
    cmake_parse_arguments(LAZY "" "PACKAGE" "LIBRARIES;LINKED" ${ARGN})
    if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${LAZY_PACKAGE} ${LAZY_LIBRARIES}
                              ${LAZY_LINKED})
        return()
    endif()
    set(sources)
    foreach(library IN LISTS LAZY_LIBRARIES)
        get_filename_component(file ${library} NAME)
        string(REGEX REPLACE "^lib|\\.so.*$" "" name ${file})
        string(MAKE_C_IDENTIFIER ${name} name)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/lazy/lazy_${name}.cpp)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/lazy
            COMMAND Python3::Interpreter ${ARDENIX_LAZY_STUBS_SCRIPT} --library ${library}
                    --name ${name} --output ${output}
            DEPENDS ${ARDENIX_LAZY_STUBS_SCRIPT} ${library}
            COMMENT "Stand-ins opening ${file} on the first call"
            VERBATIM)
        list(APPEND sources ${output})
    endforeach()
    add_library(${target} STATIC ${sources})
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                                                      SKIP_PRECOMPILE_HEADERS ON)
    # The package's target is known only in the folder that found it: its values are copied.
    if(LAZY_PACKAGE)
        get_target_property(includes ${LAZY_PACKAGE} INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(options ${LAZY_PACKAGE} INTERFACE_COMPILE_OPTIONS)
        if(includes)
            target_include_directories(${target} SYSTEM INTERFACE ${includes})
        endif()
        if(options)
            target_compile_options(${target} INTERFACE ${options})
        endif()
    endif()
    target_link_libraries(${target} PUBLIC platform_system ${LAZY_LINKED} ${CMAKE_DL_LIBS})
endfunction()
