#pragma once
// ClockedGameWin: the game window of the program's game frames. Its pane grid holds the board
// pane in the free space ("GFS"), the notation tab pane in slot 0 ("Nota") with the full
// notation, the score sheet and the book pane as tabs, and keeps slots 1 ("Book"), 20
// ("Control") and 26 to 31 ("Eng0" ...) for the book pane standing alone, the control board and
// the engine panes. It owns the kernel of its game (a GameKernel speaking through a
// GameKernelGameWinLink) and turns keys, the wheel and the navigation strip into calls on it.
#include "app/gamewindow/commands/gamecommandtarget.h"
#include "app/gamewindow/gamepanes/clockpaneowner.h"
#include "app/gamewindow/window/platformgameclipboard.h"
#include "app/panes/engine/engineoutputlayout.h"
#include "app/shell/frames/laterframes.h"
#include "platform/window/window.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class AnalysisWin;
class BoardAreaInGrid;
class ChessClockWindow;
class LevelWindow;
class ControlBoardInGrid;
class RZPopupMenu;
class DeferredCall;
class Database;
class RZFileDatabase;
class RtgBook;
namespace ChessEngine64 {
class EngineSpec;
class OpeningsBook;
} // namespace ChessEngine64
class ClockWindow;
class EnginePaneSet;
class RZConfig;
class BoardParams;
class EngineOutputWindow;
class EncoderTabWin;
class GameEncoderTabWin;
class MediaEncoderWin;
class GameMediaPlayerWin;
class GameStreamingTabWin;
class StreamingTabWin;
class GameKernelGameWinLink;
class GameWinEngineWinLink;
class TabInGridWindow;
namespace GameDocument {
class GameKernel;
}

class ClockedGameWin : public GameWin, public ClockPaneOwner {
public:
    // Slots and keys of the panes.
    static constexpr int kNotationSlot = 0;
    static constexpr int kBookSlot = 1;
    static constexpr int kClockSlot = 2;
    static constexpr int kControlSlot = 20;
    static constexpr int kMediaSlot = 18;
    static constexpr int kEncoderSlot = 19;
    static constexpr int kEditorSlot = 41;
    static constexpr int kFirstEngineSlot = 26;
    static constexpr int kLastEngineSlot = 31;
    static constexpr int kChatSlot = 13;
    static constexpr int kAnalysisSlot = 15;
    // The narrowest side-pane width of the default placements.
    static constexpr int kMinSidePaneWidth = 340;
    // The narrowest notation beside a square board.
    static constexpr int kMinSquareNotationWidth = 100;
    // The room the board-chat-notation preset leaves below the board.
    static constexpr int kChatBoardMargin = 80;
    // The narrow window: its width, the height of its board above the controls, its top.
    static constexpr int kNarrowWidth = 400;
    static constexpr int kNarrowBoardHeight = 480;
    static constexpr int kNarrowTop = 10;
    // An engine pane's height in the default placements: seven of the tallest rows, so that
    // the pane shows its score, depth and nodes row (which needs more than six rows).
    static constexpr int kEnginePaneHeight = 7 * EngineOutputLayout::kMaxRowHeight;
    // The clock pane's height in the default placements, in thousandths.
    static constexpr int kClockHeight = 100;
    // The move-number prompt.
    static constexpr std::int32_t kMsgMoveNumber = 775;
    // Display-flag bits the window reads: navigation, the notation tab strip, annotation,
    // engine panes, keys for the kernel's key handler.
    static constexpr std::uint32_t kFlagNavigation = 0x4;
    static constexpr std::uint32_t kFlagTabStrip = 0x10;
    static constexpr std::uint32_t kFlagAnnotation = 0x40;
    static constexpr std::uint32_t kFlagEnginePanes = 0x4000;
    static constexpr std::uint32_t kFlagKernelKeys = 0x4000000;
    // Runtime-error numbers of the pane-building steps.
    static constexpr int kErrCreatePanes = 11800;
    static constexpr int kErrCreateBoardPane = 11801;
    static constexpr int kErrCreateNotationPane = 11802;
    static constexpr int kErrFillNotationTabs = 11803;
    static constexpr int kErrBookTab = 11804;
    static constexpr int kErrBoardCreated = 11805;
    // Captions: the notation tab, the score-sheet tab, the book tab.
    static constexpr std::int32_t kMsgNotation = 21;
    static constexpr std::int32_t kMsgScoreSheet = 2395;
    static constexpr std::int32_t kMsgBook = 393;
    // Key numbers the window handles itself: Home and End.
    static constexpr std::int32_t kKeyHome = 1028;
    static constexpr std::int32_t kKeyEnd = 1029;

    // A game window on the parent for the frame (null: a window without a frame), its grid of
    // the name given; the kernel comes with CreateKernel, the panes with Build.
    ClockedGameWin(Window* parent, CGameFrameWnd* frame, const SString& gridName = SString("Game"));
    // The panes go before the kernel, the kernel before its links.
    ~ClockedGameWin() override;

