# Fuzz targets: one libFuzzer entry (LLVMFuzzerTestOneInput) per reader of outside data, kept
# in the `fuzz/` folder beside the library's tests, with its seed corpus in fuzz/corpus/<name>
# and every input that once crashed it in fuzz/crashes/<name>.
#
# - ARDENIX_FUZZ=ON (clang only; scripts/run-fuzzers.sh, `make fuzz`) builds <name>_fuzzer
#   linked with libFuzzer, every library instrumented for coverage.
# - A sanitizer folder (ARDENIX_SANITIZE) builds one replay program for every target of every
#   fuzz/ folder instead (ardenix_fuzz_replay at the top of the build folder): the targets with
#   a small driver of our own (common/fuzz/replaymain.cpp) that feeds the target named by its
#   first argument the corpus and the crash inputs once each. A link of an instrumented program
#   costs far more than its few targets' code, so one program saves all links but one. The
#   replays are ordinary ctest tests (fuzz.<name>) of the sanitizer label, so gcc builds
#   replay them too.
#   A folder's targets compile in batches of ARDENIX_FUZZ_BATCH_SIZE, one compiler run a
#   batch, like the libraries' unity batches (cmake/ArdenixBuildSpeed.cmake): a generated
#   source includes each target's source by its path below the source root, its entries
#   renamed after the target by macros around the include. Two folders never share a batch,
#   so file-local names need differ only within a folder; names a fuzz source declares outside
#   an anonymous namespace must differ across the whole tree. One more generated source holds
#   the table that names every target's entries.

option(ARDENIX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(ARDENIX_FUZZ_BATCH_SIZE 8 CACHE STRING "Fuzz targets of one folder compiled in one batch")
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
        set_property(DIRECTORY APPEND PROPERTY ARDENIX_FUZZ_TARGETS ${name})
        # The program holds targets that link WexelNet, so a platform or framework static
        # library named on its own would put a second copy of its globals beside the shared
        # library's (framework/CMakeLists.txt): WexelNet, which holds them all, stands in.
        list(TRANSFORM ARG_LIBS REPLACE "^(platform_system|platform_window|wexelnet_base)$" WexelNet)
        target_link_libraries(ardenix_fuzz_replay PRIVATE ${ARG_LIBS})
        add_test(NAME fuzz.${name} COMMAND ardenix_fuzz_replay ${name} ${corpus} ${crashes})
        ardenix_test_cost_property(fuzz.${name} cost)
        set_tests_properties(fuzz.${name} PROPERTIES
            LABELS "reader;fuzz" ENVIRONMENT "${ARDENIX_SANITIZER_ENVIRONMENT}" ${cost})
    endif()
endfunction()

# ardenix_write_fuzz_batches(<folder> <names>): the generated sources of the targets of one
# fuzz/ folder (relative to the source root), <build folder>/<folder>/ArdenixUnity/
# fuzz_replay_<n>.cpp, runs of ARDENIX_FUZZ_BATCH_SIZE targets. Paths are relative to the
# source root, so a batch reads the same in every clone.
function(ardenix_write_fuzz_batches folder names)
    set(binary_folder ${CMAKE_BINARY_DIR}/${folder})
    set(text "")
    set(count 0)
    set(index 0)
    foreach(name IN LISTS names)
        if(count EQUAL ARDENIX_FUZZ_BATCH_SIZE)
            ardenix_write_fuzz_source(${binary_folder} fuzz_replay_${index} "${text}")
            math(EXPR index "${index} + 1")
            set(text "")
            set(count 0)
        endif()
        string(APPEND text
            "#define LLVMFuzzerTestOneInput ArdenixFuzzTestOneInput_${name}\n"
            "#define LLVMFuzzerInitialize ArdenixFuzzInitialize_${name}\n"
            "#include \"${folder}/${name}.cpp\"\n"
            "#undef LLVMFuzzerTestOneInput\n"
            "#undef LLVMFuzzerInitialize\n")
        math(EXPR count "${count} + 1")
    endforeach()
    ardenix_write_fuzz_source(${binary_folder} fuzz_replay_${index} "${text}")
endfunction()

# ardenix_write_fuzz_source(<folder> <name> <text>): writes <folder>/ArdenixUnity/<name>.cpp and
# adds it to the replay program; a file is rewritten only when its text changes.
function(ardenix_write_fuzz_source folder name text)
    set(file ${folder}/ArdenixUnity/${name}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT
        "/* Generated for ardenix_fuzz_replay (cmake/ArdenixFuzz.cmake). */\n${text}" @ONLY)
    target_sources(ardenix_fuzz_replay PRIVATE ${file})
endfunction()

# ardenix_write_fuzz_entry_table(<names>): the table that names every target of the replay
# program and its entries; a target without a set-up of its own leaves its weak
# ArdenixFuzzInitialize_<name> null.
function(ardenix_write_fuzz_entry_table names)
    set(declarations "")
    set(entries "")
    foreach(name IN LISTS names)
        string(APPEND declarations
            "extern \"C\" int ArdenixFuzzTestOneInput_${name}(const std::uint8_t*, std::size_t);\n"
            "extern \"C\" __attribute__((weak)) int ArdenixFuzzInitialize_${name}(int*, char***);\n")
        string(APPEND entries
            "    {\"${name}\", ArdenixFuzzTestOneInput_${name}, ArdenixFuzzInitialize_${name}},\n")
    endforeach()
    ardenix_write_fuzz_source(${CMAKE_BINARY_DIR} fuzz_replay_entries
"#include \"common/fuzz/replayentries.h\"

${declarations}
const fuzz::ReplayEntry fuzz::kReplayEntries[] = {
${entries}};
const std::size_t fuzz::kReplayEntryCount = std::size(fuzz::kReplayEntries);
")
endfunction()

# Every fuzz/ folder of the libraries. Their targets link libraries that are made later;
# CMake resolves the names once the whole project is read.
if(ARDENIX_FUZZ OR ARDENIX_SANITIZER_LABEL STREQUAL "reader")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
    if(NOT ARDENIX_FUZZ)
        # The replay program of a sanitizer folder: each fuzz/ folder read below adds its
        # batches, and the table of entries follows once every folder is read.
        add_executable(ardenix_fuzz_replay common/fuzz/replaymain.cpp)
    endif()
    file(GLOB ARDENIX_FUZZ_LISTS CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/*/fuzz/CMakeLists.txt
         ${PROJECT_SOURCE_DIR}/*/*/fuzz/CMakeLists.txt
         ${PROJECT_SOURCE_DIR}/*/*/*/fuzz/CMakeLists.txt)
    foreach(list ${ARDENIX_FUZZ_LISTS})
        get_filename_component(folder ${list} DIRECTORY)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
        if(NOT relative MATCHES "^build")
            add_subdirectory(${folder} ${CMAKE_BINARY_DIR}/${relative})
            get_property(folder_targets DIRECTORY ${folder} PROPERTY ARDENIX_FUZZ_TARGETS)
            if(folder_targets)
                ardenix_write_fuzz_batches(${relative} "${folder_targets}")
                list(APPEND ARDENIX_FUZZ_TARGET_NAMES ${folder_targets})
            endif()
        endif()
    endforeach()
    if(ARDENIX_FUZZ_TARGET_NAMES)
        ardenix_write_fuzz_entry_table("${ARDENIX_FUZZ_TARGET_NAMES}")
    endif()
    get_property(fuzzers GLOBAL PROPERTY ARDENIX_FUZZERS)
    if(fuzzers)
        add_custom_target(fuzzers DEPENDS ${fuzzers})
    endif()
endif()
