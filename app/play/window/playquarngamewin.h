#pragma once
// PlayQuarnGameWin: the play window of the product's play frame. On top of the play window it
// holds the product's own panes: the stake display (slot 4, "Serious"), the engine text (slot
// 5, "EngText") and the chat (slot 13, "Chat"), made while the window builds its panes and
// shown by the layouts and the toggles. It places them with the product's recipes (the strip
// panes limited to an aspect of 2 to 20, 100 to 2000 pixels wide and 60 to 160 high), keeps the
// main engine's pane (slot 26) apart from the engines of the further panes (27 to 30: hiding
// one unloads its engine, hiding 26 keeps the main engine), lets the engine-pane commands act
// only while the engine is switched off, sends Escape and Ctrl+F6 to the database window, and
// checks the tablebases before a match.
#include "app/play/window/playgamewin.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

class AppParams;
class ChatterWindow;
class EngineTextWindow;
class GridLayoutRecipe;
class InGridWindow;
class PlayQuarnGameKernelGameWinLink;
class RZPopupMenu;
class EngineThreatSearch;
class MoveTutorWindow;
class SeriousModeDisplay;
namespace ChessEngine64 {
class EngineSpec;
class EngineWrapper;
} // namespace ChessEngine64

class PlayQuarnGameWin : public PlayGameWin {
public:
    // Slots of the product's panes.
    static constexpr int kProfileSlot = 3;
    static constexpr int kSeriousSlot = 4;
    static constexpr int kEngineTextSlot = 5;
    static constexpr int kTutorSlot = 6;
    static constexpr int kSecondEngineSlot = 27;
    static constexpr int kLastAnalysisEngineSlot = 30;
    // The pane context menu's items: the main engine's pane and the evaluation profile.
    static constexpr unsigned long kToggleEnginePaneItem = 301;
    static constexpr unsigned long kToggleProfileItem = 302;
    // Titles: the chat, the engine text, the evaluation profile; the engine pane's menu item.
    static constexpr std::int32_t kMsgChatTitle = 181;
    static constexpr std::int32_t kMsgEngineTextTitle = 50169;
    static constexpr std::int32_t kMsgProfileTitle = 50099;
    static constexpr std::int32_t kMsgEnginePaneItem = 1686;
    // The questions before a match when endgame tablebases are missing.
    static constexpr std::int32_t kMsgNoSmallTablebases = 50116;
    static constexpr std::int32_t kMsgSomeSmallTablebases = 50117;
    static constexpr std::int32_t kMsgNoLargeTablebases = 50118;
    static constexpr std::int32_t kMsgSomeLargeTablebases = 50119;
    // The window's state word while a rated game runs.
    static constexpr std::uint32_t kSeriousStateFlags = 0x0DC70181;
    // The line counts of the main engine's pane.
    static constexpr int kMinLines = 1;
    static constexpr int kMaxLines = 64;
    // The strip panes' limits.
    static constexpr double kStripMinAspect = 2.0;
    static constexpr double kStripMaxAspect = 20.0;
    static constexpr int kStripMinWidth = 100;
    static constexpr int kStripMaxWidth = 2000;
    static constexpr int kStripMinHeight = 60;
    static constexpr int kStripMaxHeight = 160;
    // Keys and modifiers the window takes itself.
    static constexpr std::uint16_t kKeyF6 = 773;
    static constexpr std::uint16_t kKeyEscape = 1281;

    PlayQuarnGameWin(Window* parent, CGameFrameWnd* frame);
    // The product's panes go before the play window's.
    ~PlayQuarnGameWin() override;

    // ---- Panes ----
    // The play window's panes, then the stake display, the chat and the engine text.
    void CreatePanes() override;
    // The play window's placements, then SetUpPaneRecipes.
    void AfterCreatePanes() override;
    // The stake display in slot 4 with the strip limits; nothing when it exists.
    void CreateSeriousDisplayPane();
    // The chat in slot 13, titled, with the strip limits; its close hands the "Chatter" flag
    // back; nothing when it exists.
    void CreateChatterPane();
    // The engine text in slot 5, titled, with its own limits; nothing when it exists.
    virtual void CreateEngineTextPane();
    // The product's recipes of the evaluation profile, move tutor, main engine, chat, engine
    // text, edit and commands panes: placements around the board and the Shown column as the
    // visible flags of the panes the window has. The main engine's recipe is max(320, 0.35 W)
    // by H / 4 of the window's size.
    void SetUpPaneRecipes();
    // The strip limits into the recipe.
    static void ApplyStripLimits(GridLayoutRecipe& recipe);
    // The width and height the main engine's recipe asks for in a window of the size.
    static Size MainEngineRecipeSize(const Size& window);
    // The panes, then the play window, take the texture.
    void ChangeBackgroundTexture(const Texture& texture) override;

