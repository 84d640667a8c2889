# Test runs under the sanitizers, in build folders of their own (scripts/sanitize-tests.sh).
#
# A folder configured with ARDENIX_SANITIZE=address,undefined registers one ctest test per
# executable below with the label `reader`: the tests of the readers of outside data (images,
# menus, ini and settings files, catalogs, data buffers, streams, stored forms, the game
# codec) and of the database's write paths, and the window tests of the platform and the
# framework, whose bitmaps, device contexts and windows LeakSanitizer checks. A folder
# configured with ARDENIX_SANITIZE=thread registers the worker-thread, message-queue and
# event-bus tests with the label `thread`.
# Only these executables are built there (target sanitizer_tests); a sanitizer report ends
# the process with an error, so it fails the run.

set(ARDENIX_SANITIZER_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/scripts/sanitizer-suppressions)

# <executable> <gtest filter> pairs of the reader tests.
set(ARDENIX_READER_TESTS
    platform_system_tests "Profile.*:FileTest.*:CodePage*:Resources.*"
    platform_window_tests "*"
    platform_controls_tests "*"
    platform_dialogs_tests "DialogTemplate*"
    wexelnet_window_tests "*"
    wexelnet_base_tests "Config*:CharSetConversion*:DirEntryParse*"
    wexelnet_draw_tests "AnimatedGifTest.*:BitmapTest.*:DCManager.*:ImageListTest.*"
    ardenix_core_tests "DataBuffer*:RZ*Stream*:CatalogFile*:TextCatalog*:DiskTreeTest.*:FlagContainer*:IncFileParser*:Base64*:BlockCodec*:ByteScrambler*:YearCounterFileTest.*:PackedBoard*:PackedDate*:Parse*:ShellFiles.*:MessageText*:NationTable*:CitiesList*:InitializerThreadTest.*:Xml*:RegEx*:WeatherValues*"
    ardenix_core_window_tests "IniValue*"
    ardenix_core_archive_tests "*"
    ardenix_db_playerbase_tests "*"
    ardenix_settings_tests "RZConfig*"
    ardenix_chess_tests "GameBody*:GameHeader*:HeaderRecord*:HeaderLibItem*:Anno*:MoveAnnoBlock*:MoveIndexCoder*:RZGame*:RZPlayer*:RZSource*:RZTeam*:RZTournament*:RecordArray*:EcoFileTest*:OpeningNameFileTest*:TrainingItemStoredForm*:RzgFlags*:EmbeddedGameTest*:ThreatScan.*:SetupPositionFen*"
    # The file-size sweep runs every limit in the normal build; under the sanitizers it would
    # take most of this run's time for paths the crash and disk-full tests take as well.
    ardenix_db_tests "*-Operations/FileSizeSweep.*"
    ardenix_engines_tests "Engine*:UCIPipeReader*:UCIInfoParse*:UCISettings*:UCIDriverFake*:UCIDriverMisbehaving*"
    ardenix_tactics_tests "EngineLineParse*")

# <executable> <gtest filter> pairs of the thread tests.
set(ARDENIX_THREAD_TESTS
    ardenix_core_tests "RZThreadTest.*:PeriodicWorker*:InitializerThreadTest.*:AppEvent*:CritSecLock*:EventHandle*:SpinLockGuard*"
    ardenix_core_window_tests "AsyncCaller*:DeferredCallTest*"
    platform_system_tests "MessageQueue*"
    wexelnet_base_tests "SStringThreads*:UStringSharing*"
    ardenix_tactics_tests "TacticsSearchThreads*"
    ardenix_engines_tests "EngineWorker*:UCIDriverFake*:*UCIDriverMisbehaving*:*EngineLibrary*:EngineInfoReader*:UCIEngineFromFile*:ExternalDevices*"
    comwire32_tests "*DeviceHost*"
    ardenix_db_playerbase_tests "PlayerBaseTest.*")

if(ARDENIX_SANITIZE)
    # Quick to build, still with line numbers in reports; the first report ends the process.
    add_compile_options(-O1 -g1 -fno-sanitize-recover=all)
    # The test programs' own sources (the GoogleTest expansions) compile unoptimised: under
    # the sanitizers' instrumentation that halves their compile time, and the code under test
    # (the libraries) keeps -O1. Unoptimised code hides no sanitizer report.
    set(ARDENIX_TEST_COMPILE_OPTIONS -O0)
endif()

# The label and the run-time options of the sanitizer tests in this folder.
if(ARDENIX_SANITIZE MATCHES "thread")
    set(ARDENIX_SANITIZER_LABEL thread)
elseif(ARDENIX_SANITIZE MATCHES "address")
    set(ARDENIX_SANITIZER_LABEL reader)
endif()
set(ARDENIX_SANITIZER_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    # Allocation failures are answered as the program answers them (nothrow new gives null),
    # so a test that asks for more memory than exists sees a failed allocation, not an abort.
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0:allocator_may_return_null=1"
    "LSAN_OPTIONS=suppressions=${ARDENIX_SANITIZER_SUPPRESSIONS}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${ARDENIX_SANITIZER_SUPPRESSIONS}/ubsan.supp"
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${ARDENIX_SANITIZER_SUPPRESSIONS}/tsan.supp")

function(ardenix_register_sanitizer_tests)
    if(ARDENIX_SANITIZER_LABEL STREQUAL "thread")
        set(pairs ${ARDENIX_THREAD_TESTS})
    elseif(ARDENIX_SANITIZER_LABEL STREQUAL "reader")
        set(pairs ${ARDENIX_READER_TESTS})
    else()
        return()
    endif()
    set(label ${ARDENIX_SANITIZER_LABEL})
    set(executables)
    list(LENGTH pairs count)
    math(EXPR last "${count} - 1")
    foreach(at RANGE 0 ${last} 2)
        math(EXPR next "${at} + 1")
        list(GET pairs ${at} executable)
        list(GET pairs ${next} filter)
        if(NOT TARGET ${executable})
            continue()
        endif()
        add_test(NAME ${label}.${executable} COMMAND ${executable} --gtest_filter=${filter} --gtest_brief=1)
        set_tests_properties(${label}.${executable} PROPERTIES
            LABELS ${label} ENVIRONMENT "${ARDENIX_SANITIZER_ENVIRONMENT}")
        list(APPEND executables ${executable})
    endforeach()
    get_property(replays GLOBAL PROPERTY ARDENIX_FUZZ_REPLAYS)
    add_custom_target(sanitizer_tests DEPENDS ${executables} ${replays})
endfunction()

# Runs once every library and its tests are known.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ardenix_register_sanitizer_tests)
