# Test runs under the sanitizers, in build folders of their own (scripts/sanitize-tests.sh).
#
# A folder configured with ARDENIX_SANITIZE=address,undefined registers ctest tests of the
# executables below (one each, or a few shares of a long one) with the label `reader`: the
# tests of the readers of outside data (images, menus, ini and settings files, catalogs, data
# buffers, streams, stored forms, the game codec) and of the database's write paths, and the
# window tests of the platform and the framework, whose bitmaps, device contexts and windows
# LeakSanitizer checks. A folder configured with ARDENIX_SANITIZE=thread registers the
# worker-thread, message-queue and event-bus tests with the label `thread`.
# Only these executables are built there (target sanitizer_tests); a sanitizer report ends
# the process with an error, so it fails the run.

set(ARDENIX_SANITIZER_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/scripts/sanitizer-suppressions)

# <executable> <gtest filter> pairs of the reader tests.
set(ARDENIX_READER_TESTS
    platform_system_tests "Profile.*:FileTest.*:CodePage*:Resources.*"
    platform_window_tests "*"
    platform_controls_tests "*"
    platform_dialogs_tests "DialogTemplate*"
    platform_sound_tests "Cases/WaveParse*:WaveFile*"
    # The URL parser, the HTTP headers, and the FTP replies against the tests' scripted server
    # (its thread, libcurl and OpenSSL).
    platform_internet_tests "AfxParseURL*:HttpFileFetcherHeaders*:Replies/*:FtpRepliesTest.*"
    # The script cues of recordings and the packets of a live stream's script track (the
    # streams themselves run on GStreamer, whose global allocations LeakSanitizer would report),
    # and the media file reader's refusals and file stream.
    platform_media_tests "Cues/*:FormatScriptCue*:ScriptCuePacket*:Paths/SyncReaderRefusal*:CROStream*"
    wexelnet_window_tests "*"
    wexelnet_base_tests "Config*:CharSetConversion*:DirEntryParse*"
    wexelnet_draw_tests "AnimatedGifTest.*:BitmapTest.*:DCManager.*:ImageListTest.*"
    ardenix_core_tests "DataBuffer*:RZ*Stream*:CatalogFile*:TextCatalog*:DiskTreeTest.*:FlagContainer*:IncFileParser*:Base64*:BlockCodec*:ByteScrambler*:YearCounterFileTest.*:PackedBoard*:PackedDate*:Parse*:ShellFiles.*:MessageText*:NationTable*:CitiesList*:InitializerThreadTest.*:Xml*:RegEx*:WeatherValues*:AccountTexts*:GeoPosition*"
    ardenix_core_window_tests "IniValue*"
    ardenix_core_archive_tests "*"
    ardenix_db_playerbase_tests "*"
    ardenix_settings_tests "RZConfig*:GameServerParams*"
    ardenix_online_streaming_tests "JpegCheck*:PictureSeries*"
    # The tip of the day's reader of "Tips.txt" and the picture window's reader of picture files.
    ardenix_dialogs_tests "TipOfTheDayTest.*:Cases/TipFileTest.*:PictureDialogTest.*"
    ardenix_online_tests "GroupItem*:RoomListData*:CountList*:Records/*:GreetingRecord*:FriendNameSet*:PlayerBirthDate*"
    ardenix_chess_tests "GameBody*:GameHeader*:HeaderRecord*:HeaderLibItem*:Anno*:MoveAnnoBlock*:MoveIndexCoder*:RZGame*:RZPlayer*:RZSource*:RZTeam*:RZTournament*:RecordArray*:EcoFileTest*:OpeningNameFileTest*:TrainingItemStoredForm*:RzgFlags*:EmbeddedGameTest*:ThreatScan.*:SetupPositionFen*"
    # The file-size sweep runs every limit in the normal build; under the sanitizers it would
    # take most of this run's time for paths the crash and disk-full tests take as well.
    ardenix_db_tests "*-Operations/FileSizeSweep.*"
    ardenix_pgn_tests "PgnVariation*:*/PgnVariation*:PgnStoreGame.*:PgnAppendRun.*:*/PgnAppendRun.*:PgnReader*:*/PgnReader*"
    ardenix_engines_tests "Engine*:UCIPipeReader*:UCIInfoParse*:UCISettings*:UCIDriverFake*:UCIDriverMisbehaving*:Runner*:*Tablebase*:*Reply*:*Pair*"
    ardenix_tactics_tests "EngineLineParse*"
    dgt_protocol_tests "*"
    ardenix_game_eboard_tests "EBoardTexts*:Texts/EBoardMoveText*"
    ardenix_game_gamekernel_tests "*"
    # The frame reader, the message reader and the connections, one deleted inside its own
    # handler, against the loopback playing server.
    ardenix_online_connection_tests "*"
    # The routed, request, world-map and picture records, damaged payloads included.
    ardenix_online_records_tests "*"
    # The administration's time locks and full account records, damaged payloads included.
    ardenix_online_accounts_tests "*"
    # The start, session, action, peer move and game records of the game sessions.
    ardenix_online_models_tests "StartGameData*:*DamagedStart*:StartBroadcastData*:SessionAction*:PeerMoveRecord*:GameRecord*:ClockRecordsTest*:NamedValueEntryTest*:RankingLineTest*:RankingListTitleTest*:RatedPairListTest*:SessionPubPointDataTest*"
    # The session window, its chat pane and observer list; the broadcast sessions' streams play
    # through GStreamer, whose global state LeakSanitizer cannot tell from leaks: they stay out.
    ardenix_play_sessionwin_tests "*-SessionBroadcastTest.*"
    # The harmony's and the MIDI layer's records and sequences.
    ardenix_music_harmony_tests "*"
    ardenix_music_midi_tests "*-SynthPeer*"
    # The name-tune player deleted mid-tune, with the worker holding the manager.
    ardenix_music_player_tests "*"
    # The music model's stored pitches, notes and durations, the duration texts, and the pitch
    # and note sequences and forms, whose index arithmetic only the address check can see.
    ardenix_music_model_tests "PitchRecords*:PitchVector.*:Note.Records*:Note.ABad*:NoteVector.*:Form.*:Duration.Records*:Duration.FromText*"
    # The rhythm tokens and pattern texts of the percussion events and their records.
    ardenix_music_rhythm_tests "PercussomToken*:Tokens/*:PercussomText*:PercussomRecord*:PercussomVectorText*"
    # The positions of the Sun, Moon and planets and the satellite tracker's element sets.
    ardenix_astronomy_tests "*-EphemPeer*:Sgp4Peer*"
    # The world map's layer files, damaged records included.
    ardenix_looks_worldmap_tests "*"
    # The coordinate entry and the world map place picker.
    ardenix_dialogs_geo_tests "*"
    # The media script items (the recordings themselves run on GStreamer, whose global
    # allocations LeakSanitizer would report).
    ardenix_game_mediapanes_tests "ScriptItemList*:Times/*"
    # The 3-D meshes read from ".x" files and their caches, the shadow volumes, the lights.
    # The effect programs drawn on llvmpipe stay out (the real EGL library keeps memory
    # LeakSanitizer cannot name).
    ardenix_game_d3scene_tests "*-AssimpPeer*:AssimpExport*:*Screenshot*:EffectsOnLlvmpipe*"
    # The characters' skinned meshes read from ".x" files, damaged ones included, and their
    # folders' text files, damaged ones included; the humanoid drawn on llvmpipe stays out.
    ardenix_game_characters_tests "CharAnimation*:Files/CharAnimationDamaged*:CharacterFiles*:HumanoidFolder*:PoseGroups*:D3CharTest*"
    # The character scripts with their values and controller declarations, a controller
    # re-declared while its dialog shows it included.
    ardenix_game_script_tests "*"
    # The controller variables' dialog, a controller re-declared while it shows it included.
    ardenix_dialogs_script_tests "*"
    # The accelerated board's frame and picking, its design settings view read from a damaged
    # store, the 3D board options' pages and the render loop on the recording device; the
    # pictures drawn on llvmpipe stay out.
    ardenix_game_boarddx_tests "PieceContainer*:PieceSetTest*:SceneLink*:BoardFrame*:Sizes/*:Rays/*:DesignSettings*:DesignChooserTest*:BoardDXWinLoop*:BoardDXWinTest.MultiSample*:BoardDXWinTest.ThreeFailures*:BoardDXWinTest.AnUnchangedAdapter*:CapturedPieces*:Layout/CapturedPlace*:PiecePhysicsTest*:NavControl*:RoomTest*"
    # The 3-D clocks' meshes read from their folders, damaged ones included, on the recording
    # device.
    ardenix_game_d3clocks_tests "*"
    # The board designs' passes, their board textures read from damaged files and their
    # pieces' passes on the recording device; the pictures drawn on llvmpipe stay out.
    ardenix_game_boarddx_designs_tests "*-*OnLlvmpipe*:*Screenshot*:*ArrowPictures*:*EnvironmentLayers*:*GlassChessmen*"
    # The lobby's player list pane, its controls and list kernel.
    ardenix_onlinewin_playerlist_tests "*"
    # The 3-D run-time object, its state cache and helpers on the recording device (the real
    # EGL library keeps memory that LeakSanitizer cannot name once it is closed).
    ardenix_game_direct3d_tests "*-DXRuntimeTest.TheRealLibraryIsOpenedByItsName"
    # The commentary's tables of squares, pawn files and plies, and the opening tree's rows and
    # cursor paths, indexed by what the game says.
    ardenix_commentary_tests "*"
    ardenix_game_tree_tests "*"
    # The chess clock's periods and per-ply tables, indexed by the game's moves.
    ardenix_game_clock_tests "*"
    # The cross tables index their rows, columns and round cells by what the games say.
    ardenix_tables_tests "*"
    # The lobby's panes: the game list, the challenges, the room tree, the calendar, the
    # online settings pages; the lobby window, its streaming panes and the staff dialogs.
    ardenix_onlinewin_gamelist_tests "*"
    ardenix_onlinewin_challenges_tests "*"
    ardenix_onlinewin_rooms_tests "*"
    ardenix_onlinewin_calendar_tests "*"
    ardenix_onlinedialogs_settings_tests "*"
    ardenix_onlinewin_lobbywin_tests "*"
    # The online player's tests play through GStreamer, whose global state keeps allocations
    # LeakSanitizer cannot tell from leaks: they stay out.
    ardenix_onlinewin_streaming_tests "*-StreamingPlayerTest.*"
    ardenix_onlinedialogs_admin_tests "*"
    # The account data dialog with the picture files it reads, damaged and refused ones; the
    # camera's pictures (the camera dialog's and the account's photo taken with the camera) come
    # through GStreamer and stay out.
    ardenix_onlinedialogs_account_tests
    "*-CameraTest.*:AccountDataTest.TheCameraPictureBecomesThePhotoThatTheDialogShows"
    # The member lists with the geographic lists the lobby reads, whole and damaged.
    ardenix_onlinedialogs_members_tests "*"
    # The online cues (their sounds go through OpenAL, whose memory LeakSanitizer cannot
    # name), the peer links, the watch list.
    ardenix_online_cues_tests "*-CueSounds*"
    ardenix_online_peer_tests "*"
    ardenix_online_watchlist_tests "*"
    # Played server games, tactics runs, the engine account, their dialogs and windows.
    ardenix_online_servergame_tests "*"
    ardenix_onlinedialogs_servergame_tests "*"
    ardenix_online_tactics_tests "*"
    ardenix_online_robot_tests "*"
    ardenix_onlinedialogs_playingmode_tests "*"
    ardenix_play_activity_tests "*"
    ardenix_play_tacticwin_tests "*"
    # Mail and thalers, their dialogs and the mailbox; the online ratings, charts and sheets.
    ardenix_online_mail_tests "*"
    ardenix_online_thalers_tests "*"
    ardenix_onlinewin_mail_tests "*"
    ardenix_onlinedialogs_thalers_tests "*"
    ardenix_onlinedialogs_challenge_tests "*"
    ardenix_onlinedialogs_mail_tests "*"
    ardenix_online_ratings_tests "*"
    ardenix_onlinewin_ratings_tests "*"
    ardenix_onlinedialogs_ratings_tests "*"
    # The event model: tournament files, routed records and the pairing program's files.
    ardenix_online_events_tests "*"
    ardenix_onlinedialogs_events_tests "TournamentSetupSheet*:TournamentFileChoosers*"
    # Watching: the transmission lists, live transmission and live control.
    ardenix_play_watchwin_tests "*"
    # The many-boards window, its frames' menu and its kibitzers.
    ardenix_play_multiwatch_tests "*"
    ardenix_game_follow_tests "TransmissionList*:LocalChange*:FtpSource*")

