/*
 * Lets a test run game commands against a window that only logs and answers. The fixture makes a
 * frame with such a window the active one, so a command built anywhere in a test reaches it
 * through the frame manager. A test first loads a game or sets answers, names and display flags,
 * then asks or runs the command, and last reads the logged calls or the kernel. The window
 * operations share one private helper that writes the log and looks up the answer. Setup and
 * teardown mirror each other, because the frame must not outlive the managers it was registered
 * with.
 */
#pragma once
// What the game command tests share: the message catalog, the feedback manager, the keyboard
// table and a frame manager whose active frame is a game frame. Its game window has a real
// kernel with a game of the repository's PGN fixtures and answers the window operations the
// commands call as the test sets them, recording each call.
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandtarget.h"
#include "app/pgn/filepgn.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/rzframewinmgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A game window that answers the commands' window operations from `answers` (`otherAnswers`
// unless set) and records every operation called, in order.
class RecordingGameWin : public GameWin, public GameCommandTarget {
public:
    // The base class takes the frame, so the window can only be built once its frame exists;
    // CommandTestFrame does this in its constructor.
    explicit RecordingGameWin(CGameFrameWnd* frame) : GameWin(frame) {}

    // Whether the operation was called.
    bool Called(const std::string& name) const {
        // Compares whole names, so an operation logged with its argument must be asked for in that
        // form, such as "SaveGameDocument(Rtf)".
        for (const std::string& call : calls)
            if (call == name)
                return true;
        return false;
    }

    // Mutable: the const queries record their calls too.
    mutable std::map<std::string, bool> answers;
    // Fallback for operations without an entry in answers. With false a command sees every
    // yes-or-no query denied until the test allows it; setting it to true turns this round.
    bool otherAnswers = false;
    // Texts for the operations that return a name, keyed by the operation's own name. They are
    // read with operator[], so a name that was not set comes back as an empty string.
    std::map<std::string, SString> names;
    // Repeated calls are kept as repeated entries, so a test can check the number and the order of
    // calls as well as their presence.
    mutable std::vector<std::string> calls;
    // Result of GetBoardKind. An entry for that operation in answers has no effect, as its bool is
    // thrown away.
    int boardKind = 0;
    // Argument of the latest SendCommandToCurrentTab, 0 before the first one.
    int sentCommand = 0;