    // ---- The move tutor (slot 6, "MvTutor") ----
    // The tutor pane for the kernel, a third of the grid wide and its full height; nothing
    // without a kernel or when it exists.
    void CreateMoveTutorPane();
    // With the coach's permission: a shown tutor gives up its engine and hides; a hidden one
    // gets a new engine loaded with the coach engine, shows and starts its timer. False when
    // the coach is not allowed or no engine could be loaded.
    bool ToggleMoveTutor();
    // The tutor gives up its engine and its pane closes.
    void CloseMoveTutor();
    // The tutor stops and clears its marks; with on and pane 6 shown its timer starts again.
    void RearmMoveTutor(bool on);
    // After a position change: re-arms the tutor when the engine is off or the user (or an
    // open colour) is to move.
    void OnPositionShown();
    // The first installed engine of the coach's preference list; false when none is installed.
    static bool FindCoachEngine(ChessEngine64::EngineSpec& result);
    MoveTutorWindow* GetMoveTutor() const { return tutor.get(); }

    // ---- Toggles and pane tests ----
    bool ToggleEvaluationProfile() { return TogglePane(kProfileSlot); }
    bool ToggleEngineText() { return TogglePane(kEngineTextSlot); }
    // Flips "Chatter"; pane 13 follows the flag when its visibility differs. True.
    bool ToggleChatter();
    // Toggles pane 26; a pane now hidden with the engine switched off switches the engine on.
    bool ToggleEnginePane();
    // Clears "Chatter", then closes the chat pane.
    void CloseChatter();
    // The grid's visibility of pane 3, 5, 6 or 13 (any slot).
    bool IsProductPaneVisible(int slot) { return IsPaneVisible(slot); }

    // ---- Engine and analysis ----
    // The engine is switched off: the kernel analyses infinitely.
    bool IsEngineOff() const;
    // Switches the engine off (the kernel analyses) or on; false without a play kernel.
    bool SetEngineOff(bool off);
    // The first engine pane whose hiding unloads its engine: 27.
    static int FirstRemovableEnginePane() { return kSecondEngineSlot; }
    // Hiding pane 26 keeps the main engine; hiding 27 to 30 unloads theirs (the base).
    void HidePane(int index, bool relayout, bool capture) override;
    // Only while the engine is switched off, on the main engine's pane, held in 1..64.
    void ChangeMainEngineLines(int delta) override;
    // The main engine's text output goes to the engine-text pane (null: nothing).
    void HookEngineText(ChessEngine64::EngineWrapper* engine);

    // ---- Context menu and keys ----
    // The grid's pane menu, then item 301 while pane 26 is hidden and 302 while pane 3 is.
    std::unique_ptr<RZPopupMenu> CreatePaneMenu() override;
    // 301 toggles pane 26 (hidden with the engine off: infinite analysis ends), 302 pane 3;
    // both true. Everything else goes to the play window.
    bool ProcessMenuCommand(unsigned long command) override;
    // Escape or Ctrl+F6 (no other modifier) bring the database window forward (made first
    // when there is none; swallowed while a long operation runs); other keys go on.
    bool KeyInput(const KeyEvent& event) override;

    // ---- Rated games, links ----
    bool IsSeriousMode() const { return seriousMode; }
    // A rated game starts (the state word 0x0DC70181) or ends (all bits).
    void SetSeriousMode(bool on);
    // Calls the cross-table link with the value; false when it is not set.
    bool CallCrossTableLink(int value);
    // Media recording does nothing in this window; true.
    bool RunMediaRecording() { return true; }
    // The cross table of a running tournament and the adjudication of a match.
    Link crossTableLink;
    Link adjudicationLink;

    // Before a match: questions 50116 to 50119 by the endgame groups present (see the
    // tablebase access); false when the user declines. True without tablebase access.
    static bool CheckTablebasesForMatch();

    // ---- Settings the window reads (the program's; tests give their own) ----
    static void SetAppSettings(AppParams* settings);
    static AppParams* GetAppSettings();

    ChatterWindow* GetChatterPane() const { return chatter.get(); }
    EngineTextWindow* GetEngineTextPane() const { return engineText.get(); }
    SeriousModeDisplay* GetSeriousDisplay() const { return serious.get(); }
    // The window's link as the product's; null before the window has a kernel.
    PlayQuarnGameKernelGameWinLink* GetQuarnLink() const;

protected:
    // A PlayQuarnGameKernelGameWinLink of this window.
    std::unique_ptr<GameKernelGameWinLink> CreateKernelLink() override;

private:
    // The pane's texture, slot, key and close link.
    void PlaceProductPane(InGridWindow& pane, int slot, const char* key);
    long OnChatterClosed(void* pane);
    long OnPaneClosed(void* pane);
    long OnTutorClosed(void* pane);
    // The recipe of a product slot from its key, size and neighbours.
    void SetRecipe(int slot, const char* key, bool shown, const Size& size,
                   std::initializer_list<std::pair<const char*, const char*>> placements);

    std::unique_ptr<SeriousModeDisplay> serious;
    std::unique_ptr<EngineTextWindow> engineText;
    std::unique_ptr<ChatterWindow> chatter;
    std::unique_ptr<EngineThreatSearch> threatSearch;
    std::unique_ptr<MoveTutorWindow> tutor;
    bool seriousMode = false;
};