# <executable> <gtest filter> pairs of the thread tests.
set(ARDENIX_THREAD_TESTS
    ardenix_core_tests "RZThreadTest.*:PeriodicWorker*:InitializerThreadTest.*:AppEvent*:CritSecLock*:EventHandle*:SpinLockGuard*:CatalogFile.Prefetched*"
    ardenix_core_window_tests "AsyncCaller*:DeferredCallTest*"
    platform_system_tests "MessageQueue*"
    # Sound capture hands its buffers from GStreamer's capture thread to its notification
    # thread (the machine's sound server, outside the sanitizer, stays out).
    platform_media_tests "WaveInDevice*-*TheSystemList*"
    wexelnet_base_tests "SStringThreads*:UStringSharing*"
    ardenix_tactics_tests "TacticsSearchThreads*"
    ardenix_play_tests "ThreatSearch*"
    ardenix_engines_tests "EngineWorker*:EngineInbox*:UCIDriverFake*:*UCIDriverMisbehaving*:*EngineLibrary*:EngineInfoReader*:UCIEngineFromFile*:ExternalDevices*:Runner*"
    comwire32_tests "*DeviceHost*"
    dgt_driver_tests "*"
    ardenix_db_playerbase_tests "PlayerBaseTest.*"
    # The games of a copy read ahead on a thread of their own while the copy stores or writes
    # them: the ring itself, Append Games of a PGN file (its progress and cancel too, and the
    # import note of what the reading thread found) and the export to PGN through it.
    ardenix_db_tests "*GameReadAhead*"
    ardenix_pgn_tests "PgnAppendGames.Stores*:PgnAppendGames.Progress*:PgnAppendGames.PlayerNames*:PgnImportNote*:*ReadAhead*"
    ardenix_game_eboard_tests "FakeDriverTest.*:RealDriverTest.*"
    ardenix_game_follow_tests "LiveGameFollowerTest.TheList*"
    ardenix_autoplay_tests "MonteCarloRun*:StockfishKernelTest.TwoStockfish*:KibitzerPauseTest.*"
    ardenix_music_model_tests "VectorTemplate.ABadAccess*"
    ardenix_music_player_tests "NameTunePlayer*"
    ardenix_music_midi_tests "MidiScheduler*:MidiManagerTest*:RingBuffer*"
    ardenix_online_streaming_tests "PictureDownload.*:PictureUpload.*"
    # The played game's report scored on a worker thread, its session ending meanwhile.
    ardenix_online_models_tests "PlayedCheatingScore.*"
    ardenix_music_compose_tests "CompositionQueue*"
    ardenix_game_characters_tests "KeyFrames.HeadersTakeDistinctSerials*:AnimationQueues*"
    # The watching eye's command worker against the frames that read its key frames.
    ardenix_game_eye_tests "EyeManager*:EyeKeyframes*"
    # The world map pane fills its markers on a worker thread (the countries' picture stays
    # out: Qt's raster engine fills large polygons on threads of its own, uninstrumented).
    ardenix_onlinewin_worldmap_tests "WorldMapPane*-*TheRoomsMembers*")