    // For the operations without a result only the log matters; the bool that Answer returns is
    // dropped.
    void NewGame() override { Answer("NewGame"); }
    void GoToMoveNumber() override { Answer("GoToMoveNumber"); }
    bool IsNotTrainingLocked() override { return Answer("IsNotTrainingLocked"); }
    // The flag is not logged: AutoReplay(true) and AutoReplay(false) leave the same entry.
    void AutoReplay(bool) override { Answer("AutoReplay"); }
    bool HasMoves() override { return Answer("HasMoves"); }
    void EditGameHeader() override { Answer("EditGameHeader"); }
    void OpenSymbolPalette() override { Answer("OpenSymbolPalette"); }
    bool IsSymbolPaletteClosed() override { return Answer("IsSymbolPaletteClosed"); }
    void CloseEnginePanes() override { Answer("CloseEnginePanes"); }
    void EditMainEngineSearchOptions() override { Answer("EditMainEngineSearchOptions"); }
    void CopyMainEngineAnalysis() override { Answer("CopyMainEngineAnalysis"); }
    bool ToggleMainEngineLock() override { return Answer("ToggleMainEngineLock"); }
    bool GoToLockedPosition() override { return Answer("GoToLockedPosition"); }
    bool SearchNextBest() override { return Answer("SearchNextBest"); }
    bool CanSearchBetterMove() override { return Answer("CanSearchBetterMove"); }
    // Here too the argument leaves no trace, so the log shows that a better move was searched for,
    // not which of the two searches it was.
    bool SearchBetterMove(bool) override { return Answer("SearchBetterMove"); }
    bool CanStartABAnalysis() override { return Answer("CanStartABAnalysis"); }
    bool StartABAnalysis() override { return Answer("StartABAnalysis"); }
    bool MainEngineHasBestMove() override { return Answer("MainEngineHasBestMove"); }
    void InsertEngineLine() override { Answer("InsertEngineLine"); }
    void PlayEngineMove() override { Answer("PlayEngineMove"); }
    // The call is logged before the name is read, so even a query that yields an empty name can be
    // found in the log.
    SString GetMainEngineName() override {
        Answer("GetMainEngineName");
        return names["GetMainEngineName"];
    }
    SString GetOpponentEngineName() override {
        Answer("GetOpponentEngineName");
        return names["GetOpponentEngineName"];
    }
    bool IsPlayEngine() override { return Answer("IsPlayEngine"); }
    bool IsFirstEngineThinking() override { return Answer("IsFirstEngineThinking"); }
    // The engine asked about is ignored: one answer holds for every name, so a test sets it for
    // the single engine it deals with.
    bool HasEngineNamed(const SString&) override { return Answer("HasEngineNamed"); }
    SString GetDefaultEngineName() override {
        Answer("GetDefaultEngineName");
        return names["GetDefaultEngineName"];
    }
    // Gives back a default-constructed key, whatever the test has set.
    ShortcutKey GetKibitzerShortcut() override {
        Answer("GetKibitzerShortcut");
        return ShortcutKey();
    }
    bool CanEditBookTree() override { return Answer("CanEditBookTree"); }
    bool AddLineToBook() override { return Answer("AddLineToBook"); }
    bool IsBookTreeInTabs() override { return Answer("IsBookTreeInTabs"); }
    bool ToggleTournamentMove() override { return Answer("ToggleTournamentMove"); }
    bool ToggleNoTournamentMove() override { return Answer("ToggleNoTournamentMove"); }
    bool OpenBookFile(bool) override { return Answer("OpenBookFile"); }
    bool CopyBookToDisk() override { return Answer("CopyBookToDisk"); }
    bool CanCopyBookToDisk() override { return Answer("CanCopyBookToDisk"); }
    bool ImportGamesIntoBook() override { return Answer("ImportGamesIntoBook"); }
    bool ImportBookFile() override { return Answer("ImportBookFile"); }
    bool CanWriteBookTree() override { return Answer("CanWriteBookTree"); }
    void FlipBoard() override { Answer("FlipBoard"); }
    // A const query can still log because calls is mutable and Answer is const.
    int GetBoardKind() const override {
        Answer("GetBoardKind");
        return boardKind;
    }
    void SetBoardKind1(bool) override { Answer("SetBoardKind1"); }
    bool ShowBoardKind2() override { return Answer("ShowBoardKind2"); }
    bool ShowBoardKind3() override { return Answer("ShowBoardKind3"); }
    bool ToggleBoardKind() override { return Answer("ToggleBoardKind"); }
    void SyncControlBoard() override { Answer("SyncControlBoard"); }
    bool ChooseBoardDesign() override { return Answer("ChooseBoardDesign"); }
    void OpenDesignDialog() override { Answer("OpenDesignDialog"); }
    bool CanToggleElectronicBoard() override { return Answer("CanToggleElectronicBoard"); }
    bool ToggleElectronicBoard() override { return Answer("ToggleElectronicBoard"); }
    bool IsElectronicBoardOn() override { return Answer("IsElectronicBoardOn"); }
    void ToggleControlBoard() override { Answer("ToggleControlBoard"); }
    bool IsControlBoardVisible() override { return Answer("IsControlBoardVisible"); }
    bool IsPlainBoard() const override { return Answer("IsPlainBoard"); }
    bool SaveBoardPicture() override { return Answer("SaveBoardPicture"); }
    void ToggleNotationPane() override { Answer("ToggleNotationPane"); }
    bool IsNotationPaneVisible() override { return Answer("IsNotationPaneVisible"); }
    void ToggleBookPane() override { Answer("ToggleBookPane"); }
    bool CanToggleBookPane() const override { return Answer("CanToggleBookPane"); }
    bool IsBookPaneVisible() override { return Answer("IsBookPaneVisible"); }
    bool ToggleRecorderPane() override { return Answer("ToggleRecorderPane"); }
    bool ShowRecorderPane() override { return Answer("ShowRecorderPane"); }
    bool HasRecorderPane() override { return Answer("HasRecorderPane"); }
    bool CanToggleRecorder() override { return Answer("CanToggleRecorder"); }
    bool IsRecorderPaneVisible() override { return Answer("IsRecorderPaneVisible"); }
    bool CanShowMediaPlayer() override { return Answer("CanShowMediaPlayer"); }
    bool ToggleMediaPlayerPane() override { return Answer("ToggleMediaPlayerPane"); }
    bool IsMediaPlayerPaneVisible() override { return Answer("IsMediaPlayerPaneVisible"); }
    // The path is not kept; a test learns only that a file was to be opened.
    bool OpenMediaFile(const SString&) override { return Answer("OpenMediaFile"); }
    void SelectNextNotationTab() override { Answer("SelectNextNotationTab"); }
    void SelectPreviousNotationTab() override { Answer("SelectPreviousNotationTab"); }
    // One of the few operations that keep their argument, so a test can check which command was
    // handed to the tab.
    void SendCommandToCurrentTab(int command) override {
        Answer("SendCommandToCurrentTab");
        sentCommand = command;
    }
    void LayoutMaximizedDefault() override { Answer("LayoutMaximizedDefault"); }
    void LayoutBoardAndNotation() override { Answer("LayoutBoardAndNotation"); }
    void LayoutSquareBoard() override { Answer("LayoutSquareBoard"); }
    void LayoutBoardOnly() override { Answer("LayoutBoardOnly"); }
    void LayoutWithOneEngine() override { Answer("LayoutWithOneEngine"); }
    void LayoutAnalysis() override { Answer("LayoutAnalysis"); }
    void LayoutBookBesideBoard() override { Answer("LayoutBookBesideBoard"); }
    void LayoutBoardChatNotation() override { Answer("LayoutBoardChatNotation"); }
    void LayoutBoardAndClock() override { Answer("LayoutBoardAndClock"); }
    void LayoutNarrowWindow() override { Answer("LayoutNarrowWindow"); }
    bool LoadLayoutDialog() override { return Answer("LoadLayoutDialog"); }
    bool SaveLayoutDialog() override { return Answer("SaveLayoutDialog"); }
    bool OpenDatabaseWindow() override { return Answer("OpenDatabaseWindow"); }
    bool FindPositionInDatabase() override { return Answer("FindPositionInDatabase"); }
    bool ShowGameInKeys() override { return Answer("ShowGameInKeys"); }
    bool HasKeyIndex() override { return Answer("HasKeyIndex"); }
    // The document kind becomes part of the logged name, and of the key into answers. Rtf gives
    // "SaveGameDocument(Rtf)" and any other kind "SaveGameDocument(Html)", so the two can be
    // answered differently.
    bool SaveGameDocument(GameDocumentKind kind) override {
        return Answer(kind == GameDocumentKind::Rtf ? "SaveGameDocument(Rtf)"
                                                    : "SaveGameDocument(Html)");
    }
    bool CanAddEnginePane() override { return Answer("CanAddEnginePane"); }
    bool HasMainEngine() override { return Answer("HasMainEngine"); }
    // The change in lines is not kept; raising and lowering the number look the same in the log.
    void ChangeMainEngineLines(int) override { Answer("ChangeMainEngineLines"); }
    bool EnginePanesAllowed() override { return Answer("EnginePanesAllowed"); }
    bool HasEnginePanes() override { return Answer("HasEnginePanes"); }
    bool AddKibitzer() override { return Answer("AddKibitzer"); }
    bool AddDefaultEnginePane() override { return Answer("AddDefaultEnginePane"); }
    void CloseMainEnginePane() override { Answer("CloseMainEnginePane"); }
    void CloseDefaultEnginePane() override { Answer("CloseDefaultEnginePane"); }
    bool CanAnnotateGame() override { return Answer("CanAnnotateGame"); }
    bool AnnotateGame() override { return Answer("AnnotateGame"); }
    bool CanBlunderCheck() override { return Answer("CanBlunderCheck"); }
    bool BlunderCheck() override { return Answer("BlunderCheck"); }
    bool AnalyseCorrespondence() override { return Answer("AnalyseCorrespondence"); }
    bool CanCompareEngines() override { return Answer("CanCompareEngines"); }
    bool CompareEngines() override { return Answer("CompareEngines"); }
    bool CanShootOut() override { return Answer("CanShootOut"); }
    bool ShootOut() override { return Answer("ShootOut"); }

private:
    // Records the call; the answer set for it, `otherAnswers` unless set.
    bool Answer(const char* name) const {
        // Logging comes before the lookup, so operations without a set answer are recorded as
        // well.
        calls.emplace_back(name);
        // Uses find and not operator[], which would insert false for a missing name and so hide
        // otherAnswers. With otherAnswers true and no entry for "HasMoves", the result is true and
        // the map stays as it was.
        const auto found = answers.find(name);
        return found == answers.end() ? otherAnswers : found->second;
    }
};

