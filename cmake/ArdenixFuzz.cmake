# Fuzz targets: one libFuzzer entry (LLVMFuzzerTestOneInput) per reader of outside data, kept
# in the `fuzz/` folder beside the library's tests, with its seed corpus in fuzz/corpus/<name>
# and every input that once crashed it in fuzz/crashes/<name>.
#
# - ARDENIX_FUZZ=ON (clang only; scripts/run-fuzzers.sh, `make fuzz`) builds <name>_fuzzer
#   linked with libFuzzer, every library instrumented for coverage.
# - A sanitizer folder (ARDENIX_SANITIZE) builds <name>_replay instead: the same entry with a
#   small driver of our own (common/fuzz/replaymain.cpp) that feeds it the corpus and the
#   crash inputs once each. These replays are ordinary ctest tests of the sanitizer label,
#   so gcc builds replay them too.

option(ARDENIX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(ARDENIX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# ardenix_add_fuzzer(<name> LIBS <libs...>): the target of fuzz/<name>.cpp in the calling folder.
function(ardenix_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    set(crashes ${CMAKE_CURRENT_SOURCE_DIR}/crashes/${name})
    if(ARDENIX_FUZZ)
        add_executable(${name}_fuzzer ${source})
        target_link_libraries(${name}_fuzzer PRIVATE ${ARG_LIBS})
        target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
        set_property(GLOBAL APPEND PROPERTY ARDENIX_FUZZERS ${name}_fuzzer)
        file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzzer ${corpus} ${crashes}\n")
    elseif(ARDENIX_SANITIZER_LABEL STREQUAL "reader")
        add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/common/fuzz/replaymain.cpp)
        target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
        add_test(NAME fuzz.${name} COMMAND ${name}_replay ${corpus} ${crashes})
        ardenix_test_cost_property(fuzz.${name} cost)
        set_tests_properties(fuzz.${name} PROPERTIES
            LABELS "reader;fuzz" ENVIRONMENT "${ARDENIX_SANITIZER_ENVIRONMENT}" ${cost})
        set_property(GLOBAL APPEND PROPERTY ARDENIX_FUZZ_REPLAYS ${name}_replay)
    endif()
endfunction()

# Every fuzz/ folder of the libraries. Their targets link libraries that are made later;
# CMake resolves the names once the whole project is read.
if(ARDENIX_FUZZ OR ARDENIX_SANITIZER_LABEL STREQUAL "reader")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
    file(GLOB ARDENIX_FUZZ_LISTS CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/*/fuzz/CMakeLists.txt
         ${PROJECT_SOURCE_DIR}/*/*/fuzz/CMakeLists.txt
         ${PROJECT_SOURCE_DIR}/*/*/*/fuzz/CMakeLists.txt)
    foreach(list ${ARDENIX_FUZZ_LISTS})
        get_filename_component(folder ${list} DIRECTORY)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
        if(NOT relative MATCHES "^build")
            add_subdirectory(${folder} ${CMAKE_BINARY_DIR}/${relative})
        endif()
    endforeach()
    get_property(fuzzers GLOBAL PROPERTY ARDENIX_FUZZERS)
    if(fuzzers)
        add_custom_target(fuzzers DEPENDS ${fuzzers})
    endif()
endif()
