#include "app/shell/q11app.h"

#include "app/chess/localizednotation.h"
#include "app/chess/notationsymbols.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/html/tests/testhomesysteminfo.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/enginesearchparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/edition/editionselection.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzmainframewnd.h"
#include "app/shell/shellversion.h"

#include "common/testing/testfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The product application without a main frame: its start words, settings saving and engine
// files are tried without a run.
class LayeredApp : public QuarnApp {
public:
    using RZApp::ReplaceShellVersion;
    std::unique_ptr<RZMainFrameWnd> CreateMainFrame() override { return nullptr; }
    DirEntry GetServerIniFile() const override {
        steps.push_back("server file");
        return DirEntry(SString((folder / "server.ini").c_str()));
    }
    DirEntry GetMainIniFile() const override {
        return DirEntry(SString((folder / "main.ini").c_str()));
    }
    void MakeFrameSettings() { frameParams_ = std::make_unique<FrameParams>(); }
    void MakeBoards() {
        board_ = std::make_unique<BoardParams>("Board");
        analyseBoard_ = std::make_unique<BoardParams>("AnalyseBoard");
        serverBoard_ = std::make_unique<BoardParams>("ServerBoard");
    }
    static std::vector<std::string> steps;
    // Where the settings files go.
    settingstest::ScratchFolder folder;
};
std::vector<std::string> LayeredApp::steps;

// A frame-window manager that records the start words handed to it.
class PasteRecorder : public RZFrameWinMgr {
public:
    bool StartWithPastedGame() override {
        calls.push_back("game");
        return true;
    }
    bool StartWithPastedDatabase() override {
        calls.push_back("database");
        return true;
    }
    std::vector<std::string> calls;
};

class AppLayers : public ::testing::Test {
protected:
    AppLayers() { ShellVersion::SetGuiVersionIndex(0); }
    ~AppLayers() override { ShellVersion::SetGuiVersionIndex(0); }
    Quarn11ShellVersion edition;
    // The program's folders, where the settings the program's globals save on deletion go.
    TestHomeSystemInfo systemInfo;
};