    // A GameKernel over the game speaking through a GameKernelGameWinLink of this window, bound
    // to the window's clipboard and dialogs.
    void CreateKernel(RZGame* game, bool ownsGame) override;
    // Creates the panes and shows the game; the layout is applied once the window has a size.
    void Build() override;
    // The grid follows the size; the first size the window gets applies the layout.
    void Resize() override;

    // ---- Grid ----
    void CreatePanes() override;
    // SetDefaultPlacements.
    void AfterCreatePanes() override { SetDefaultPlacements(); }
    // The board pane, which fills the grid's free space ("GFS").
    Window* GetExtraPane() const;
    Window* GetMainPane() override { return GetExtraPane(); }
    // After a layout was read: the book pane back where the layout wants it (slot 1 or the
    // notation tabs); slot 20 shown when the control board is wanted and the board is not flat
    // (the control board then takes the kernel's position); the media, recorder and editor
    // slots hidden.
    virtual void AfterPanesCreated();
    // Slot 0 alone shown; the recipes of the notation, book, media, recorder, editor, engine
    // and control-board panes around the board for the usable size; the board gets the rest.
    void SetDefaultPlacements();
    // The width of the side panes for the usable size: the largest of 340, 0.35 x its width
    // and its width less its height.
    static int SidePaneWidth(const Size& usable);
    void ChangeBackgroundTexture(const Texture& texture) override;

    // ---- Input ----
    // The board area first; with display flag 0x4: the shown book pane (with flag 0x40), the
    // kernel's navigation keys, Home and End, the stop and refresh keys; the notation's keys;
    // "!", "$" and "=" open the symbol menus (with flag 0x40); then the kernel's key handler
    // (with display flag 0x4000000); nothing while closing.
    bool KeyInput(const KeyEvent& event) override;
    // Keys that stop the kernel's long loops: F5 without Shift stops, F8 (any modifiers) shows
    // "Refreshing ... " in the main window's title and asks for a refresh as well.
    static constexpr std::int32_t kKeyStop = 772;
    static constexpr std::int32_t kKeyRefresh = 775;
    bool RequestKernelStop(std::int32_t key);
    // "!" the move-evaluation, "$" the prefix and "=" the position-evaluation symbol menu
    // beside the board, with display flag 0x40; whether the character names one.
    bool OpenSymbolMenuForKey(char character);
    // The size the symbol menus are placed for.
    static constexpr int kSymbolMenuWidth = 100;
    static constexpr int kSymbolMenuHeight = 300;
    // Where the symbol menus go: the frame manager's place for a popup, else beside the board.
    Point SymbolMenuPosition() const;
    // Down, Up, Home, End, Page Up and Page Down without modifiers: the keys that the window
    // hands on to the shown notation tab when nothing else took them.
    static bool IsNotationKey(std::int32_t key);
    // One move per notch (with display flag 0x4): towards the user forward, away back.
    bool Wheel(int distance);
    // With display flag 0x4 a shown book pane's tree takes the wheel first; then Wheel.
    bool MouseWheel(const MouseEvent& event) override;

    // ---- GameWin ----
    // The frame's game commands follow the flags too.
    void SetDisplayFlags(std::uint32_t flags) override;
    BoardArea* GetBoardArea() const override;
    BookInGameWindow* GetBookPane() const override;
    bool IsBoardFlipped() const override;
    void SetBoardFlipped(bool flipped) override;
    void SelectNotationTab() override;
    void SelectBookTab();
    void RefreshBookTree() override;
    // The book pane follows the game's variant when its tab is visible or its book is of
    // another variant.
    void UpdateBookPane(const void* word) override;

