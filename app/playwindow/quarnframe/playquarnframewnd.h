#pragma once
// PlayQuarnFrameWnd: the product's frame for playing, which the start portal's Play opens. Its
// window is a PlayQuarnGameWin; it adds the product's play commands to the play frame's and
// hands them the target they act on. The shell makes and finds these frames through the
// play-frame kind InstallPlayQuarnFrames registers.
#include "app/playwindow/quarnframe/playquarncommandtarget.h"
#include "app/playwindow/window/playgameframewnd.h"
#include "app/playwindow/window/playquarngamewin.h"

#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

// The invisible play window: it has no frame, no parent, no kernel and no board.
class NullPlayQuarnGameWin : public PlayQuarnGameWin {
public:
    NullPlayQuarnGameWin() : PlayQuarnGameWin(nullptr, nullptr) {}
};

class PlayQuarnFrameWnd : public PlayGameFrameWnd {
public:
    // Command numbers that reach the command of another number.
    static constexpr unsigned kBookSettingsItem = 32868, kBookSettingsKey = 40509;
    static constexpr unsigned kExplainAllItem = 32841, kExplainAllKey = 40072;

    PlayQuarnFrameWnd();
    ~PlayQuarnFrameWnd() override;
    // The frame's client window, a PlayQuarnFirstChildWin.
    std::unique_ptr<GameFirstChildWin> CreateGameFirstChild(Window* parent) override;
    // A PlayQuarnGameWin on the parent.
    std::unique_ptr<PlayGameWin> CreatePlayGameWin(Window* parent) override;
    // The play window; null while the frame shows a game window of another kind.
    PlayQuarnGameWin* GetPlayGameWin() const;
    // The product's play window has no recorder.
    bool HasRecorder() const override { return false; }
    // The product's commands, then the play frame's: a number both carry reaches the product's.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // Runs the command of the number's command number (CommandNumber) as a play frame does.
    bool OnCmdMsg(unsigned commandId) override;
    // The number of the command a number reaches: 40509 the book settings' 32868, 40072 the
    // move tutor's 32841, every other number its own.
    static unsigned CommandNumber(unsigned commandId);

    // Menu items the frame adds or removes.
    static constexpr unsigned kDefaultDatabaseItem = 40431, kMediaFileItem = 40430;
    static constexpr unsigned kDatabaseProgramItem = 40282, kQuitItem = 40001;
    static constexpr unsigned kMediaRecordingItem = 40498, kBlitzGameItem = 32965;
    static constexpr unsigned kHelpItem = 32977, kManualItem = 40536, kProgramStatsItem = 40538;
    static constexpr unsigned kNotationPaneItem = 32888, kCharacterEditorItem = 40436;
    static constexpr unsigned kFlipBoardItem = 32931, kManualClockItem = 40417;
    // The text of the default database's item.
    static constexpr std::int32_t kDefaultDatabaseMessage = 50305;

    // The play frame's trimming, then the product's, once per popup kind: the Open popup
    // offers the default database when the edition names one (again after a disc arrived), the
    // File popup drops the database program's item unless the edition offers it, the New
    // popup its media recording, the Help popup its program statistics and the manual's item
    // (the editions name no manual), the Panes popup its character editor and the View popup
    // its manual clock.
    void PrepareSubMenu(plat::CMenu* menu) override;
    // Looks for the edition's default database on the discs: the first disc that holds it,
    // else the first disc; answers whether the edition names one.
    bool FindDefaultDatabase();
    // The default database's path; empty before it was looked for or when there is none.
    const SString& GetDefaultDatabasePath() const { return defaultDatabase; }
    // A disc arrived or left: the Open popup looks for the default database again.
    void OnMediaChanged() { openPrepared = false; }

    // --- tool bars ---
    // The product's tool bars 2 to 7: their small and large button pictures and buttons.
    struct ProductToolBar {
        int index;
        unsigned smallBitmap;
        unsigned largeBitmap;
        std::vector<unsigned> buttons;
        std::int32_t nameMessage;
    };
    static const std::vector<ProductToolBar>& GetProductToolBars();
    // The tool bars of the rated game's and of the tournament operator's only-modes.
    static constexpr int kSeriousToolBar = 6, kOperatorToolBar = 7;
    // The place of the only-mode without a tool bar (the info bar alone).
    static constexpr int kNoToolBar = 8;
    // The calculation training's bar stands after the product's bars and the only-mode place.
    static constexpr int kCalculationToolBar = 9;
    int GetCalculationBarIndex() const override { return kCalculationToolBar; }
    // Tool bars 0 to 5 take part in showing and hiding; 6 and 7 appear in their only-modes.
    int GetOptionalToolBarCount() const override { return 6; }
    int GetToolBarCount() const override { return 8; }
    // The play frame's bars, then the product's six; 6 and 7 start hidden.
    void CreateMainToolBar() override;
    // The play frame's pictures, then the product bars' small or large ones.
    void UpdateToolBarBitmaps() override;
    // Every switchable bar chosen, then by the screen's width (HiddenToolBars).
    void InitToolBarVisibility() override;
    // The bars a screen of the width starts without: below 1400 bar 3, below 1200 also 5,
    // below 1024 also 0 and 4.
    static std::vector<int> HiddenToolBars(int screenWidth);
    // Shows the tool bar alone (kNoToolBar: none), hiding tool bars 0 to 5; off, the chosen
    // bars come back and the tool bar goes.
    void ShowOnlyToolBar(int index, bool on);

    // What the product's commands act on (made on first use, owned by the frame).
    PlayQuarnCommandTarget* GetCommandTarget();
    // Replaces the target (null: the frame's own again on next use).
    void SetCommandTarget(std::unique_ptr<PlayQuarnCommandTarget> target);

private:
    // A mode of the play window shows the tool bar (an integer in the argument) alone.
    long OnModeToolBar(void* bar);
    void PrepareOpenPopup(plat::CMenu& menu);
    void PrepareHelpPopup(plat::CMenu& menu);
    // Notes a change of the mounted discs since the last look as a disc's arrival.
    void CheckMedia();

    std::unique_ptr<PlayQuarnCommandTarget> commandTarget;
    SString defaultDatabase;
    std::vector<SString> knownMedia;
    bool openPrepared = false;
    bool filePrepared = false;
    bool newPrepared = false;
    bool helpPrepared = false;
    bool panesPrepared = false;
    bool viewPrepared = false;
};

// Lets the product's frame manager make, find and count PlayQuarnFrameWnd frames, and makes
// it answer a NullPlayQuarnGameWin for kernels no play frame shows; the engine-assistance
// analysis switches these frames to their analysis mode while it runs.
void InstallPlayQuarnFrames();