# The long programs of each folder run as several ctest tests, each a share of the program's
# suites in a process of its own, so that a parallel run keeps every core busy to its end:
# <executable> <share name> <estimated seconds> <gtest patterns> quadruples, in order. A share
# runs what its patterns match, less the filter's exclusions and what earlier shares took, so
# its patterns must name suites the program's filter runs; the share named `others` (always
# last) runs the rest of the filter. The estimates are on the scale of
# the table of measured costs (a parallel run's seconds), which overrides them once it names
# the shares.
set(ARDENIX_READER_SHARES
    ardenix_db_tests reorganizer 39 "Formats/ReorganizerCrash.*"
    ardenix_db_tests managers 32 "DBManagerTest.*:Reorganize.*"
    ardenix_db_tests crash 18 "Operations/CrashTest.*"
    ardenix_db_tests keys 45 "KeyClassifyTest.*:RzgDatabase.*:BoosterCoverage.*:RzgDatabaseImport.*:MarkerRecovery.*"
    ardenix_db_tests others 32 "*"
    ardenix_chess_tests annotated 24 "GameBodyCodec.ThousandsOfAnnotatedGamesRoundTripFieldByField"
    ardenix_chess_tests others 30 "*")
set(ARDENIX_THREAD_SHARES
    ardenix_engines_tests misbehaving 9 "*UCIDriverMisbehaving*"
    ardenix_engines_tests others 9 "*")

