#pragma once
// The online session frames the chess frame manager opens: the many-boards watch frame with
// its broadcast kind, whose window (a ManyBoardsWindow) the multi-watch library makes, the
// simul frame in which the simul master plays all his boards, and the factories that make
// them. The sessions themselves are the online core's GameSession; the simul is the event
// model's Simul.
#include "app/online/models/gamesession.h"
#include "app/shell/frames/laterframefactories.h"

#include <cstdint>
#include <memory>
#include <vector>

class CommandManager;
class PlayServerToolBar;
class Simul;

// The many-boards window of a frame as the frames and the frame manager ask it (the
// multi-watch library's window): whether a board fits, adding a watched game's board, and the
// board area beside which dialogs go.
class ManyBoardsWindow {
public:
    virtual ~ManyBoardsWindow() = default;
    virtual bool CanAddBoard() const = 0;
    // Adds a board for the session; false when none fits.
    virtual bool AddSession(GameSession& session) = 0;
    // The window of the boards (not owned), or none.
    virtual Window* GetBoardsWindow() const = 0;
    // Both corners get the board area's top-right corner on the screen.
    virtual bool GetScreenCorners(Point& first, Point& second) const = 0;
};

// The many-boards watch frame: the games the user watches while he prefers many boards. Its
// content, a ManyBoardsWindow, and its command manager come from the makers the multi-watch
// library installs.
class MultiWatchFrameWnd : public FrameFactoryWnd {
public:
    // The content of a frame for the lobby's session (owned by the caller); none when the
    // window cannot be made.
    using ContentMaker = std::unique_ptr<Window> (*)(Window* parent, GameSession& session);
    using CommandsMaker = std::unique_ptr<CommandManager> (*)();

    using FrameFactoryWnd::FrameFactoryWnd;
    static void SetContentMaker(ContentMaker maker) { Content() = maker; }
    static ContentMaker GetContentMaker() { return Content(); }
    static void SetCommandsMaker(CommandsMaker maker) { Commands() = maker; }

    // The frame's many-boards window; none before the frame parts are built.
    ManyBoardsWindow* GetManyBoardsWin() const;
    // A board for the session when one fits.
    bool AddSession(GameSession& session);
    bool CanAddBoard() const;
    // The screen's work area, whatever was saved.
    CRectangle GetFrameRect(bool& maximize) const override;
    bool HasComboBar() const override { return false; }
    // The frame has no options of its own.
    bool ShowOptions() override;
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // Prunes the popups of the watch frame once each; the transmitted-PGN item always.
    void AdjustPopup(plat::CMenu* menu) override;

protected:
    // The broadcast frame keeps the broadcaster's items.
    virtual bool KeepsBroadcastItems() const { return false; }

private:
    static ContentMaker& Content() {
        static ContentMaker maker = nullptr;
        return maker;
    }
    static CommandsMaker& Commands() {
        static CommandsMaker maker = nullptr;
        return maker;
    }
    bool toolsDone_ = false;
    bool viewDone_ = false;
    bool gameDone_ = false;
    bool editDone_ = false;
};

// The many-boards frame of a broadcaster: one per broadcast session, with the broadcaster's
// commands in its menus.
class MultiBroadcastFrameWnd : public MultiWatchFrameWnd {
public:
    using MultiWatchFrameWnd::MultiWatchFrameWnd;

protected:
    bool KeepsBroadcastItems() const override { return true; }
};

// The simul frame: the master's simul window (a SimulGameWin, which the simul window library
// makes through the installed content maker) with the online game tool bar and the simul's
// commands (from the installed commands maker).
class MultiGameFrameWnd : public FrameFactoryWnd {
public:
    // The content of the frame for the simul (owned by the caller); none when the window cannot
    // be made.
    using ContentMaker = std::unique_ptr<Window> (*)(Window* parent, Simul& simul);
    using CommandsMaker = std::unique_ptr<CommandManager> (*)();
    // The extras popup (by its first item) and the two items its first opening takes away.
    static constexpr unsigned kExtrasFirstItem = 40257;
    static constexpr unsigned kTestItem = 40273;
    static constexpr unsigned kOptionsItem = 40011;