    // ---- Panes ----
    // The pane-building steps; each runs guarded, so a failure is reported with its number
    // and the window goes on without that pane.
    virtual void CreateBoardPane();
    // The pane CreateBoardPane puts the board area on; a plain board pane here.
    virtual std::unique_ptr<BoardAreaInGrid> MakeBoardAreaPane();
    virtual void CreateNotationPane();
    virtual void FillNotationTabs(TabInGridWindow* tabs);
    // A notation pane's close request closes the notation tab pane.
    long OnNotationPaneRequest(void*);
    // A notation tab was selected: its pane repaints (nothing while the window closes).
    long OnNotationTabActivated(void*);
    virtual void AddBookTab();
    // The book pane of this window (first form: the open button until a book is open); a
    // window of another kind makes its own.
    virtual BookInGameWindow* CreateBookPane();
    // The link through which the window's book and engine panes reach it.
    GameWinEngineWinLink* GetEngineWinLink() const { return engineLink.get(); }
    // The user chooses another engine for the pane from the engine list; the chosen engine is
    // loaded into the pane, which takes its name, and starts on the current position.
    // Whether an engine was loaded.
    bool ChangeEngineOfPane(EngineOutputWindow* pane);
    // With options, the engine-options dialog of the pane's engine (confirmed options restart
    // its search); without, the engine choice of ChangeEngineOfPane. Whether anything changed.
    bool ConfigureEnginePane(EngineOutputWindow* pane, bool options);
    // The A/B analysis: the pane's engine analyses with the option set "OPTIONSA" of its A/B
    // file until it has a best move, the pane is locked there, and a second pane's engine set
    // up from the same file analyses beside it. The wait ends after kABAnalysisTimeoutMs or
    // when the user stops it (the feedback manager's abort, or the stop key's request on the
    // kernel); then, as when there is no A/B file or no second pane, the second pane goes and
    // the answer is false.
    bool StartABAnalysisOfPane(EngineOutputWindow* pane);
    // StartABAnalysisOfPane for the main engine's pane.
    bool StartABAnalysis();
    // The longest wait for the first engine's best move of an A/B analysis.
    static constexpr std::uint32_t kABAnalysisTimeoutMs = 30000;
    // Pumps the window's messages until hasBestMove answers true (true), the time-out passes
    // or cancelled answers true (false).
    static bool WaitForBestMove(const std::function<bool()>& hasBestMove, std::uint32_t timeoutMs,
                                const std::function<bool()>& cancelled);
    // The window closes the pane's own window.
    void CloseEnginePane(EngineOutputWindow* pane);
    // The analysis pane stops, an engine pane's engine is unloaded first; then the grid closes
    // the pane.
    void ClosePane(Window* pane) override;
    void PlayKernelNotice(const void* word) { (void)word; }
    void OnBookPaneClosed();
    // Answers false here; the product's play window searches the database window for it.
    virtual bool FindPositionInDatabase() { return false; }

    // ---- The book and the game's database ----
    // Messages: the book cannot be written, cannot be read, no book is shown, the new tree
    // positions of an import, the question before copying a book from a CD, the game's
    // database has no opening key.
    static constexpr std::int32_t kMsgBookNotWritable = 1587;
    static constexpr std::int32_t kMsgBookNotReadable = 1588;
    static constexpr std::int32_t kMsgNoBook = 1589;
    static constexpr std::int32_t kMsgNewTreePositions = 1592;
    static constexpr std::int32_t kMsgCopyBookToDisk = 1007;
    static constexpr std::int32_t kMsgNoKeyIndex = 1881;
    // The board's picture could not be written where the user asked.
    static constexpr std::int32_t kMsgPictureNotSaved = 50620;
    // Access bits of a book's tree.
    static constexpr int kTreeRead = 1;
    static constexpr int kTreeWrite = 2;
    // The range of a database's games to import into the book (first to last, preset to all
    // of them); the program installs the import dialog, tests an answer. Without one, nothing
    // is imported.
    using ImportRangeAsker = std::function<bool(Database& database, int& first, int& last)>;
    static void SetImportRangeAsker(ImportRangeAsker asker);
    // The line-to-book confirmation; without one the line is added.
    using LineToBookAsker = std::function<bool()>;
    static void SetLineToBookAsker(LineToBookAsker asker);
    // The book pane's opening book; null without one.
    RtgBook* GetBook() const;
    // The book pane takes the book when it is a three-file book, else no book.
    void SetBook(ChessEngine64::OpeningsBook* book);
    // The access bits of the shown book's tree; 0 without a book.
    int GetBookTreeAccess() const;
    // Whether the tree may be written; otherwise ComplainBookNotWritable.
    bool CanWriteBookTree();
    // Message 1587, or 1589 without a book.
    void ComplainBookNotWritable();
    // Whether the tree may be read; otherwise ComplainBookNotReadable.
    bool CanReadBookTree();
    // Message 1588, or 1589 without a book.
    void ComplainBookNotReadable();
    // Whether the book shown can be copied to a file of the user's: its tree may be read (the
    // shipped book, one on a CD, any other).
    bool CanCopyBookToDisk();
    // A writable book whose tab is visible.
    bool IsBookTreeInTabs();
    // IsBookTreeInTabs and a pane whose tree may be edited.
    bool CanEditBookTree();
    // After the line-to-book confirmation the book pane adds the game's line; whether it did.
    bool AddLineToBook();
    // The book pane's tournament and no-tournament marks on its selected move.
    bool ToggleTournamentMove();
    bool ToggleNoTournamentMove();
    // The user picks (with create, possibly a new) book of the game's variant; the book pane
    // shows it and, unless the book pane stands alone, its tab is selected. Whether a book was
    // opened.
    bool OpenBookFile(bool create);
    bool OpenBook() { return OpenBookFile(false); }
    // The games of a database the user picks go into the writable book in the range the user
    // confirms; message 1592 names the new positions. Whether games were imported.
    bool ImportGamesIntoBook();
    // Another book file the user picks is merged into the writable book; message 1592.
    bool ImportBookFile();
    // The book shown is copied to a book file the user names (after question 1007) and the copy
    // is shown.
    bool CopyBookToDisk();
    // The path of the database the game came from; empty for none.
    virtual SString GetGameDatabasePath();
    // Whether that database is a file database with an opening key holding an entry.
    bool HasKeyIndex();
    // The opening-key entry of the game's position (message 1881 without an opening key); -1
    // when there is none, while an operation runs or for a database without keys.
    int ShowGameInKeys();
    // The board settings: the "Board" set of the chess settings.
    virtual BoardParams* GetBoardSettings();
    // Whether the board starts with Black at the bottom; false.
    virtual bool StartsFlipped() { return false; }
    // Whether the board pane shows only the flat board ("Force2D" of the board settings); false.
    virtual bool ForcePlainBoard() { return false; }