# Optimisation in the sanitizer folders. Their code compiles unoptimised: instrumented code
# compiles in a third to 40 % less time than at -O1, and unoptimised code hides no sanitizer
# report. The libraries where the reader tests spend most of their run (the database, the
# game codec, the core's streams and files) keep -O1: unoptimised, they would add more to
# every run, also to a run whose build the compiler cache answers, than they save once in a
# cold build. The thread tests mostly wait, so their folder keeps nothing optimised. A fuzz
# build (ARDENIX_FUZZ) keeps -O1 throughout: its targets run for minutes, and every input
# costs what the code under test costs.
set(ARDENIX_SANITIZER_OPTIMIZED_LIBRARIES ardenix_core ardenix_chess ardenix_db)
if(ARDENIX_SANITIZE)
    # Line numbers in reports; the first report ends the process.
    add_compile_options(-g1 -fno-sanitize-recover=all)
    if(ARDENIX_FUZZ)
        add_compile_options(-O1)
    else()
        add_compile_options(-O0)
    endif()
endif()

# ardenix_optimize_sanitizer_hot_libraries()
# Gives the libraries of ARDENIX_SANITIZER_OPTIMIZED_LIBRARIES -O1 in an address folder that
# is not a fuzz build; called once every target is defined.
function(ardenix_optimize_sanitizer_hot_libraries)
    if(ARDENIX_SANITIZER_LABEL STREQUAL "reader" AND NOT ARDENIX_FUZZ)
        foreach(library IN LISTS ARDENIX_SANITIZER_OPTIMIZED_LIBRARIES)
            target_compile_options(${library} PRIVATE -O1)
        endforeach()
    endif()