    MultiGameFrameWnd(std::unique_ptr<FrameFactory> factory, Simul& simul);
    // The tool bar goes before the frame's windows.
    ~MultiGameFrameWnd() override;
    static void SetContentMaker(ContentMaker maker) { Content() = maker; }
    static ContentMaker GetContentMaker() { return Content(); }
    static void SetCommandsMaker(CommandsMaker maker) { Commands() = maker; }

    Simul& GetSimul() const { return simul_; }
    // The frame's simul window; none before the frame parts are built.
    Window* GetSimulWin() const;
    // The client window, and beside it in the rebar the online game tool bar of a simul.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;
    // The online game tool bar; none without a rebar.
    PlayServerToolBar* GetPlayToolBar() const { return toolBar_.get(); }
    // The screen's work area, whatever was saved.
    CRectangle GetFrameRect(bool& maximize) const override;
    bool HasComboBar() const override { return false; }
    // The frame has no options of its own.
    bool ShowOptions() override;
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The extras popup loses "Test" and "Options" the first time it opens.
    void AdjustPopup(plat::CMenu* menu) override;
    bool IsMenuAdjusted() const { return menuAdjusted_; }

private:
    static ContentMaker& Content() {
        static ContentMaker maker = nullptr;
        return maker;
    }
    static CommandsMaker& Commands() {
        static CommandsMaker maker = nullptr;
        return maker;
    }
    Simul& simul_;
    std::unique_ptr<PlayServerToolBar> toolBar_;
    bool menuAdjusted_ = false;
};

// Makes a many-boards watch frame with a board for the session.
class MultiWatchFrameFactory : public FrameFactory {
public:
    // The frame's menu and icon, and the catalog texts of its menu-bar titles and its title.
    static constexpr unsigned kMultiWatchMenu = 5261;
    static constexpr unsigned kMultiWatchIcon = 5124;
    static constexpr std::array<std::int32_t, 8> kMenuBarTitles = {665, 666,  667, 668,
                                                                   669, 1300, 670, 671};
    static constexpr std::int32_t kMsgFrameTitle = 1992;
    static constexpr std::int32_t kMsgPanesTitle = 707;
    static constexpr std::int32_t kMsgCopyTitle = 58;

    explicit MultiWatchFrameFactory(GameSession& session) : session_(session) {}
    // The installed maker's window for the session; none without a maker.
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    unsigned GetMenuResourceId() const override { return kMultiWatchMenu; }
    unsigned GetIconResourceId() const override { return kMultiWatchIcon; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) override;
    // The base's title; the Panes and Copy popups by their first items.
    SString GetPopupTitle(unsigned firstItemId) const override;
    SString GetFrameName() const override { return "MultiWatch"; }
    RZFrameWnd* CreateFrameWindow() override;
    GameSession& GetSession() const { return session_; }

private:
    GameSession& session_;
};

// Makes the many-boards frame of a broadcast session.
class MultiBroadcastFrameFactory : public MultiWatchFrameFactory {
public:
    using MultiWatchFrameFactory::MultiWatchFrameFactory;
    SString GetFrameName() const override { return "MultiBroadcast"; }
    RZFrameWnd* CreateFrameWindow() override;
};

// Makes the simul frame for the simul the user gives.
class MultiGameFrameFactory : public FrameFactory {
public:
    static constexpr unsigned kSimulMenu = 280;
    static constexpr unsigned kSimulIcon = 5122;
    static constexpr std::array<std::int32_t, 6> kMenuBarTitles = {665, 667, 668, 669, 670, 671};
    // The "Panes" popup by its first item, and its title.
    static constexpr unsigned kPanesFirstItem = 40066;
    static constexpr std::int32_t kMsgPanesTitle = 1157;

    explicit MultiGameFrameFactory(Simul& simul) : simul_(simul) {}
    // The installed maker's window for the simul; none without a maker.
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    unsigned GetMenuResourceId() const override { return kSimulMenu; }
    unsigned GetIconResourceId() const override { return kSimulIcon; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) override;
    SString GetPopupTitle(unsigned firstItemId) const override;
    // The window names the frame "Simul of " and the simul's title.
    SString GetFrameName() const override { return "Simul"; }
    RZFrameWnd* CreateFrameWindow() override;
    Simul& GetSimul() const { return simul_; }

private:
    Simul& simul_;
};