    // ---- The media panes (slots 18 and 19) and the editor pane (slot 41) ----
    // Whether this kind of window may have a media player or recorder pane; true.
    virtual bool MediaPlayerAllowed() { return true; }
    virtual bool RecorderAllowed() { return true; }
    // The player and recorder panes are made when the user first shows them
    // (ShowMediaPlayerPane, ShowRecorderPane). Each answers whether the pane exists.
    virtual bool CreateMediaPlayerPane() { return MediaPlayerAllowed() && GetMediaPlayerPane(); }
    virtual bool CreateRecorderPane() { return RecorderAllowed() && GetRecorderPane(); }
    StreamingTabWin* GetMediaPlayerPane() const;
    EncoderTabWin* GetRecorderPane() const;
    GameMediaPlayerWin* GetMediaPlayer() const;
    MediaEncoderWin* GetEncoder() const;
    // Makes the player tab pane in slot 18 when there is none, attaches the kernel and shows
    // the pane; false when this window has no player.
    bool ShowMediaPlayerPane();
    bool ToggleMediaPlayerPane();
    bool IsMediaPlayerPaneVisible() { return IsPaneVisible(kMediaSlot); }
    // The player's waiting ended: the caption, the board and the notation show the game the
    // kernel holds now, the whole game that ended it or the game as the waiting left it.
    void OnMediaWaitingEnded() override { RefreshAll(); }
    // Plays the recording in the player pane, the board following it; an empty path asks
    // for the file. False when cancelled or the file does not play.
    bool OpenMediaFile(const SString& path);
    // Makes the recorder tab pane in slot 19 when there is none, attaches the kernel and shows
    // the pane; false when this window has no recorder. A window whose recorder comes from
    // elsewhere (a server's grant) asks for it here instead.
    virtual bool ShowRecorderPane();
    bool ToggleRecorderPane();
    bool IsRecorderPaneVisible() { return IsPaneVisible(kEncoderSlot); }
    bool IsEditorPaneVisible() { return IsPaneVisible(kEditorSlot); }

    // ---- Window operations ----
    // The kernel's new game, asking for the variant when the game is not classical; the book
    // pane ends its tree editing. Whether a new game was made.
    bool ChooseNewGame();
    // ChooseNewGame; the new game comes from no database (the frame's caption no longer names
    // the file of the game before) and has nothing to undo. Whether a new game was made.
    bool NewGame();
    // Turns the board; every engine pane and the analysis pane take the side.
    void FlipBoard();
    // Shows or hides pane slot 0.
    void ToggleNotationPane();
    // Moves the book pane out of the notation tabs into slot 1 when slot 1 is hidden, else
    // back into the tabs.
    void ToggleBookPane();
    bool CanToggleBookPane() const { return true; }
    // The tab index behind the notation panes' last tab (where the book tab stands).
    int GetBookTabIndex() const;
    void SelectNextNotationTab();
    void SelectPreviousNotationTab();
    // Slot 1 empty and the book tab selected.
    bool IsBookTabSelected();
    // Slot 1 shown, or slot 0 shown with the book tab selected.
    bool IsBookTabVisible();
    // Puts the book pane into slot 1 (own pane) or back into the notation tabs.
    void SetBookPanePlacement(bool ownPane);
    void ReturnBookPaneToTabs() { SetBookPanePlacement(false); }
    // Whether the cursor's line holds a move.
    bool HasMoves();
    // Asks for a move number (text 775, within the line) and goes there; nothing while the
    // kernel is locked.
    void GoToMoveNumber();
    // Saves the board's picture as a JPEG or BMP file the user names; an extension other than
    // "jpg" and "bmp" becomes "jpg". Whether a file was written.
    bool SaveBoardPicture();
    // The file a picture is saved to: the extension lower-cased, "jpg" unless it is "jpg" or
    // "bmp".
    static SString PicturePath(const SString& chosen);
    bool IsNotTrainingLocked();
    int GetBoardKind() const;
    bool IsPlainBoard() const { return GetBoardKind() == 0; }
    // All display flags, not closing, engine panes following hiding.
    void ResetState();
    // After the grid hides the pane, an engine pane's engine goes with it while engine panes
    // follow hiding; the analysis pane stops.
    void HidePane(int index, bool relayout, bool capture) override;
    // Whether hiding an engine pane unloads its engine (the presets switch it off while they
    // take the panes out).
    bool EnginePanesFollowHiding() const { return enginePanesFollowHiding; }
    void SetEnginePanesFollowHiding(bool on) { enginePanesFollowHiding = on; }

