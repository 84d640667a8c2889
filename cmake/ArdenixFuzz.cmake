# Fuzz targets: one libFuzzer entry (LLVMFuzzerTestOneInput) per reader of outside data, kept
# in the `fuzz/` folder beside the library's tests, with its seed corpus in fuzz/corpus/<name>
# and every input that once crashed it in fuzz/crashes/<name>.
#
# - ARDENIX_FUZZ=ON (clang only; scripts/run-fuzzers.sh, `make fuzz`) builds <name>_fuzzer
#   linked with libFuzzer, every library instrumented for coverage.
# - A sanitizer folder (ARDENIX_SANITIZE) builds one replay program per fuzz/ folder instead
#   (<folder path with _>_replay, e.g. app_db_fuzz_replay): every target of the folder with a
#   small driver of our own (common/fuzz/replaymain.cpp) that feeds the target named by its
#   first argument the corpus and the crash inputs once each. One program per folder instead
#   of one per target saves most of the links of that folder. The replays are ordinary ctest
#   tests (fuzz.<name>) of the sanitizer label, so gcc builds replay them too.
#   The folder's targets compile in batches of ARDENIX_FUZZ_BATCH_SIZE, one compiler run a
#   batch, like the libraries' unity batches (cmake/ArdenixBuildSpeed.cmake): a generated
#   source includes each target's source by its path below the source root, its entries
#   renamed after the target by macros around the include, and the last batch ends with the
#   table that names the entries. File-local names of a folder's targets must therefore
#   differ.

option(ARDENIX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(ARDENIX_FUZZ_BATCH_SIZE 8 CACHE STRING "Fuzz targets compiled in one batch of a replay program")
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
        ardenix_fuzz_replay_of_folder(replay)
        target_link_libraries(${replay} PRIVATE ${ARG_LIBS})
        set_property(TARGET ${replay} APPEND PROPERTY ARDENIX_FUZZ_TARGETS ${name})
        add_test(NAME fuzz.${name} COMMAND ${replay} ${name} ${corpus} ${crashes})
        ardenix_test_cost_property(fuzz.${name} cost)
        set_tests_properties(fuzz.${name} PROPERTIES
            LABELS "reader;fuzz" ENVIRONMENT "${ARDENIX_SANITIZER_ENVIRONMENT}" ${cost})
    endif()
endfunction()

# ardenix_fuzz_replay_of_folder(<out variable>): the replay program of the calling fuzz/
# folder, made on first use; its batches and table of entries are written once the folder is
# read.
function(ardenix_fuzz_replay_of_folder out)
    ardenix_fuzz_replay_name(replay)
    if(NOT TARGET ${replay})
        add_executable(${replay})
        target_link_libraries(${replay} PRIVATE ardenix_fuzz_replay_driver)
        set_property(GLOBAL APPEND PROPERTY ARDENIX_FUZZ_REPLAYS ${replay})
        cmake_language(DEFER CALL ardenix_write_fuzz_batches)
    endif()
    set(${out} ${replay} PARENT_SCOPE)
endfunction()

# ardenix_fuzz_replay_name(<out variable>): the name of the calling fuzz/ folder's replay program.
function(ardenix_fuzz_replay_name out)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" replay ${relative}_replay)
    set(${out} ${replay} PARENT_SCOPE)
endfunction()

# ardenix_write_fuzz_batches(): the generated sources of the calling folder's replay program,
# <build folder>/ArdenixUnity/<replay>_<n>.cpp: runs of ARDENIX_FUZZ_BATCH_SIZE
# targets, the last followed by the table of every target's entries
# (common/fuzz/replayentries.h). Paths are relative to the source root, so a batch reads the
# same in every clone; a file is rewritten only when its text changes.
function(ardenix_write_fuzz_batches)
    ardenix_fuzz_replay_name(replay)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    get_target_property(names ${replay} ARDENIX_FUZZ_TARGETS)
    set(text "")
    set(count 0)
    set(index 0)
    foreach(name IN LISTS names)
        if(count EQUAL ARDENIX_FUZZ_BATCH_SIZE)
            ardenix_write_fuzz_batch(${replay} ${index} "${text}")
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
    ardenix_fuzz_entry_table("${names}" table)
    ardenix_write_fuzz_batch(${replay} ${index} "${text}${table}")
endfunction()

# ardenix_write_fuzz_batch(<replay> <index> <text>): writes and adds one generated source of
# the replay program.
function(ardenix_write_fuzz_batch replay index text)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/ArdenixUnity/${replay}_${index}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT
        "/* Fuzz targets of ${replay} compiled in one run (cmake/ArdenixFuzz.cmake). */\n${text}"
        @ONLY)
    target_sources(${replay} PRIVATE ${file})
endfunction()

# ardenix_fuzz_entry_table(<names> <out variable>): the source text of the table that names the
# targets and their entries; a target without a set-up of its own leaves its weak
# ArdenixFuzzInitialize_<name> null.
function(ardenix_fuzz_entry_table names out)
    set(declarations "")
    set(entries "")
    foreach(name IN LISTS names)
        string(APPEND declarations
            "extern \"C\" int ArdenixFuzzTestOneInput_${name}(const std::uint8_t*, std::size_t);\n"
            "extern \"C\" __attribute__((weak)) int ArdenixFuzzInitialize_${name}(int*, char***);\n")
        string(APPEND entries
            "    {\"${name}\", ArdenixFuzzTestOneInput_${name}, ArdenixFuzzInitialize_${name}},\n")
    endforeach()
    set(${out}
"#include \"common/fuzz/replayentries.h\"

${declarations}
const fuzz::ReplayEntry fuzz::kReplayEntries[] = {
${entries}};
const std::size_t fuzz::kReplayEntryCount = std::size(fuzz::kReplayEntries);
" PARENT_SCOPE)
endfunction()

# Every fuzz/ folder of the libraries. Their targets link libraries that are made later;
# CMake resolves the names once the whole project is read.
if(ARDENIX_FUZZ OR ARDENIX_SANITIZER_LABEL STREQUAL "reader")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
    if(ARDENIX_SANITIZER_LABEL STREQUAL "reader")
        # The replay driver, compiled once for every replay program.
        add_library(ardenix_fuzz_replay_driver OBJECT common/fuzz/replaymain.cpp)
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
        endif()
    endforeach()
    get_property(fuzzers GLOBAL PROPERTY ARDENIX_FUZZERS)
    if(fuzzers)
        add_custom_target(fuzzers DEPENDS ${fuzzers})
    endif()
endif()