endfunction()

# The label and the run-time options of the sanitizer tests in this folder.
if(ARDENIX_SANITIZE MATCHES "thread")
    set(ARDENIX_SANITIZER_LABEL thread)
elseif(ARDENIX_SANITIZE MATCHES "address")
    set(ARDENIX_SANITIZER_LABEL reader)
endif()
set(ARDENIX_SANITIZER_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    ${ARDENIX_TEST_HOME_ENVIRONMENT}
    # Allocation failures are answered as the program answers them (nothrow new gives null),
    # so a test that asks for more memory than exists sees a failed allocation, not an abort.
    # The runtime of clang 14 and gcc 12 takes a dynamic TLS block whose start falls at a
    # certain offset in its page for the header glibc 2.19 put there, reads a made-up range
    # from it, and the leak check's tracer then dies at exit ("Tracer caught signal 11") after
    # every test has passed; without that interception the check reads the threads' static
    # TLS and stacks as before.
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0:allocator_may_return_null=1:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${ARDENIX_SANITIZER_SUPPRESSIONS}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${ARDENIX_SANITIZER_SUPPRESSIONS}/ubsan.supp"
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${ARDENIX_SANITIZER_SUPPRESSIONS}/tsan.supp")

# The <executable> <gtest filter> pairs and the shares of this folder's label, empty outside
# the sanitizer folders.
if(ARDENIX_SANITIZER_LABEL STREQUAL "thread")
    set(ARDENIX_SANITIZER_PAIRS ${ARDENIX_THREAD_TESTS})
    set(ARDENIX_SANITIZER_SHARES ${ARDENIX_THREAD_SHARES})
elseif(ARDENIX_SANITIZER_LABEL STREQUAL "reader")
    set(ARDENIX_SANITIZER_PAIRS ${ARDENIX_READER_TESTS})
    set(ARDENIX_SANITIZER_SHARES ${ARDENIX_READER_SHARES})
else()
    set(ARDENIX_SANITIZER_PAIRS)
    set(ARDENIX_SANITIZER_SHARES)
endif()

# ardenix_sanitizer_filter(<executable> <out variable>)
# The gtest filter this folder runs the executable with; the variable stays unset for an
# executable the folder does not run.
function(ardenix_sanitizer_filter executable out)
    list(FIND ARDENIX_SANITIZER_PAIRS ${executable} at)
    if(at GREATER -1)
        math(EXPR at "${at} + 1")
        list(GET ARDENIX_SANITIZER_PAIRS ${at} filter)
        set(${out} "${filter}" PARENT_SCOPE)
    endif()
endfunction()

# ardenix_narrow_sanitizer_tests(<executable>)
# A sanitizer folder runs only some suites of a test program, so it compiles only the test
# files that can hold one of them: files that declare a test whose name the filter's
# positive patterns match, and files that declare no test of their own (helpers, set-ups,
# instantiations of suites declared elsewhere). A file whose names cannot be worked out (a
# parameterised suite instantiated elsewhere) is kept. The sources' contents decide, so
# editing one configures the folder again. The kept files share a unity batch only with files
# they share one with in the normal build, so no pair of file-local names meets here that
# has not met there. A program the folder does not run is never built there: its unity
# batches are not written.
function(ardenix_narrow_sanitizer_tests executable)
    if(NOT ARDENIX_SANITIZER_LABEL)
        return()
    endif()
    ardenix_sanitizer_filter(${executable} filter)
    if(NOT DEFINED filter)
        set_target_properties(${executable} PROPERTIES UNITY_BUILD OFF)
        return()
    endif()
    ardenix_sanitizer_name_regex("${filter}" regex)
    if(NOT regex)
        return()
    endif()
    get_target_property(sources ${executable} SOURCES)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
    set(kept)
    set(position 0)
    foreach(source IN LISTS sources)
        ardenix_sanitizer_keeps_source(${source} "${regex}" keep)
        if(keep)
            list(APPEND kept ${source})
        endif()
        # The normal build's batches: runs of ARDENIX_PROGRAM_UNITY_BATCH_SIZE sources in the
        # target's order, leaving out the sources that compile alone.
        get_filename_component(source_name ${source} NAME)
        if(NOT source_name IN_LIST ARDENIX_UNITY_ALONE)
            math(EXPR batch "${position} / ${ARDENIX_PROGRAM_UNITY_BATCH_SIZE}")
            math(EXPR position "${position} + 1")
            if(keep)
                set_property(SOURCE ${source} PROPERTY UNITY_GROUP batch${batch})
            endif()
        endif()
    endforeach()
    set_target_properties(${executable} PROPERTIES SOURCES "${kept}" UNITY_BUILD_MODE GROUP)
endfunction()

# ardenix_sanitizer_name_regex(<gtest filter> <out variable>)
# One regular expression that matches the test names the filter's positive patterns select;
# empty when a pattern selects every test, so that every source is needed.
function(ardenix_sanitizer_name_regex filter out)
    set(${out} "" PARENT_SCOPE)
    string(REGEX REPLACE "-.*$" "" positive "${filter}")
    string(REPLACE ":" ";" patterns "${positive}")
    set(alternatives)
    foreach(pattern IN LISTS patterns)
        if(pattern STREQUAL "*" OR pattern STREQUAL "")
            return()
        endif()
        string(REPLACE "." "\\." alternative "${pattern}")
        string(REPLACE "*" ".*" alternative "${alternative}")
        string(REPLACE "?" "." alternative "${alternative}")
        list(APPEND alternatives "${alternative}")
    endforeach()
    list(JOIN alternatives "|" alternatives)
    set(${out} "^(${alternatives})$" PARENT_SCOPE)
endfunction()

# ardenix_sanitizer_keeps_source(<source> <name regex> <out variable>)
# TRUE when the test source may hold a test the regex selects, or declares none of its own.
# Each source is read once; the answer is decided as soon as it is known.
function(ardenix_sanitizer_keeps_source source regex out)
    set(${out} TRUE PARENT_SCOPE)
    set(space "[ \t\r\n]*")
    file(READ ${source} text)
    string(REGEX MATCHALL "TEST(_F|_P)?\\(${space}[A-Za-z0-9_]+${space},${space}[A-Za-z0-9_]+"
           declarations "${text}")
    if(NOT declarations)
        return()
    endif()
    string(REGEX MATCHALL "INSTANTIATE_TEST_SUITE_P\\(${space}[A-Za-z0-9_]*${space},${space}[A-Za-z0-9_]+"
           instantiations "${text}")
    set(parameterised_suites)
    foreach(declaration IN LISTS declarations)
        string(REGEX MATCH "^TEST(_F|_P)?\\(${space}([A-Za-z0-9_]+)${space},${space}([A-Za-z0-9_]+)"
               parts "${declaration}")
        set(suite "${CMAKE_MATCH_2}")
        set(case "${CMAKE_MATCH_3}")
        if(NOT CMAKE_MATCH_1 STREQUAL "_P")
            if("${suite}.${case}" MATCHES "${regex}")
                return()
            endif()
            continue()
        endif()
        # A parameterised case is named after each instantiation of its suite in this file.
        list(APPEND parameterised_suites ${suite})
        set(instantiated FALSE)
        foreach(instantiation IN LISTS instantiations)
            if(instantiation MATCHES "\\(${space}([A-Za-z0-9_]*)${space},${space}${suite}$")
                set(instantiated TRUE)
                set(name "${suite}.${case}/0")
                if(NOT CMAKE_MATCH_1 STREQUAL "")
                    set(name "${CMAKE_MATCH_1}/${name}")
                endif()
                if(name MATCHES "${regex}")
                    return()
                endif()
            endif()
        endforeach()
        if(NOT instantiated)
            return()
        endif()
    endforeach()
    # An instantiation of a suite declared in another file.
    foreach(instantiation IN LISTS instantiations)
        string(REGEX MATCH "[A-Za-z0-9_]+$" suite "${instantiation}")
        if(NOT suite IN_LIST parameterised_suites)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# ardenix_add_sanitizer_test(<ctest name> <executable> <gtest filter> <estimated seconds>): it
# ends at its first failure, as the main suite's tests do.
function(ardenix_add_sanitizer_test name executable filter estimate)
    add_test(NAME ${name} COMMAND ${executable} --gtest_filter=${filter} --gtest_brief=1
                                  --gtest_fail_fast)
    ardenix_test_cost_property(${name} cost)
    if(NOT cost AND estimate)
        set(cost COST ${estimate})
    endif()
    set_tests_properties(${name} PROPERTIES
        LABELS ${ARDENIX_SANITIZER_LABEL} ENVIRONMENT "${ARDENIX_SANITIZER_ENVIRONMENT}" ${cost})
endfunction()

# ardenix_add_sanitizer_shares(<executable> <gtest filter>)
# The ctest tests of one program: one per share of it, or one for the whole filter when it has
# none. Each share keeps the filter's exclusions and excludes the earlier shares' patterns, so
# every suite of the filter runs exactly once.
function(ardenix_add_sanitizer_shares executable filter)
    set(label ${ARDENIX_SANITIZER_LABEL})
    string(REGEX MATCH "^[^-]*" positive "${filter}")
    string(REGEX MATCH "-.*$" taken "${filter}")
    set(shares ${ARDENIX_SANITIZER_SHARES})
    set(split FALSE)
    list(LENGTH shares count)
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(at RANGE 0 ${last} 4)
            list(SUBLIST shares ${at} 4 share)
            list(GET share 0 owner)
            if(NOT owner STREQUAL executable)
                continue()
            endif()
            list(GET share 1 name)
            list(GET share 2 estimate)
            list(GET share 3 patterns)
            if(name STREQUAL "others")
                set(patterns "${positive}")
            endif()
            ardenix_add_sanitizer_test(${label}.${executable}.${name} ${executable}
                                       "${patterns}${taken}" ${estimate})
            if(taken)
                string(APPEND taken ":${patterns}")
            else()
                set(taken "-${patterns}")
            endif()
            set(split TRUE)
        endforeach()
    endif()
    if(NOT split)
        ardenix_add_sanitizer_test(${label}.${executable} ${executable} "${filter}" "")
    endif()
endfunction()

function(ardenix_register_sanitizer_tests)
    set(pairs ${ARDENIX_SANITIZER_PAIRS})
    if(NOT pairs)
        return()
    endif()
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
        ardenix_add_sanitizer_shares(${executable} "${filter}")
        list(APPEND executables ${executable})
    endforeach()
    if(TARGET ardenix_fuzz_replay)
        list(APPEND executables ardenix_fuzz_replay)
    endif()
    add_custom_target(sanitizer_tests DEPENDS ${executables})
endfunction()

# Runs once every library and its tests are known.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ardenix_register_sanitizer_tests)
