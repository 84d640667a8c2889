// Game analysis: in the play frame, a short game opened by File > Open and Stockfish started by
// Analysis > Kibitzer; Analysis > Annotate Whole Game... on the fool's mate opens the analysis
// dialog, where one second per move is typed; OK analyses the whole game, and the notation
// shows the engine's better line for the weak first move, which Edit > Copy Game puts on the
// clipboard as text. With "Opening reference" ticked, the analysis of a Caro-Kann merges the game
// of the reference database that follows it longest. Analysis > Blunder Check... on the fool's
// mate, at one second per position, writes the engine's line after White's losing move; Analysis >
// Compare Engines... with one engine added to its list writes that engine's lines with its
// name. Analysis > Position (Correspondence)... one level deep with one candidate at one second
// per position puts the engine's better first move in front of the game's and saves the game
// in the automatic-save database.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/fakeclock.h"

#include "app/settings/analysisparams.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace desktoptest {
namespace {

// Loading an engine starts its process and waits for its handshake.
constexpr auto kAnalysingEngineWait = 3 * kWait;
// How many times as fast the program's clock runs.
constexpr int kAnalysisClockSpeed = 3;
// The analysis of two plies at one second per move: the final position's five seconds, a
// search per ply, the better line with its replies (three seconds each), the alternatives
// and the threats; a loaded machine takes longer.
constexpr auto kAnalysisWait = 10 * kWait;
// How long a press of Ctrl+C waits for the copied game before it is pressed again.
constexpr auto kCopyPress = 1s;
// The engine's program, as /proc names it.
constexpr const char* kAnalysingProgram = "stockfish";
// The seconds-per-move field of the dialog, in its description's units (262 by 196).
constexpr int kSecondsFieldX = 87;
constexpr int kSecondsFieldY = 21;
constexpr int kAnalysisDialogWidth = 262;
constexpr int kAnalysisDialogHeight = 196;
// The time field of the blunder-check dialog, in its description's units (262 by 206).
constexpr int kBlunderTimeX = 154;
constexpr int kBlunderTimeY = 59;
constexpr int kBlunderDialogHeight = 206;
// The "Opening reference" box of the analysis dialog.
constexpr std::pair<int, int> kOpeningReferenceBox{152, 60};
// The comparison dialog (262 by 196): its time field and its "New" button; the engine dialog
// (230 by 150): the first installed engine of its list.
constexpr std::pair<int, int> kCompareTimeField{150, 13};
constexpr std::pair<int, int> kCompareNewButton{231, 91};
constexpr int kEngineDialogWidth = 230;
constexpr int kEngineDialogHeight = 150;
constexpr std::pair<int, int> kFirstInstalledEngine{40, 12};
// The files of the reference database (the games with their openings key).
constexpr const char* kReferenceFiles[] = {"rzh", "rza", "rzc", "rze", "rzg", "rzj", "rzm",
                                           "rzp", "rzs", "rzt", "cib", "cit", "cko", "cpo"};
// Fields of the correspondence-analysis dialog, in its description's units (300 by 232): the
// time per position, the branching of the first move and the length of the lines.
constexpr int kCorrDialogWidth = 300;
constexpr int kCorrDialogHeight = 232;
constexpr std::pair<int, int> kCorrTimeField{87, 30};
constexpr std::pair<int, int> kCorrFirstBranchField{122, 70};
constexpr std::pair<int, int> kCorrLengthField{122, 136};

class GameAnalysisPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::filesystem::copy_file(data / "Stockfish.uci", engines / "Stockfish.uci");
        std::filesystem::copy_file(data / "short game.pgn", program.Home() / "short game.pgn");
        std::filesystem::copy_file(data / "fools mate.pgn", program.Home() / "fools mate.pgn");
        std::filesystem::copy_file(data / "caro kann.pgn", program.Home() / "caro kann.pgn");
        std::filesystem::copy_file(data / "planted blunder.pgn",
                                   program.Home() / "planted blunder.pgn");
    }

    // The reference database in the user's folder, chosen in the analysis settings of an
    // earlier run with the box "Opening reference" left clear. Those settings also keep the
    // engine's better lines free of nested alternatives (sub-variations 0): each alternative
    // costs several searches of seconds each, which would take the run to minutes.
    void InstallReferenceDatabase() {
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        for (const char* extension : kReferenceFiles) {
            const std::string name = std::string("Reference games.") + extension;
            std::filesystem::copy_file(data / "reference" / name, program.Home() / name);
        }
        std::filesystem::create_directories(program.MainSettings().parent_path());
        AnalysisParams settings;
        settings.ReferencePath = SString((program.Home() / "Reference games.rzh").c_str());
        settings.Reference = false;
        settings.VarDepth = 0;
        settings.Save(DirEntry(SString(program.MainSettings().c_str())));
    }

    // The user's stockfish set to spend a tenth of the time it is given ("Slow Mover" 10): the
    // run's searches ask for seconds each, more than the run needs to show its lines.
    void InstallQuickEngine() {
        const std::filesystem::path data(ARDENIX_TEST_DATA);
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::copy_file(data / "Stockfish quick.uci", engines / "Stockfish.uci",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // From the portal through the play frame's File > Open to the game's window; 0 when a
    // step failed. The program and its engines run on a clock kAnalysisClockSpeed times as
    // fast, so that the analyses' seconds a move pass in a fraction.
    WindowId OpenGame(const char* file = "short game.pgn",
                      const char* title = "^Ada Quickmate - Bert Hasty") {
        if (!FastClock::Installed()) {
            ADD_FAILURE() << "install the package faketime";
            return 0;
        }
        WindowId portal = 0;
        {
            const FastClock fast(kAnalysisClockSpeed);
            portal = StartToPortal();
        }
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type((program.Home() / file).string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        shown = {portal, frame};
        return desk.WaitForWindow(title, kWait) == frame ? frame : 0;
    }

    // Analysis > Kibitzer, until the engine pane shows the engine's lines; the screen then, or
    // an empty picture when the engine did not come.
    ScreenImage StartKibitzer(WindowId frame, const ScreenImage& game, bool& loaded) {
        const Rect window = desk.WindowRect(frame);
        loaded = false;
        if (!desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
            return game;
        // The side column below the clocks, where the engine pane opens among the panes.
        const Rect pane{window.x + window.width * 2 / 3, window.y + window.height / 8,
                        window.width / 3, window.height * 6 / 8};
        const ScreenImage lines = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !RunningChildren(program.Pid(), kAnalysingProgram).empty() &&
                       NewTextRows(game, now, pane) >= 3;
            },
            kAnalysingEngineWait, &loaded);
        // The engine's loading page may still be closing on a loaded machine: the keys and
        // commands that follow go to the game window once it is gone.
        for (const WindowId page : desk.FindWindows("^Loading engine$"))
            loaded = desk.WaitForWindowGone(page, kWait) && loaded;
        loaded = desk.WaitForActive(frame, kWait) && loaded;
        return lines;
    }

    // The text Edit > Copy Game puts on the clipboard once it shows the finished run (by
    // default: once it holds a variation): asked again while the run goes on (the command
    // waits for it); the last text copied after the time-out.
    std::string CopiedAnalysedGame(
        WindowId frame,
        const std::function<bool(const std::string&)>& finished =
            [](const std::string& text) { return text.find('(') != std::string::npos; },
        std::chrono::milliseconds wait = kAnalysisWait) {
        return CopiedPlayGame(frame, finished, wait);
    }

    std::vector<WindowId> shown;
};

TEST_F(GameAnalysisPath, TheCorrespondenceAnalysisPromotesTheEnginesChoiceAndSavesTheGame) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    const WindowId frame = OpenGame();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    bool loaded = false;
    const ScreenImage before = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("no-engine", before);

    ASSERT_TRUE(
        desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Position (Correspondence)...", kWait))
        << desk.Shot("no-correspondence-item");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    TypeIntoDialogField(dialog, kCorrTimeField, kCorrDialogWidth, kCorrDialogHeight, "1");
    TypeIntoDialogField(dialog, kCorrFirstBranchField, kCorrDialogWidth, kCorrDialogHeight, "1");
    TypeIntoDialogField(dialog, kCorrLengthField, kCorrDialogWidth, kCorrDialogHeight, "1");
    desk.Shot("correspondence-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The engine's better first move leads now; the game's 1. g4 stays as its variation.
    const std::string text = CopiedAnalysedGame(frame);
    WaitForSettledWindow(frame);
    desk.Shot("tree");
    EXPECT_NE(text.find("(1. g4"), std::string::npos) << text << "; " << desk.Shot("no-tree");
    const bool saved = WaitUntil([&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 program.Home().parent_path(),
                 std::filesystem::directory_options::skip_permission_denied))
            if (entry.path().filename() == "AutoSave.rzh")
                return true;
        return false;
    });
    EXPECT_TRUE(saved) << "no automatic-save database below " << program.Home().parent_path();
}

