#pragma once
// PlayGameFrameWnd: the frame that holds a play window. It runs the play commands on its
// window, trims its menus once per frame (the Fetch PGN item from the new-game menu, the
// shuffle, Ouk Chatrang and Twin Chess starts from the level menu) and "Publish XML" from
// every menu, and leaves the Ouk Chatrang and Twin Chess starts without effect.
#include "app/shell/frames/laterframes.h"

#include <array>
#include <cstdint>
#include <memory>

class PlayGameWin;
namespace plat {
class CMenu;
}

class PlayGameFrameWnd : public CGameFrameWnd {
public:
    // Menu items the trimming looks for and removes.
    static constexpr unsigned kNewGameItem = 32877;
    static constexpr unsigned kBlitzGameItem = 32965;
    static constexpr unsigned kFetchPgnItem = 40428;
    static constexpr unsigned kPublishXmlItem = 40429;
    static constexpr unsigned kShuffleItem = 40254;
    static constexpr unsigned kOukChatrangItem = 40466;
    static constexpr unsigned kTwinChessItem = 40469;

    // A frame of the name whose window is a play window.
    explicit PlayGameFrameWnd(const SString& name = SString("Play"));

    // The play window; null while the frame shows a window of another kind.
    PlayGameWin* GetPlayGameWindow() const;
    // The play window of the frame's kind on the parent (a PlayGameWin here).
    virtual std::unique_ptr<PlayGameWin> CreatePlayGameWin(Window* parent);
    // The game frame's commands (the installed game registry) and the play commands.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The Ouk Chatrang and Twin Chess starts do nothing; every other number as a frame does.
    bool OnCmdMsg(unsigned commandId) override;
    // The frame's menus are trimmed as they are prepared.
    void PrepareSubMenu(plat::CMenu* menu) override;
    // Removes "Publish XML"; the first new-game menu loses "Fetch PGN...", the first level
    // menu its shuffle, Ouk Chatrang and Twin Chess starts.
    void TrimMenu(plat::CMenu* menu);
    // The play frame has no combo bar.
    bool HasComboBar() const override { return false; }
    // The calculation training's tool bar: its buttons' images and commands, and its index.
    static constexpr unsigned kCalculationBarBitmap = 25124;
    static constexpr int kCalculationBarIndex = 2;
    static const std::array<unsigned, 8>& GetCalculationBarCommands();
    // The game frame's bars, then the calculation training's bar, hidden.
    void CreateMainToolBar() override;
    // Shows the training's bar alone (with the message bar) or brings the other bars back.
    void ShowCalculationBar(bool on) { ShowExclusiveControlBar(on, GetCalculationBarIndex()); }
    // The calculation bar's place among the frame's tool bars (a frame with more bars of its
    // own moves it past them).
    virtual int GetCalculationBarIndex() const { return kCalculationBarIndex; }
    // With exclusive, the menu bar and every other tool bar are hidden and the bar at the index
    // is shown; otherwise the menu bar and the bars the user chose return and that bar is
    // hidden. Nothing for a bar that does not exist.
    void ShowExclusiveControlBar(bool exclusive, int index);

    bool IsFetchPgnRemoved() const { return fetchPgnRemoved; }
    bool AreVariantStartsRemoved() const { return variantStartsRemoved; }

private:
    bool fetchPgnRemoved = false;
    bool variantStartsRemoved = false;
};
