// The real program, run offscreen with fresh XDG folders: termination signals and closing end
// it with 0 and its settings saved; a second start raises the first and ends; the steps of
// start-up and shut-down follow their fixed lists; the start loads only what the portal shows;
// a missing resource folder stops it; files in the working folder named like its libraries
// are not loaded.
#include "app/settings/rzconfig.h"
#include "app/shell/tests/programrun.h"
#include "common/testing/generouswait.h"
#include "common/testing/privatesessionbus.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using shelltest::ProgramFolders;
using shelltest::ProgramRun;

// Every timed wait in the tests below gets this one bound, whether it waits for a trace line, an
// exit or an orderly end, so shut-down is given as long as start-up.
constexpr auto kStartTimeout = ardenix_testing::kGenerousWait;

// Reads the Life number from the General group of App.ini, which lies in the same folder as the
// main settings file. The tests compare it after a run has ended, to see that what the run counted
// really reached the disk.
int StoredLife(const ProgramFolders& folders) {
    // The path is derived from MainSettings() by swapping the file name, so a main file at
    // config/x/Main.ini leads to config/x/App.ini. The helper follows along if the settings folder
    // moves, but not if App.ini is put elsewhere.
    RZConfig config(
        DirEntry(SString((folders.MainSettings().parent_path() / "App.ini").string().c_str())));
    config.OpenGroup("General");
    // The start value of -1 differs from both counts the tests expect, 1 and 2, so a number that
    // was never read cannot pass for a real one.
    int life = -1;
    config.ReadInt("Life", life);
    return life;
}

// The settings that put a private session bus's daemon (and the services it would start) into
// the run's folders.
std::string BusFolders(const ProgramFolders& folders) {
    // The result is one string of assignments separated by spaces. Each path is quoted on its own,
    // so a blank or other special character in the temporary folder's name does not split an
    // assignment. All four folders lie below folders.root, which keeps the daemon away from the
    // user's real home and runtime folders.
    return "HOME=" + ShellQuoted((folders.root / "home").string()) +
           " XDG_DATA_HOME=" + ShellQuoted((folders.root / "data").string()) +
           " XDG_CONFIG_HOME=" + ShellQuoted((folders.root / "config").string()) +
           " XDG_RUNTIME_DIR=" + ShellQuoted((folders.root / "run").string());
}

// The names of the trace lines of one action, in order.
std::vector<std::string> Steps(const std::vector<std::string>& lines, const std::string& action,
                               const std::vector<std::string>& only = {}) {
    // The result follows the order of the trace, not that of the filter, and keeps repeats: a step
    // traced twice appears twice. With an empty filter every name of the action is returned, so an
    // unexpected step makes a comparison fail; with a filter, names outside it are dropped
    // silently.
    std::vector<std::string> names;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. The added blank keeps an action from matching a longer word that begins with
    // it.
    for (const std::string& line : lines)
        if (line.rfind(action + " ", 0) == 0) {
            // Skips the action and its blank: for "create Board" with the action "create" the name
            // starts at 6 + 1 = 7, giving "Board".
            const std::string name = line.substr(action.size() + 1);
            // Names are compared whole, so a filter holding "Board" does not let "AnalyseBoard"
            // through, and "PrintParams" does not stand for "ChessPrintParams".
            if (only.empty() || std::find(only.begin(), only.end(), name) != only.end())
                names.push_back(name);
        }
    return names;
}