    // ---- The annotation-symbol palette ----
    // Opens the palette of symbol buttons over the frame once: a modeless dialog whose buttons
    // act on the kernel's current move. Answers true.
    bool OpenSymbolPalette();
    // Whether no palette is open (closing the palette deletes it).
    bool IsSymbolPaletteClosed() const;
    // The palette's window; null while none is open.
    plat::HWND GetSymbolPalette() const;
    // Closes an open palette (before the kernel it acts on goes).
    void CloseSymbolPalette();
    // Raises an open palette over the frame: the palette has no owner that the window manager
    // would keep it above, so it follows the frame each time the game comes to the top.
    void RaiseSymbolPalette();

    // ---- The board design ----
    // What picks a board design kind (preset to the last one chosen): the program's design
    // chooser unless a test installs another answer; true when one was chosen.
    using DesignAsker = std::function<bool(std::int32_t& kind)>;
    static void SetDesignAsker(DesignAsker asker);
    // The board and piece design chooser on the design of the window's board settings; a
    // chosen design is applied and announced as a design change, so that every board of those
    // settings is rebuilt. Whether a design was applied (false without board settings).
    bool ChooseBoardDesign();
    // The same chooser, opened kDesignDialogDelayMs later, once the command or menu that asked
    // for it has ended.
    void OpenDesignDialog();
    static constexpr std::uint32_t kDesignDialogDelayMs = 10;
    long OnDesignDialogDue(void*);

    // ---- The window menu ----
    // Numbers of the window menu's items.
    static constexpr unsigned kMenuFlipBoard = 1;
    static constexpr unsigned kMenuFullScreen = 2;
    static constexpr unsigned kMenuNotation = 3;
    static constexpr unsigned kMenuAddKibitzer = 4;
    // The annotation-symbol commands: position evaluations, move evaluations and prefixes.
    static constexpr unsigned long kFirstPositionSymbolCommand = 101;
    static constexpr unsigned long kLastPositionSymbolCommand = 116;
    static constexpr unsigned long kFirstMoveSymbolCommand = 201;
    static constexpr unsigned long kLastMoveSymbolCommand = 209;
    static constexpr unsigned long kFirstPrefixSymbolCommand = 301;
    static constexpr unsigned long kLastPrefixSymbolCommand = 307;
    static bool IsSymbolCommand(unsigned long command);
    static constexpr unsigned kMenuOptions = 6;
    static constexpr unsigned kMenuBoardDesign = 7;
    // The window menu: full screen, the notation pane (AddNotationMenuItem), add kibitzer
    // (enabled as its command is), the options and the board design, each with its command's
    // text.
    std::unique_ptr<RZPopupMenu> BuildWindowMenu();
    // Appends the notation pane's item and a separator while slot 0 is shown.
    virtual void AddNotationMenuItem(RZPopupMenu& menu);
    // Only while every display flag is set: the window menu at the screen point; whether it was
    // shown.
    bool ShowWindowMenu(const Point& screenPoint);
    // Only while every display flag is set and with a kernel: the current move's coloured
    // squares and arrows go; whether they could.
    bool OnBoardSecondAction();
    // Binds the board area's presses beside the board: the right button shows the window menu,
    // any other runs OnBoardSecondAction.
    void HookBoardClicks();
    long OnAreaRightPress(void* event);
    long OnAreaPress(void* event);
    // The board menu: flip board (checked while Black is at the bottom) and the board design.
    std::unique_ptr<RZPopupMenu> BuildBoardMenu();
    // The board's right click: the kernel first drops its queued moves, and only when it had
    // none the board menu shows at the screen point; whether it was shown.
    bool ShowBoardMenu(const Point& screenPoint);
    // Binds the board window's right click (the record) to ShowBoardMenu.
    void SetBoardRightClick(Link& record);
    long OnBoardRightClick(void* event);
    // The window and board menus' items; any other number goes to the grid.
    bool ProcessMenuCommand(unsigned long command) override;

    // ---- Game documents ----
    // The save dialog for an RTF or HTML document (starting beside the text-export file), then
    // the game written into the chosen file with the text-export settings; an HTML page's
    // picture diagrams and square images go beside it. Whether a file was written.
    bool SaveGameDocument(GameDocumentKind kind);
    // The file a document is saved to: the extension lower-cased, "rtf" for an RTF document
    // and "htm" for an HTML page unless it is "htm" or "html".
    static SString DocumentPath(const SString& chosen, GameDocumentKind kind);

