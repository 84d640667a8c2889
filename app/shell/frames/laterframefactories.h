#pragma once
// The factories of the table and online windows: each names its frame, gives it its content
// window (the table's painted panes; the output pane of the lobby)
// and makes the frame object.
#include "app/shell/frames/framefactory.h"

// What the two factories share: the frames' menu, no menu-bar titles of their own, a plain
// content window.
class PlainContentFactory : public FrameFactory {
public:
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    unsigned GetMenuResourceId() const override { return RZFrameWnd::kFrameMenu; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>&) override {}
};

// Makes the cross-table frames: their content is the two panes that paint the table.
class TableFrameFactory : public PlainContentFactory {
public:
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    SString GetFrameName() const override { return "Table"; }
    RZFrameWnd* CreateFrameWindow() override;
};

// Makes the product's online window for the user who logs on.
class QuarnLobbyFactory : public PlainContentFactory {
public:
    explicit QuarnLobbyFactory(const SString& user) : user_(user) {}
    SString GetFrameName() const override { return "Lobby"; }
    // The lobby's output pane.
    std::unique_ptr<Window> CreateContent(Window* parent, void* context) override;
    RZFrameWnd* CreateFrameWindow() override;
    const SString& GetUser() const { return user_; }

private:
    SString user_;
};