// Three processes share one set of folders. The first is running when the second starts, so the
// second must hand over and leave; the third starts after the first has ended and must find the
// saved state. The Life count ties them together: 1 after the first two starts, 2 after the third.
TEST(Program, SignalsEndTheRunWithSettingsSavedAndASecondStartRaisesTheFirst) {
    // Declared outside the inner blocks so that settings and trace outlive each process and can be
    // read after it has gone.
    ProgramFolders folders;
    {
        ProgramRun first(ARDENIX_PROGRAM, folders.Environment());
        ASSERT_TRUE(first.Started());
        // The second start must meet a first one that is fully up, so the test holds here until
        // the message loop is entered. An ASSERT ends the test at once, as nothing after it would
        // mean anything without a running first program.
        ASSERT_TRUE(first.WaitForTrace(folders, "enter MessageLoop", kStartTimeout));
        // It gets the same environment as the first, and so the same private folders; with folders
        // of its own it would be an independent first start.
        ProgramRun second(ARDENIX_PROGRAM, folders.Environment());
        // The second process has to end by itself: no signal is sent to it, and 0 shows that
        // giving way to a running program counts as success.
        EXPECT_EQ(second.WaitForExit(kStartTimeout), 0);
        // The exit code of the second start does not show that the first one reacted, so the raise
        // is checked separately, and before the signal, while the first still runs.
        EXPECT_TRUE(first.WaitForTrace(folders, "raise MainFrame", kStartTimeout));
        first.Signal(SIGTERM);
        EXPECT_EQ(first.WaitForEnd(folders, kStartTimeout), 0);
    }
    // Read after the first run has ended, so that the lines written during shut-down are included.
    // The vector is a copy in memory and is not touched by the removal of the trace file further
    // down.
    const std::vector<std::string> lines = folders.TraceLines();
    // The second start created only the system information and the edition descriptor.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "create FrameParams"), 1);
    // One save beside one creation shows that the start that gave way did not write the frame
    // settings over those of the running program.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "save FrameParams"), 1);
    // Two processes were started but the count is 1, so a start that only raises the first is not
    // counted.
    EXPECT_EQ(StoredLife(folders), 1);
    {
        // The old trace still holds "enter MessageLoop" from the first run. Left in place, it
        // could satisfy the next wait at once, and the signal would reach a process that is still
        // starting.
        std::filesystem::remove(folders.Trace());
        ProgramRun again(ARDENIX_PROGRAM, folders.Environment());
        ASSERT_TRUE(again.WaitForTrace(folders, "enter MessageLoop", kStartTimeout));
        // This run is ended with SIGINT where the first got SIGTERM, so both signals are held to
        // the same result: exit code 0 and saved settings.
        again.Signal(SIGINT);
        EXPECT_EQ(again.WaitForEnd(folders, kStartTimeout), 0);
    }
    // The third process read the stored 1 and saved 2. A result of 1 would mean that its own
    // settings were lost at the end or that it began from fresh ones.
    EXPECT_EQ(StoredLife(folders), 2);
}