    // ---- Closing ----
    // An open training question is ended first (the window comes forward and stays); else,
    // when the kernel may discard its game, every engine closes: whether none is left.
    bool CloseRequest();
    // The same training step; then, when the kernel may discard its game: no close block and
    // the board area and the book pane agree. Every engine closes before the answer.
    bool CanClose();
    // Whether something keeps the window open whatever the kernel says; false.
    virtual bool IsCloseBlocked() { return false; }

    // ---- Layouts ----
    virtual void LayoutBoardAndNotation();
    void LayoutSquareBoard();
    virtual void LayoutNotationBesideBoard();
    void LayoutBoardOnly();
    void LayoutBoardAndClock();
    virtual void LayoutWithOneEngine();
    void LayoutBookBesideBoard();
    virtual void LayoutBoardChatNotation();
    void LayoutAnalysis();
    void LayoutNarrowWindow();
    void LayoutMaximizedDefault();
    // The board of the board-chat-notation and analysis presets on the area: half the width,
    // its height less the controls, at most the area's height less 80.
    struct ChatBoard {
        int width = 0;
        int height = 0;
    };
    static ChatBoard ChatBoardSize(const Size& area, int controlsHeight);
    // The frame of the narrow window on the usable size: 400 wide (at most the usable width)
    // at the right edge, 10 from the top, the board's 480 and the controls high (at most the
    // usable height less 80).
    static CRectangle NarrowWindowRect(const Size& usable, int controlsHeight);
    // The grid's layout group, then "ControlBoard", "NotaSel" and the "Engines" group.
    void WriteLayout(RZConfig& config) override;
    void ReadLayout(RZConfig& config) override;
    void WriteEngineList(RZConfig& config);
    void ReadNotationTab(RZConfig& config);
    // Captures the placements and writes the layout into the file (its folder made).
    void SaveLayoutFile(const DirEntry& path);
    void LoadLayoutFile(const DirEntry& path);
    // The layout file kept while another layout is shown: "Ardenix.lay" in
    // "Temp/QLayouts/$" below the working folder; empty without chess settings.
    DirEntry GetTemporaryLayoutPath() const;
    // Captures the placements and writes them into that file (its folder made, an old file
    // replaced).
    void SaveTemporaryLayout();
    // Reads that file as a layout file and deletes it; false, the layout unchanged, without one.
    bool RestoreTemporaryLayout();
    // The grid's root area the presets divide.
    Size GetLayoutArea();
    // The height of the board's navigation strip and indicator; 0 without a board.
    int GetControlsHeight() const;
    // ---- Engine panes ----
    // The engine link on this window and the engine-pane set on that link.
    void CreateEnginePaneSet();
    EnginePaneSet* GetEnginePaneSet() const { return enginePanes.get(); }
    LocalEngineManager* GetEngineManager() override;
    ChessEngine64::EngineWrapper* GetFirstEngine() override;
    bool CanAddEnginePane() override;
    bool EnginePanesAllowed() override;
    bool AddKibitzer() override;
    bool AddDefaultEnginePane() override;
    // The stored engine description for the game's variant; false without the program's
    // engine descriptions.
    bool GetDefaultEngineSpec(ChessEngine64::EngineSpec& spec);
    void CloseDefaultEnginePane() override { CloseMainEnginePane(); }
    void CloseMainEnginePane() override;
    bool HasEnginePanes() override;
    // Within 1 to 64; an unchanged count leaves the engine running as it is.
    void ChangeMainEngineLines(int delta) override;
    // The engine pane at the index, or, from the number of panes on, a new empty pane.
    EngineOutputWindow* GetEnginePane(int index);
    // A new empty engine pane behind the others (OnEnginePaneAdded hears of it).
    EngineOutputWindow* AddEmptyEnginePane();
    // An engine-output pane without an engine.
    EngineOutputWindow* CreateBareEnginePane();
    void RemoveEnginePane(EngineOutputWindow* pane);
    // A pane was added; nothing here.
    virtual void OnEnginePaneAdded(EngineOutputWindow* pane) { (void)pane; }
    // The engine panes' settings file: the default layout file named "Engines".
    DirEntry GetEngineSettingsPath();
    // With engine panes, each writes its settings into that file.
    void SaveEnginePaneSettings();
    // The main engine's display name; empty without one.
    SString GetMainEngineName();
    // The output pane of the main engine; null without one.
    EngineOutputWindow* GetMainEnginePane() const;
    // The first engine not locked on a position has a best move.
    bool MainEngineHasBestMove();
    // Locks the main engine's pane on its position or unlocks it (the kernel refreshes then);
    // whether there is such a pane.
    bool ToggleMainEngineLock();
    // The kernel goes to the locked pane's position; false without a locked main pane.
    bool GoToLockedPosition();
    // Whether there is a main engine that can search for a better move.
    bool CanSearchBetterMove();
    // The main engine's pane lets its engine search for a better move (with the pane's margin
    // when asked); whether there is a main engine pane.
    bool SearchBetterMove(bool withMargin);
    // Every engine pane in slots 26 to 31 reads its settings from the engine panes' file.
    void LoadEnginePaneSettings();
    // The main engine's pane puts its analysis on the clipboard.
    void CopyMainEngineAnalysis();
    // The main engine's pane shows its search options and hands confirmed values to its engine.
    void EditMainEngineSearchOptions();
    // Removes engine panes until no main engine is left; whether any was removed.
    bool RemoveAllEnginePanes();
    // Removes engine panes while two or more remain, then closes the last through ClosePane.
    void CloseEnginePanes();
    // Gives the engine the kernel's cursor and starts its analysis.
    virtual void StartEngine(ChessEngine64::EngineWrapper* engine);
    int CountEnginePanes() const;
    bool HasEngine() const;
    // Unloads the engine of the engine pane in the slot and removes the pane from the set.
    void UnloadEngineOfSlot(int slot);
    bool IsControlBoardWanted() const { return controlBoardWanted; }