TEST_F(AppLayers, StartWordsSetFlagsAndModes) {
    struct Case {
        std::vector<const char*> words;
        std::vector<bool> taken;
        int mode;
        bool pasteGame;
        bool pasteDatabase;
    };
    const std::vector<Case> cases = {
        {{"PasteGame"}, {true}, 0, true, false},
        {{"PasteDatabase", "PasteGame"}, {true, true}, 0, true, true},
        {{"engine"}, {true}, 1, false, false},
        {{"login"}, {true}, 2, false, false},
        {{"database"}, {true}, 3, false, false},
        // Once a start mode is set every later word is taken, a paste word too.
        {{"engine", "PasteGame", "whatever"}, {true, true, true}, 1, false, false},
        {{"whatever"}, {false}, 0, false, false},
    };
    for (const Case& c : cases) {
        LayeredApp app;
        for (std::size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(app.ParseStartWord(SString(c.words[i])), c.taken[i]) << c.words[i];
        EXPECT_EQ(app.GetStartMode(), c.mode) << c.words.front();
        EXPECT_EQ(app.IsPastingGame(), c.pasteGame) << c.words.front();
        EXPECT_EQ(app.IsPastingDatabase(), c.pasteDatabase) << c.words.front();
    }
}

// With both paste words only the game is pasted after start-up.
TEST_F(AppLayers, APastedGameWinsOverAPastedDatabase) {
    LayeredApp app;
    PasteRecorder frames;
    ASSERT_EQ(GetFrameWinMgr(), &frames);
    app.ParseStartWord(SString("PasteDatabase"));
    app.ParseStartWord(SString("PasteGame"));
    app.ChessApp::OpenStartWindow();
    EXPECT_EQ(frames.calls, std::vector<std::string>{"game"});
}

// The edition word (in any case) replaces the descriptor; it sets no start mode and leaves
// the stored GUI version index alone.
TEST_F(AppLayers, AnEditionWordReplacesTheDescriptor) {
    LayeredApp app;
    ShellVersion::SetGuiVersionIndex(3);
    for (const char* word : {"ardenix", "ARDENIX"}) {
        const ShellVersion* before = GetShellVersion();
        EXPECT_TRUE(app.ParseStartWord(SString(word)));
        EXPECT_NE(GetShellVersion(), before) << word;
        EXPECT_EQ(GetShellVersion()->GetName(), SString("Ardenix"));
        EXPECT_EQ(app.GetStartMode(), 0);
        EXPECT_EQ(ShellVersion::GetGuiVersionIndex(), 3);
    }
    // The app's own descriptor goes with it; this test's one is the process's again.
    app.ReplaceShellVersion(nullptr);
    ShellVersion::SetGlobal(&edition);
}

TEST_F(AppLayers, EditionIndexesAndWords) {
    struct Case {
        int index;
        int code;
        const char* name;
    };
    for (const Case& c : {Case{0, kArdenixEditionCode, "Ardenix"}, Case{3, 33, "not published yet"},
                          Case{5, 35, "not published yet"}, Case{7, 35, "not published yet"},
                          Case{-1, kArdenixEditionCode, "Ardenix"}}) {
        EXPECT_EQ(GetEditionCodeOfIndex(c.index), c.code) << c.index;
        EXPECT_EQ(ShellVersion::GetEditionDisplayName(c.index), SString(c.name)) << c.index;
    }
    // Creating by index stores the index, even one beyond the table.
    std::unique_ptr<ShellVersion> byIndex = CreateEditionByIndex(7);
    EXPECT_EQ(ShellVersion::GetGuiVersionIndex(), 7);
    EXPECT_NE(dynamic_cast<Quarn11ShellVersion*>(byIndex.get()), nullptr);
    EXPECT_EQ(CreateEditionByWord(SString("engine")), nullptr);
    EXPECT_EQ(ShellVersion::GetGuiVersionIndex(), 7);
}

// A settings file without the group or key leaves index 0; a stored index is read back.
TEST_F(AppLayers, TheGuiVersionIndexComesFromTheSettingsFile) {
    settingstest::ScratchFolder folder;
    const DirEntry file(SString((folder / "App.ini").c_str()));
    {
        RZConfig config(file);
        ShellVersion::ReadGuiVersion(config);
    }
    EXPECT_EQ(ShellVersion::GetGuiVersionIndex(), 0);
    ShellVersion::SetGuiVersionIndex(4);
    {
        RZConfig config(file);
        ShellVersion::WriteGuiVersion(config);
    }
    ShellVersion::SetGuiVersionIndex(0);
    {
        RZConfig config(file);
        ShellVersion::ReadGuiVersion(config);
    }
    EXPECT_EQ(ShellVersion::GetGuiVersionIndex(), 4);
}

// "ServerBoard" goes to the server file, whatever file the chess settings are saved to.
TEST_F(AppLayers, TheServerBoardAlwaysGoesToTheServerFile) {
    LayeredApp app;
    app.MakeBoards();
    LayeredApp::steps.clear();
    Params::SetTraceHook([](const char* action, const char* name) {
        if (std::string(action) == "save")
            LayeredApp::steps.push_back(name);
    });
    app.SaveChessSettings(DirEntry(SString((app.folder / "elsewhere.ini").c_str())));
    Params::SetTraceHook(nullptr);
    const auto at = std::find(LayeredApp::steps.begin(), LayeredApp::steps.end(), "ServerBoard");
    ASSERT_NE(at, LayeredApp::steps.end());
    ASSERT_NE(at, LayeredApp::steps.begin());
    EXPECT_EQ(*(at - 1), "server file");
    EXPECT_EQ(std::count(LayeredApp::steps.begin(), LayeredApp::steps.end(), "server file"), 1);
}

// Engine files an update left in the program folder: the product layer installs them into the
// engines folder beside it, the program deletes them.
TEST_F(AppLayers, DownloadedEnginesAreInstalledByTheProductLayerAndDeletedByTheProgram) {
    settingstest::ScratchFolder folder;
    const std::filesystem::path program = folder / "bin";
    const auto plant = [&] {
        std::filesystem::create_directories(program);
        for (const char* name : {"Glaurung.eng", "Glaurung.so", "Notes.txt"})
            std::ofstream(program / name) << "x";
    };
    plant();
    {
        LayeredApp layer;
        layer.InstallDownloadedEnginesIn(program);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Engines" / "Glaurung.eng"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Engines" / "Glaurung.so"));
    EXPECT_FALSE(std::filesystem::exists(program / "Glaurung.eng"));
    std::filesystem::remove_all(folder / "Engines");
    plant();
    {
        class Program : public Q11App {
        public:
            std::unique_ptr<RZMainFrameWnd> CreateMainFrame() override { return nullptr; }
        } app;
        app.InstallDownloadedEnginesIn(program);
    }
    EXPECT_FALSE(std::filesystem::exists(program / "Glaurung.eng"));
    EXPECT_FALSE(std::filesystem::exists(program / "Glaurung.so"));
    EXPECT_TRUE(std::filesystem::exists(program / "Notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Engines"));
}