// The start loads only what the portal shows: libcurl and the libraries it brings wait for
// the first transfer, Qt Network for the first question about the network, Qt's image format
// plug-ins and libjpeg stay unloaded (the portal's picture is a PNG Qt reads itself), the
// keyring's library waits for the first upload or log-on that needs a stored password (the run
// has a session bus, as on a desktop), the talking opponent's phrase files stay unread, and the
// configured engines wait for the first use of engines, so a run that never uses them leaves no
// recent-engines file behind.
TEST(Program, TheStartLeavesTransfersNetworkImagePluginsKeyringTalkAndEnginesUnloaded) {
    // The order of these locals matters: they are destroyed in reverse, so the program goes first,
    // then the bus it talks to, and last the folders both of them use.
    ProgramFolders folders;
    const PrivateSessionBus bus(BusFolders(folders));
    // Without a daemon the test fails instead of being skipped, and the message names the package
    // to install.
    ASSERT_TRUE(bus.Ready()) << "dbus-daemon (package dbus-daemon) is needed for this test";
    // The bus address is added to the usual environment. With a session bus within reach, an
    // unloaded keyring library says something about the program's own start and not about a
    // desktop service that was missing.
    ProgramRun run(ARDENIX_PROGRAM,
                   folders.Environment({"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()}));
    // Waits for the portal's painting and not just for the message loop, because loading its
    // picture is one of the moments at which an image plug-in could be pulled in.
    ASSERT_TRUE(run.WaitForTrace(folders, "paint Portal", kStartTimeout));
    // On Linux this file lists the mappings of a live process, one per line with the path of the
    // mapped file. It has to be read before the signal is sent, since the entry goes away with the
    // process.
    std::ifstream maps("/proc/" + std::to_string(run.Pid()) + "/maps");
    ASSERT_TRUE(maps.is_open());
    // Whole lines are collected instead of stopping at the first hit. A loaded library usually has
    // several mappings, so the same library can appear here more than once.
    std::vector<std::string> unwanted;
    // The leading slash ties each name to the start of a path component and leaves the version
    // open: "/libcurl" finds ".../libcurl.so.4". "/imageformats/" matches a folder instead, and so
    // covers every plug-in kept in it.
    for (std::string line; std::getline(maps, line);)
        for (const char* name : {"/libcurl", "/libcrypto", "/libQt6Network", "/imageformats/",
                                 "/libjpeg", "/libsecret"})
            if (line.find(name) != std::string::npos)
                unwanted.push_back(line);
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty vector.
    EXPECT_TRUE(unwanted.empty()) << unwanted.front();
    const std::vector<std::string> lines = folders.TraceLines();
    // The trace was taken while the program was still running, so this looks at the start alone.
    // The order test below covers the same object over a whole run, as its filter contains Chatter
    // and its expected list does not.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "create Chatter"), 0);
    run.Signal(SIGTERM);
    EXPECT_EQ(run.WaitForEnd(folders, kStartTimeout), 0);
    // Searched only after the program has ended, so a file written during shut-down is found too.
    // The walk covers the whole root, wherever below it such a file might be put, and EXPECT lets
    // it go on to report each one.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.root))
        EXPECT_NE(entry.path().filename(), "Engines.recent") << entry.path();
}

// The orders of start-up and shut-down, against the program's fixed lists.
TEST(Program, StartUpAndShutDownFollowTheirOrders) {
    // A single run supplies all the lists below. They are read from one trace, so a changed step
    // can make several of the comparisons fail together.
    ProgramFolders folders;
    {
        ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
        // Reaching the message loop means the start-up steps are complete. A signal sent earlier
        // could cut the lists short.
        ASSERT_TRUE(run.WaitForTrace(folders, "enter MessageLoop", kStartTimeout));
        run.Signal(SIGTERM);
        // An ASSERT, because after a crash or a timeout the shut-down lists would be incomplete
        // and their long differences would hide the real cause.
        ASSERT_EQ(run.WaitForEnd(folders, kStartTimeout), 0);
    }
    const std::vector<std::string> lines = folders.TraceLines();
    // Serves both as the filter and as the expected result, so each name must be traced exactly
    // once and in this order. Creations of other objects are ignored here; those of the
    // application layers are compared further down.
    const std::vector<std::string> globals = {
        "SystemInfo",       "ShellVersion",         "AppEventBus",        "InquiryList",
        "ProgramLog",       "FeedBackManager",      "RandomGenerator",    "PrinterSetupParams",
        "FrameParams",      "QuarnLayoutParams",    "BitmapCache",        "ProgramMessageManager",
        "ChessPrintParams", "KeyboardCommandTable", "DeferredCall",       "AsyncCaller",
        "DXRuntime",        "SpeechVoice",          "MediaLibraryLoader", "FrameWorkDialogs",
        "MidiContext",      "RZFrameWinMgr",        "MainFrame"};
    EXPECT_EQ(Steps(lines, "create", globals), globals);
    // The same list stands here twice, as filter and as expectation, and both copies must be
    // changed together. The order is not the reverse of creation: SystemInfo is made first but
    // deleted seventh. Two names also differ from the creation list: PrintParams and LayoutParams
    // stand here where that list has ChessPrintParams and QuarnLayoutParams.
    EXPECT_EQ(Steps(lines, "delete",
                    {"MidiContext",        "RZFrameWinMgr",         "BitmapCache",
                     "RandomGenerator",    "DeferredCall",          "AsyncCaller",
                     "SystemInfo",         "AppEventBus",           "InquiryList",
                     "FrameParams",        "PrintParams",           "PrinterSetupParams",
                     "LayoutParams",       "ProgramMessageManager", "KeyboardCommandTable",
                     "ShellVersion",       "FrameWorkDialogs",      "DXRuntime",
                     "MediaLibraryLoader", "SpeechVoice",           "ProgramLog",
                     "FeedBackManager"}),
              (std::vector<std::string>{
                  "MidiContext",        "RZFrameWinMgr",         "BitmapCache",
                  "RandomGenerator",    "DeferredCall",          "AsyncCaller",
                  "SystemInfo",         "AppEventBus",           "InquiryList",
                  "FrameParams",        "PrintParams",           "PrinterSetupParams",
                  "LayoutParams",       "ProgramMessageManager", "KeyboardCommandTable",
                  "ShellVersion",       "FrameWorkDialogs",      "DXRuntime",
                  "MediaLibraryLoader", "SpeechVoice",           "ProgramLog",
                  "FeedBackManager"}));
    // Loads: step 1, 2, 3, 5, 6, 7, then the frame-window manager's start (step 8).
    EXPECT_EQ(Steps(lines, "load"), (std::vector<std::string>{"PrinterSetupParams",
                                                              "FrameParams",
                                                              "QuarnLayoutParams",
                                                              "ChessPrintParams",
                                                              "KeyboardCommandTable",
                                                              "ChessParams",
                                                              "TextFileParams",
                                                              "TreeParams",
                                                              "TableParams",
                                                              "D3SettingParams",
                                                              "GameServerParams",
                                                              "SavedHTMLParams",
                                                              "ClipboardParams",
                                                              "EngineSearchParams",
                                                              "PlayingParams",
                                                              "BookParams",
                                                              "AppParams",
                                                              "AnalysisParams",
                                                              "BlunderCheckParams",
                                                              "CorrAnalParams",
                                                              "TrainingParams",
                                                              "TacticalTrainingVariables",
                                                              "QuarnLayoutParams",
                                                              "Board",
                                                              "AnalyseBoard",
                                                              "ServerBoard"}));
    // No filter is given, so any added, missing or repeated save fails. The list does not mirror
    // the loads: QuarnLayoutParams is loaded twice but saved once, VersionGroups is saved without
    // a load, and the three boards are loaded last but saved right after ChessParams.
    EXPECT_EQ(Steps(lines, "save"), (std::vector<std::string>{"PrinterSetupParams",
                                                              "ChessPrintParams",
                                                              "FrameParams",
                                                              "QuarnLayoutParams",
                                                              "KeyboardCommandTable",
                                                              "AppParams",
                                                              "VersionGroups",
                                                              "ChessParams",
                                                              "Board",
                                                              "AnalyseBoard",
                                                              "ServerBoard",
                                                              "TextFileParams",
                                                              "TreeParams",
                                                              "TableParams",
                                                              "D3SettingParams",
                                                              "GameServerParams",
                                                              "SavedHTMLParams",
                                                              "ClipboardParams",
                                                              "EngineSearchParams",
                                                              "PlayingParams",
                                                              "BookParams",
                                                              "AnalysisParams",
                                                              "BlunderCheckParams",
                                                              "CorrAnalParams",
                                                              "TrainingParams",
                                                              "TacticalTrainingVariables"}));
    // The application layers: the chess settings, the chess windows' sets and the database
    // manager, then the product's sets and the video support; with the managers the chess
    // layer's services, then the product's managers. At the end the chess layer's objects go
    // first, the chess settings last among them, then the product's managers and sets. The
    // talking opponent is made on first use only, so a run that does not talk never reads its
    // phrase files.
    const std::vector<std::string> layerObjects = {"ChessParams",
                                                   "TextFileParams",
                                                   "TreeParams",
                                                   "TableParams",
                                                   "D3SettingParams",
                                                   "GameServerParams",
                                                   "SavedHTMLParams",
                                                   "ClipboardParams",
                                                   "EngineSearchParams",
                                                   "PlayingParams",
                                                   "BookParams",
                                                   "DBManager",
                                                   "AppParams",
                                                   "AnalysisParams",
                                                   "BlunderCheckParams",
                                                   "CorrAnalParams",
                                                   "TournamentParams",
                                                   "TrainingParams",
                                                   "TacticalTrainingVariables",
                                                   "AviVideoSupport",
                                                   "EcoClassifier",
                                                   "DragDropServer",
                                                   "ClipboardFormats",
                                                   "UserLevel",
                                                   "EloResultLists",
                                                   "Chatter",
                                                   "ExternalDeviceManager",
                                                   "GameSoundEffects",
                                                   "SoundManager",
                                                   "BackgroundMusic",
                                                   "RecentManager",
                                                   "QuarnLinkManager",
                                                   "QuarnGeneralFunctions",
                                                   "QuarnChessFrameDialogs",
                                                   "HTMLManager",
                                                   "QRZHtmlManager",
                                                   "NameTunePlayer",
                                                   "Board",
                                                   "AnalyseBoard",
                                                   "ServerBoard"};
    // The expected order departs from the filter in two ways. The three boards come first,
    // although their settings are loaded last, and Chatter is missing: it stays in the filter so
    // that creating it during a run without talk shows up as an extra entry.
    EXPECT_EQ(Steps(lines, "create", layerObjects),
              (std::vector<std::string>{"Board",
                                        "AnalyseBoard",
                                        "ServerBoard",
                                        "ChessParams",
                                        "TextFileParams",
                                        "TreeParams",
                                        "TableParams",
                                        "D3SettingParams",
                                        "GameServerParams",
                                        "SavedHTMLParams",
                                        "ClipboardParams",
                                        "EngineSearchParams",
                                        "PlayingParams",
                                        "BookParams",
                                        "DBManager",
                                        "AppParams",
                                        "AnalysisParams",
                                        "BlunderCheckParams",
                                        "CorrAnalParams",
                                        "TournamentParams",
                                        "TrainingParams",
                                        "TacticalTrainingVariables",
                                        "AviVideoSupport",
                                        "EcoClassifier",
                                        "DragDropServer",
                                        "ClipboardFormats",
                                        "UserLevel",
                                        "EloResultLists",
                                        "ExternalDeviceManager",
                                        "GameSoundEffects",
                                        "SoundManager",
                                        "BackgroundMusic",
                                        "RecentManager",
                                        "QuarnLinkManager",
                                        "QuarnGeneralFunctions",
                                        "QuarnChessFrameDialogs",
                                        "HTMLManager",
                                        "QRZHtmlManager",
                                        "NameTunePlayer"}));
    // Holds the same 39 names as the creation list, so each object made is also deleted once. The
    // order is fixed by hand and is not a plain reversal: SoundManager goes before
    // GameSoundEffects, the reverse of their creation, while Board, AnalyseBoard and ServerBoard
    // go in the order they were made.
    EXPECT_EQ(Steps(lines, "delete", layerObjects),
              (std::vector<std::string>{"DBManager",
                                        "EcoClassifier",
                                        "Board",
                                        "AnalyseBoard",
                                        "ServerBoard",
                                        "TextFileParams",
                                        "TreeParams",
                                        "TableParams",
                                        "D3SettingParams",
                                        "DragDropServer",
                                        "ClipboardFormats",
                                        "GameServerParams",
                                        "SavedHTMLParams",
                                        "ClipboardParams",
                                        "EngineSearchParams",
                                        "PlayingParams",
                                        "BookParams",
                                        "ChessParams",
                                        "SoundManager",
                                        "GameSoundEffects",
                                        "UserLevel",
                                        "EloResultLists",
                                        "ExternalDeviceManager",
                                        "AviVideoSupport",
                                        "BackgroundMusic",
                                        "RecentManager",
                                        "AnalysisParams",
                                        "BlunderCheckParams",
                                        "CorrAnalParams",
                                        "TournamentParams",
                                        "TrainingParams",
                                        "TacticalTrainingVariables",
                                        "AppParams",
                                        "QuarnLinkManager",
                                        "QuarnGeneralFunctions",
                                        "QuarnChessFrameDialogs",
                                        "HTMLManager",
                                        "QRZHtmlManager",
                                        "NameTunePlayer"}));
    // Saving comes before any deletion.
    const auto position = [&](const std::string& line) {
        // Gives the index of the first equal line, or lines.size() when there is none. A save that
        // never happened therefore lands behind every real line and fails the comparison below;
        // that the deletion took place is settled by the list above.
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // TacticalTrainingVariables ends the save list and DBManager begins the layers' delete list,
    // so with both orders already checked this one comparison puts all the saves before the first
    // of those deletions.
    EXPECT_LT(position("save TacticalTrainingVariables"), position("delete DBManager"));
}

// The start must give up with its own exit code, 2, and not with the 0 of a normal end, and it
// must leave no main settings file behind.
TEST(Program, MissingResourceFolderStopsTheStart) {
    ProgramFolders folders;
    // The folder "none" is never created below the fresh root, so the path is certain not to
    // exist, whatever is installed on the machine.
    ProgramRun run(ARDENIX_PROGRAM,
                   folders.Environment({"ARDENIX_RESOURCES=" + (folders.root / "none").string()}));
    // Waits for the process to end by itself, without a signal; a program that went on without its
    // resources would run into the time limit instead.
    EXPECT_EQ(run.WaitForExit(kStartTimeout), 2);
    EXPECT_FALSE(std::filesystem::exists(folders.MainSettings()));
}

// The loader looks for the program's libraries in its own lib folder and the system's, never in
// the folder the program is started from: a file there named like one of its libraries (here
// no library at all) is not opened, and the start goes on to its own first check.
TEST(Program, FilesInTheWorkingFolderNamedLikeItsLibrariesAreNotLoaded) {
    ProgramFolders folders;
    // Lies below the run's own root, so the misleading files stay out of the folder the test
    // itself was started from.
    const std::filesystem::path working = folders.root / "working";
    std::filesystem::create_directories(working);
    // The names cover a Qt library, two further libraries and the C library itself. Each file
    // holds plain text, so a loader that opened one would reject it and the program would not get
    // as far as its own code. The stream is a temporary that closes at the end of its statement,
    // so every file is complete before the program starts.
    for (const char* name : {"libQt6Gui.so.6", "libWexelNet.so", "libTablink.so", "libc.so.6"})
        std::ofstream(working / name) << "not a library";
    // The missing resource folder is used on purpose as an early end: exit code 2 comes from the
    // program's own check, which it can reach only after its libraries have been loaded. This
    // needs neither a signal nor a trace line. The last argument makes the prepared folder the one
    // the program is started from.
    ProgramRun run(ARDENIX_PROGRAM,
                   folders.Environment({"ARDENIX_RESOURCES=" + (folders.root / "none").string()}),
                   {}, working);
    EXPECT_EQ(run.WaitForExit(kStartTimeout), 2); // the missing resources, not a loader error
}

} // namespace