    // ---- The analysis pane (slot 15) ----
    // The analysis pane; null before it was asked for.
    AnalysisWin* GetAnalysisPane() const { return analysisPane.get(); }
    // Makes the analysis pane over the window's kernel when there is none (the kernel must be
    // a game kernel) and puts it into slot 15; the pane or null.
    AnalysisWin* CreateAnalysisPanes();
    // Shows slot 15 and starts the pane (made when missing); whether it is shown.
    bool ShowAnalysisPane();
    // Stops the pane and hides slot 15.
    void HideAnalysisPane();
    // A started analysis pane follows the main game's move.
    void FollowMainMove(const ::Move& move) override;

    // ---- The control board (slot 20) ----
    // The control-board pane; null when it could not be made.
    ControlBoardInGrid* GetControlBoard() const { return controlBoard.get(); }
    bool IsControlBoardVisible() { return IsPaneVisible(kControlSlot); }
    // Toggles slot 20; shown, the control board takes the kernel's position and is wanted from
    // now on, hidden it is not.
    void ToggleControlBoard();
    // Hides or shows slot 20 (shown: with the kernel's position).
    void HideControlBoard();
    void ShowControlBoard();
    // While slot 20 is shown: the control board takes the board's side, the cursor's position
    // and the kernel's marks.
    void UpdateControlBoard(GameCursor& cursor);
    // The kernel's cursor moved: the control board follows it.
    void OnPositionChanged(GameCursor& cursor) override { UpdateControlBoard(cursor); }

    // ---- The clock ----
    // The clock pane in slot 2 ("Clock") with the clock type of the "ClockType" setting.
    virtual void CreateClockPanes();
    ClockWindow* GetClockPane() const { return clockPane.get(); }
    // Stores the type, lets the pane make its clock and sizes the pane's recipe for it.
    void SetClockType(int type) override;
    // The play window's two clock options; none here.
    bool ClockMenuOption1() override { return false; }
    bool ClockMenuOption2() override { return false; }
    bool IsClockMenuOption1On() override { return false; }
    bool IsClockMenuOption2On() override { return false; }
    bool HasClockMenuOptions() override { return true; }
    // Whether the clock goes to the status bar while the clock pane is hidden; true.
    virtual bool WantsSmallClock() { return true; }
    // Widths of status-bar pane 1 for the small clock and for the level text.
    static constexpr int kSmallClockWidth = 140;
    static constexpr int kLevelWidth = 300;
    // Puts the small clock (on) or the level text into status-bar pane 1 of the frame; nothing
    // when the value stays and the status bar was set up before.
    void ShowSmallClock(bool on);
    // The clock the times are drawn in: the small clock while shown, else the clock pane's;
    // null without either.
    ChessClockWindow* GetClockDisplay() const;
    // Unless the small clock is shown, the level window takes GetLevelText.
    void UpdateLevelDisplay();
    // The text of the time control the status bar shows; empty here (play windows name theirs).
    virtual SString GetLevelText() { return SString(); }
    // The status bar's small clock and level window; null before the status bar was set up in
    // a frame.
    ChessClockWindow* GetSmallClock() const { return smallClock.get(); }
    LevelWindow* GetLevelWindow() const { return levelWindow.get(); }
    bool IsSmallClockShown() const { return smallClockShown; }
    // Design-change bits the window handles itself: the window colours, the clock settings and
    // the engine logo.
    static constexpr std::int32_t kDesignWindowColours = 0x10;
    static constexpr std::int32_t kDesignClock = 0x200;
    static constexpr std::int32_t kDesignEngineLogo = 0x2000;
    // A design change of the clock settings takes the stored clock type and shows the clock
    // pane; one of the engine logo refreshes the shown clock pane's logo. Those two end there.
    // New window colours give the status bar's level window its background again; that event,
    // as every other, goes on to the grid.
    void OnAppEvent(AppEvent& event) override;
    // Shows or hides the clock pane; the small clock takes its place while it is hidden.
    bool ToggleClockPane();
    void CloseClockPane() override;
    bool HasMainEngine() override;
    std::uint32_t GetMainEngineFlags() override { return 0; }
    // No logo picture is kept for the engines of a game window.
    Bitmap GetMainEngineLogo(int kind) override;