// A game frame whose game window is a RecordingGameWin.
class CommandTestFrame : public CGameFrameWnd {
public:
    CommandTestFrame() {
        auto window = std::make_unique<RecordingGameWin>(this);
        // The raw pointer has to be taken before the move; afterwards the local unique_ptr is
        // empty and get() would return null.
        recording = window.get();
        ReplaceGameWin(std::move(window));
    }
    // Borrowed: the window was handed over to ReplaceGameWin, so the pointer holds only as long as
    // the frame keeps that window.
    RecordingGameWin* recording = nullptr;
};

// Base of the game command tests. GoogleTest makes a new object for each test, so answers, logs,
// games and display flags do not carry over from one test to the next.
class GameCommandsTest : public ::testing::Test {
protected:
    // Builds from the outside in: messages, feedback and keyboard table first, then the frame
    // manager, and the frame last, so that each is there when the next one comes up.
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        feedback = std::make_unique<FeedBackManager>();
        keys = std::make_unique<KeyboardCommandTable>();
        manager = std::make_unique<RZFrameWinMgr>();
        frame = std::make_unique<CommandTestFrame>();
        // Makes the frame the active one. Commands are not handed a window by the test, so this
        // call is what leads them to the recording one.
        manager->FrameActivated(frame.get());
    }
    // Runs SetUp backwards. The manager has to forget the frame before the frame is destroyed, or
    // it would go on pointing to it, and the message manager is uninstalled before it is deleted.
    void TearDown() override {
        manager->ForgetActiveFrame(frame.get());
        frame.reset();
        manager.reset();
        keys.reset();
        feedback.reset();
        SetProgramMessageManager(nullptr);
        messages.reset();
        unsetenv("ARDENIX_RESOURCES");
    }
    // Game n of a PGN file of the repository's fixtures.
    static RZGame GameFromFixture(const std::string& name, int n = 1) {
        // Binary mode passes the bytes on unchanged, without any conversion of line ends.
        std::ifstream file(std::string(ARDENIX_PGN_FIXTURES) + "/" + name, std::ios::binary);
        std::stringstream text;
        // A file that could not be opened throws nothing here and leaves the text empty, so the
        // check of ReadGame is the place where that can come to light.
        text << file.rdbuf();
        FilePgn pgn;
        pgn.OpenText(text.str());
        RZGame game;
        // An EXPECT, since an ASSERT returns without a value and would not compile in a function
        // that returns a game. After a failure the caller still gets the game object as it is.
        EXPECT_EQ(pgn.ReadGame(n, game), 0) << name << " game " << n;
        return game;
    }
    // Shows the first Fischer game in the frame.
    GameDocument::MiniGameKernel& LoadFischerGame() {
        frame->SetGame(GameFromFixture("pgn-extract_test_fischer.pgn"));
        // The kernel is fetched after SetGame and dereferenced without a check. The reference
        // belongs to the frame and must not be used once TearDown has run.
        return *Kernel();
    }
    // Asks the frame each time instead of keeping the pointer, so it follows whatever kernel the
    // frame has at that moment.
    GameDocument::MiniGameKernel* Kernel() const { return frame->GetKernel(); }
    RecordingGameWin& Window() const { return *frame->recording; }

    // Declared first, so it exists before SetUp runs and is destroyed after the other members.
    AppEventBus bus;
    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<KeyboardCommandTable> keys;
    std::unique_ptr<RZFrameWinMgr> manager;
    // Declared last for the same reason the other way round: if the members are left to their
    // destructors, the frame goes before the manager.
    std::unique_ptr<CommandTestFrame> frame;
};