TEST_F(GameAnalysisPath, BlunderCheckWritesTheEnginesLineAfterTheLosingMove) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the checking engine, is not installed";
    const WindowId frame = OpenGame("fools mate.pgn", "^Bert Hasty - Ada Quickmate");
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    bool loaded = false;
    const ScreenImage before = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("no-engine", before);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Blunder Check...", kWait))
        << desk.Shot("no-blunder-item");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    EXPECT_NE(desk.WindowTitle(dialog).find("Blunder"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-dialog");
    const Rect area = desk.WindowRect(dialog);
    desk.Click(area.x + area.width * kBlunderTimeX / kAnalysisDialogWidth,
               area.y + area.height * kBlunderTimeY / kBlunderDialogHeight);
    desk.Key("End");
    for (int i = 0; i < 6; ++i)
        desk.Key("BackSpace");
    desk.Type("1");
    desk.Shot("blunder-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The checked game, once the check has written its labelled line after the losing move.
    const std::string text = CopiedAnalysedGame(frame, [](const std::string& copied) {
        return copied.find("2. f3 (") != std::string::npos &&
               copied.find("stockfish") != std::string::npos;
    });
    WaitForSettledWindow(frame);
    desk.Shot("checked");
    // The line after 2. f3 carries the engine's name as its label.
    EXPECT_NE(text.find("2. f3 ("), std::string::npos) << text << "; " << desk.Shot("no-line");
    EXPECT_NE(text.find("stockfish"), std::string::npos) << text << "; " << desk.Shot("no-label");
}

TEST_F(GameAnalysisPath, AnnotateWholeGameWritesTheEnginesVerdictIntoTheNotation) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    // The play window annotates games of more than three plies: the fool's mate.
    const WindowId frame = OpenGame("fools mate.pgn", "^Bert Hasty - Ada Quickmate");
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    desk.Shot("game", game);

    // The engine pane opens in the side column and shows the engine's lines once it has
    // loaded: then the main engine can analyse.
    bool loaded = false;
    const ScreenImage before = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("no-engine", before);
    desk.Shot("kibitzer", before);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Annotate Whole Game...",
                                   kAnalysingEngineWait))
        << desk.Shot("no-annotate-item");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    EXPECT_NE(desk.WindowTitle(dialog).find("Analysis"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-dialog");
    const Rect area = desk.WindowRect(dialog);
    desk.Click(area.x + area.width * kSecondsFieldX / kAnalysisDialogWidth,
               area.y + area.height * kSecondsFieldY / kAnalysisDialogHeight);
    desk.Key("End");
    for (int i = 0; i < 5; ++i)
        desk.Key("BackSpace");
    desk.Type("1");
    desk.Shot("analysis-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The analysed game, once the run has written the better line of the judged first move,
    // which the notation shows.
    const std::string text = CopiedAnalysedGame(frame);
    WaitForSettledWindow(frame);
    desk.Shot("annotated");
    EXPECT_NE(text.find("("), std::string::npos) << text << "; " << desk.Shot("no-line");
}

TEST_F(GameAnalysisPath, TheOpeningReferenceMergesTheGameThatFollowsTheLineLongest) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    InstallReferenceDatabase();
    InstallQuickEngine();
    const WindowId frame = OpenGame("caro kann.pgn", "^Ada Quickmate - Bert Hasty");
    ASSERT_NE(frame, 0u) << desk.Shot("reference-no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    bool loaded = false;
    const ScreenImage before = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("reference-no-engine", before);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Annotate Whole Game...",
                                   kAnalysingEngineWait))
        << desk.Shot("reference-no-annotate-item");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("reference-no-dialog");
    WaitForSettledWindow(dialog);
    TypeIntoDialogField(dialog, {kSecondsFieldX, kSecondsFieldY}, kAnalysisDialogWidth,
                        kAnalysisDialogHeight, "1");
    ClickDialogPlace(dialog, kOpeningReferenceBox, kAnalysisDialogWidth, kAnalysisDialogHeight);
    WaitForSettledWindow(dialog);
    desk.Shot("reference-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("reference-dialog-stays");

    // The reference game leaves the analysed line with 5. ... Nd7 where the game has 5. ... c5:
    // it becomes a variation there, and the moves the two share are not analysed. The last two
    // positions are searched with their better lines, alternatives and threats, which takes
    // longer than the short game's two plies.
    const std::string text = CopiedAnalysedGame(
        frame,
        [](const std::string& copied) { return copied.find("Nd7 6. a3 a6") != std::string::npos; },
        2 * kAnalysisWait);
    WaitForSettledWindow(frame);
    desk.Shot("reference-annotated");
    EXPECT_NE(text.find("Nd7 6. a3 a6"), std::string::npos)
        << text << "; " << desk.Shot("reference-no-game-merged");
    EXPECT_NE(text.find("5. Be2 c5"), std::string::npos) << text;
}

TEST_F(GameAnalysisPath, CompareEnginesWritesTheLinesOfTheEngineAddedToItsList) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    const WindowId frame = OpenGame("fools mate.pgn", "^Bert Hasty - Ada Quickmate");
    ASSERT_NE(frame, 0u) << desk.Shot("compare-no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    bool loaded = false;
    const ScreenImage before = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("compare-no-engine", before);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Compare Engines...", kWait))
        << desk.Shot("no-compare-item");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("compare-no-dialog");
    WaitForSettledWindow(dialog);
    EXPECT_NE(desk.WindowTitle(dialog).find("comparison"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("compare-other-dialog");
    TypeIntoDialogField(dialog, kCompareTimeField, kAnalysisDialogWidth, kAnalysisDialogHeight,
                        "1");

    // "New" asks for the engine: the first installed engine of the list.
    std::vector<WindowId> open = shown;
    open.push_back(dialog);
    ClickDialogPlace(dialog, kCompareNewButton, kAnalysisDialogWidth, kAnalysisDialogHeight);
    const WindowId entry = WaitForOtherWindow(open);
    ASSERT_NE(entry, 0u) << "no engine dialog; " << desk.Shot("compare-no-engine-dialog");
    WaitForSettledWindow(entry);
    ClickDialogPlace(entry, kFirstInstalledEngine, kEngineDialogWidth, kEngineDialogHeight);
    WaitForSettledWindow(entry);
    desk.Shot("compare-engine-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(entry, kWait)) << desk.Shot("compare-engine-stays");
    WaitForSettledWindow(dialog);
    desk.Shot("compare-dialog");
    // OK (Return would press New again, which has the keyboard since its click).
    ASSERT_TRUE(PressButton(dialog, "OK"));
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("compare-dialog-stays");

    // Every move gets the engine's line, its first move labelled with the engine's name; the
    // run is over when the first move has its line too.
    // The copied game wraps its lines, so a move and its line may stand on two.
    const auto labelled = [](std::string copied) {
        std::replace(copied.begin(), copied.end(), '\n', ' ');
        const std::size_t open = copied.find("1. g4 (");
        return open != std::string::npos && copied.find(':', open) != std::string::npos &&
               copied.find("2. f3 (") != std::string::npos;
    };
    const std::string text = CopiedAnalysedGame(frame, labelled);
    WaitForSettledWindow(frame);
    desk.Shot("compared");
    EXPECT_TRUE(labelled(text)) << text << "; " << desk.Shot("compare-no-lines");
}

// The thirteen plies of the planted blunders, annotated from the keyboard (Ctrl+Y) at two
// seconds a move with the settings as they come: the run ends by itself, in a time set by the
// seconds per move, and the game holds the engine's comments and better lines.
TEST_F(GameAnalysisPath, AnnotatingThirteenPliesAtTwoSecondsAMoveEnds) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the analysing engine, is not installed";
    const WindowId frame = OpenGame("planted blunder.pgn");
    ASSERT_NE(frame, 0u) << desk.Shot("thirteen-no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    bool loaded = false;
    const ScreenImage before = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("thirteen-no-engine", before);

    desk.Key("ctrl+y");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "Ctrl+Y showed no dialog; " << desk.Shot("thirteen-no-dialog");
    WaitForSettledWindow(dialog);
    TypeIntoDialogField(dialog, {kSecondsFieldX, kSecondsFieldY}, kAnalysisDialogWidth,
                        kAnalysisDialogHeight, "2");
    desk.Shot("thirteen-dialog");
    const auto started = std::chrono::steady_clock::now();
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("thirteen-dialog-stays");

    // Ctrl+C (Copy Game), pressed again and again, copies the game once the run has ended and
    // the frame takes keys again: the copied game then holds comments and lines.
    const auto annotated = [](const std::string& copied) {
        return copied.find('{') != std::string::npos && copied.find('(') != std::string::npos;
    };
    std::string text;
    const auto end = started + kAnalysisWait;
    while (!annotated(text) && std::chrono::steady_clock::now() < end) {
        desk.Key("ctrl+c");
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                text = OneLine(desk.Clipboard());
                return annotated(text);
            },
            kCopyPress);
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - started);
    WaitForSettledWindow(frame);
    desk.Shot("thirteen-annotated");
    std::cout << "the annotation of 13 plies at 2 s a move took " << took.count() << " s\n";
    ASSERT_NE(text.find('{'), std::string::npos)
        << "no comments after " << took.count() << " s; " << text << "; "
        << desk.Shot("thirteen-no-comments");
    EXPECT_NE(text.find("7. Be2"), std::string::npos) << "the game's moves stay; " << text;
}

// With the kibitzer closed and opened again (it comes back lower in the side column),
// Shift+Ctrl+B on the planted blunders opens the blunder-check dialog with the kibitzer's engine
// still loaded; at one second a position the check writes the engine's refutation after White's
// losing 4. Nxe5 and 7. Be2.
TEST_F(GameAnalysisPath, BlunderCheckFromTheKeyboardMarksThePlantedBlunders) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, the checking engine, is not installed";
    const WindowId frame = OpenGame("planted blunder.pgn");
    ASSERT_NE(frame, 0u) << desk.Shot("planted-no-game");
    WaitForSettledWindow(frame);
    const ScreenImage game = desk.Screen();
    bool loaded = false;
    const ScreenImage first = StartKibitzer(frame, game, loaded);
    ASSERT_TRUE(loaded) << "no engine lines; " << desk.Shot("planted-no-engine", first);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("planted-no-kibitzer-item");
    ASSERT_TRUE(WaitUntil([&] {
        return RunningChildren(program.Pid(), kAnalysingProgram).empty();
    })) << "the kibitzer's engine stays; "
        << desk.Shot("planted-engine-stays");
    WaitForSettledWindow(frame);
    const ScreenImage closed = desk.Screen();
    const ScreenImage before = StartKibitzer(frame, closed, loaded);
    ASSERT_TRUE(loaded) << "no engine lines again; "
                        << desk.Shot("planted-no-engine-again", before);
    desk.Shot("planted-kibitzer-again", before);

    desk.Key("shift+ctrl+b");
    const WindowId dialog = WaitForOtherWindow(shown);
    ASSERT_NE(dialog, 0u) << "Shift+Ctrl+B showed no dialog; " << desk.Shot("planted-no-dialog");
    WaitForSettledWindow(dialog);
    ASSERT_NE(desk.WindowTitle(dialog).find("Blunder"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("planted-other-dialog");
    // The check runs on the kibitzer's engine, which stays loaded for it.
    EXPECT_FALSE(RunningChildren(program.Pid(), kAnalysingProgram).empty())
        << "the kibitzer was closed; " << desk.Shot("planted-kibitzer-closed");
    TypeIntoDialogField(dialog, {kBlunderTimeX, kBlunderTimeY}, kAnalysisDialogWidth,
                        kBlunderDialogHeight, "1");
    desk.Shot("planted-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("planted-dialog-stays");

    const auto marked = [](const std::string& copied) {
        return copied.find("4. Nxe5 (") != std::string::npos &&
               copied.find("7. Be2 (") != std::string::npos;
    };
    const std::string text = CopiedAnalysedGame(frame, marked);
    WaitForSettledWindow(frame);
    desk.Shot("planted-checked");
    EXPECT_TRUE(marked(text)) << text << "; " << desk.Shot("planted-not-marked");
}

} // namespace
} // namespace desktoptest