    TabInGridWindow* GetNotationPane() const { return notationPane.get(); }
    BoardAreaInGrid* GetBoardPane() const { return boardPane.get(); }
    GameKernelGameWinLink* GetKernelLink() const { return kernelLink; }
    bool IsClosing() const { return closing; }

    // The control-board pane in slot 20.
    void CreateControlBoardPanes();

    // ---- Link targets ----
    long OnBoardCreated(void* board);
    long OnReplayCreated(void* area);
    long OnNavigateBack(void*);
    long OnNavigateForward(void*);
    long OnNavigateTakeBack(void*);
    long OnNavigatePrevLine(void*);
    long OnNavigateNextLine(void*);
    long OnNavigateToPly(void* ply);

protected:
    // Replaces the engine-pane set (before the panes are built) by one on the link; the online
    // windows give their own link.
    void CreateEnginePaneSet(std::unique_ptr<GameWinEngineWinLink> link);
    // The board-area mode handed to the board area when the board pane is made.
    void SetBoardAreaMode(std::uint8_t mode) { boardAreaMode = mode; }
    // The link and the kernel CreateKernel makes: a GameKernelGameWinLink of this window and
    // a GameKernel over the game speaking through it. Windows of other kernels replace them.
    virtual std::unique_ptr<GameKernelGameWinLink> CreateKernelLink();
    virtual std::unique_ptr<GameDocument::GameKernel> CreateGameKernel(RZGame* game, bool ownsGame,
                                                                       GameKernelGameWinLink& link);

private:
    // Shows the message as an error box.
    void ShowErrorMessage(std::int32_t message);
    // Message 1592 with the positions the book's tree gained since it held before.
    void ReportNewTreePositions(std::uint32_t before);
    // Opens the game's database and hands it to use when it is a file database; whether it was.
    bool WithGameDatabase(const std::function<void(RZFileDatabase&)>& use);
    // The clock pane's recipe beside the notation, sized for the clock type.
    void PlaceClockRecipe();
    // The notation width that leaves a square board with its controls below it.
    int SquareNotationWidth();
    // The recipe of the slot from a size in pixels of the layout area.
    void PlaceRecipe(int slot, const char* key, const Size& pixels,
                     std::initializer_list<std::pair<const char*, const char*>> relations,
                     int kind = GridOrientVertical);
    void SetFreeSpacePixels(const Size& pixels);
    // The presets' common beginning (the book pane back in the tabs and the engine panes
    // removed unless kept, the tool bars shown, every pane taken out) and end.
    void BeginPreset(bool keepPanes);
    void EndPreset(bool bookTab);

    // Makes the small clock and the level window in the frame's status bar; false without one.
    bool CreateStatusBarWindows();
    // Runs the pane-building step; a failure is reported with the step's number and building
    // goes on.
    template <typename Step> void Guarded(int number, Step step);
    // Whether the navigation strip may act: display flag 0x4 and a kernel that is not busy.
    bool CanNavigate() const;

    std::unique_ptr<GameWinEngineWinLink> engineLink;
    std::unique_ptr<EnginePaneSet> enginePanes;
    GameKernelGameWinLink* kernelLink = nullptr; // owned by GameWin
    std::unique_ptr<BoardAreaInGrid> boardPane;
    std::unique_ptr<TabInGridWindow> notationPane;
    PlatformGameClipboard clipboard;
    std::unique_ptr<ClockWindow> clockPane;
    std::unique_ptr<ChessClockWindow> smallClock;
    std::unique_ptr<LevelWindow> levelWindow;
    std::unique_ptr<ControlBoardInGrid> controlBoard;
    std::unique_ptr<AnalysisWin> analysisPane;
    std::unique_ptr<GameEncoderTabWin> recorderPane;
    std::unique_ptr<GameStreamingTabWin> playerPane;
    // The open symbol palette (deletes itself when closed) and its owner, the frame.
    plat::HWND symbolPalette = nullptr;
    plat::CWnd paletteOwner;
    std::unique_ptr<DeferredCall> designDialogCall;
    std::int32_t lastDesign = 0;
    // The running number of the JPEG diagrams of saved HTML pages.
    std::int32_t pictureNumber = 0;
    bool smallClockShown = false;
    bool statusBarSetUp = false;
    bool closing = false;
    bool enginePanesFollowHiding = true;
    bool controlBoardWanted = true;
    bool built = false;
    bool laidOut = false;
    std::uint8_t boardAreaMode = 0;
};

// Makes the game frames of the shell show a ClockedGameWin.
void InstallGameWinFactory();