// The engine search switches reach every main engine from the program's settings while the
// program's chess settings live: the piece-move history is what the play board animates.
TEST_F(AppLayers, TheMainEngineTakesTheProgramsEngineSearchSwitches) {
    LayeredApp app;
    app.MakeFrameSettings();
    app.CreateChessSettings();
    ASSERT_NE(app.GetEngineSearchParams(), nullptr);
    LocalEngineManager engines;
    ChessEngine64::EngineWrapper* main = engines.CreateEngineWrapper();
    EXPECT_EQ(main->engineSwitches, (std::array<bool, 3>{false, false, true}))
        << "by default only the piece-move history is asked for";
    app.GetEngineSearchParams()->Refutations = true;
    app.GetEngineSearchParams()->HistPieceMv = false;
    engines.ApplyEngineSearchParams();
    EXPECT_EQ(main->engineSwitches, (std::array<bool, 3>{true, false, false}));
    app.DeleteChessGlobals();
    main->engineSwitches = {true, true, true};
    engines.ApplyEngineSearchParams();
    EXPECT_EQ(main->engineSwitches, (std::array<bool, 3>{true, true, true}))
        << "without the program's settings the engine keeps what it has";
}

// The panes that draw moves in a text font (the Book tab's opening tree among them) turn the
// figurines of move texts into the interface's piece letters. Once the program's chess settings
// exist these are the letters of the program language from the shipped catalog, never the
// figurine bytes themselves, which a text font shows as stray characters ("\xA5" as a yen sign).
TEST_F(AppLayers, PanesInTextFontsShowPieceLettersOnceTheChessSettingsExist) {
    ::setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
    ProgramMessageManager catalogs(0);
    SetProgramMessageManager(&catalogs);
    const LocalizedNotation before = GetInterfaceLetters();
    GetInterfaceLetters().SetFigurines(); // as the program starts
    LayeredApp app;
    app.MakeFrameSettings();
    app.CreateChessSettings();
    const struct {
        const char* figurines;
        const char* letters;
    } rows[] = {
        {"3.\xA5"
         "b5",
         "3.Bb5"},
        {"4...\xA3"
         "xd1+",
         "4...Qxd1+"},
        {"\xA4"
         "f3",
         "Nf3"},
        {"O-O \xA2"
         "h1",
         "O-O Kh1"},
        {"\xA6"
         "e1",
         "Re1"},
        {"e8=\xA3", "e8=Q"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(
            std::string(NotationSymbols::FigurineToText(SString(row.figurines), false).GetStr()),
            row.letters);
    app.DeleteChessGlobals();
    GetInterfaceLetters() = before;
    SetProgramMessageManager(nullptr);
    ::unsetenv("ARDENIX_RESOURCES");
}

} // namespace
