#pragma once
// FrameFactory: what frames built alike (lobby, cross table, many-boards windows) share. A
// factory names the frame, chooses its menu and icon, supplies its menu-bar and submenu
// titles, and makes the frame object and its content window. FrameFactoryWnd is the frame a
// factory made (it owns the factory); FrameFactoryFirstChildWin its client-area window, which
// owns the content and asks it the closing questions.
#include "app/shell/framefirstchildwin.h"
#include "app/shell/rzframewnd.h"

#include <array>
#include <memory>

class FrameFactory {
public:
    // The arrange submenu's first command and the text of its title.
    static constexpr unsigned kArrangeFirstCommand = 40166;
    static constexpr std::int32_t kMsgArrangeTitle = 1657;

    virtual ~FrameFactory() = default;

    // The content window of a frame in the parent (owned by the caller).
    virtual std::unique_ptr<Window> CreateContent(Window* parent, void* context) = 0;
    virtual unsigned GetMenuResourceId() const = 0;
    virtual unsigned GetIconResourceId() const { return RZFrameWnd::kDefaultIcon; }
    // Writes the frame's menu-bar titles (empty ones keep the menu's own texts).
    virtual void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) = 0;
    // The title of the submenu whose first command is given: message 1657 for the arrange
    // submenu; empty for any other, so that the frame's own rule applies.
    virtual SString GetPopupTitle(unsigned firstItemId) const;
    // The frame's name (the prefix of its settings group).
    virtual SString GetFrameName() const = 0;
    // Hook for every submenu about to be shown.
    virtual void PrepareSubMenu(plat::CMenu*) {}
    // The frame object, not yet created (normally a FrameFactoryWnd holding this factory).
    virtual RZFrameWnd* CreateFrameWindow() = 0;

    // Makes the frame: CreateFrameWindow, its parts, then it joins the frame-window manager.
    // Null when the window cannot be made (the frame is deleted then).
    RZFrameWnd* CreateFrame();
};

// A frame made by a factory; it owns the factory and deletes itself once its window is gone.
class FrameFactoryWnd : public RZFrameWnd {
public:
    // The toolbar name message of the frame's first tool bar.
    static constexpr std::int32_t kMsgToolBarName = 1097;

    // A frame named by the factory (taken over).
    explicit FrameFactoryWnd(std::unique_ptr<FrameFactory> factory);
    ~FrameFactoryWnd() override;

    unsigned GetMenuResourceId() const override { return factory_->GetMenuResourceId(); }
    unsigned GetIconResourceId() const override { return factory_->GetIconResourceId(); }
    // A FrameFactoryFirstChildWin with the factory's content.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;
    // The factory's titles, then the base, then the default tool bar name.
    void UpdateTexts() override;
    // The factory's title; the base's when it has none.
    SString GetPopupTitle(unsigned firstItemId) override;
    void PrepareSubMenu(plat::CMenu* menu) override { factory_->PrepareSubMenu(menu); }
    // The first tool bar takes the name of message 1097.
    virtual void SetDefaultToolBarName();

    FrameFactory& GetFactory() const { return *factory_; }

protected:
    void OnDestroyed() override { delete this; }

private:
    std::unique_ptr<FrameFactory> factory_;
};

// The client-area window of a factory frame: it owns the content window the factory makes,
// shows it over its area, and hands the frame's closing questions and layout to it.
class FrameFactoryFirstChildWin : public FrameFirstChildWin {
public:
    // A client window in the parent with the factory's content, initialised.
    FrameFactoryFirstChildWin(Window* parent, FrameFactory& factory);
    ~FrameFactoryFirstChildWin() override;

    // A grid content writes its layout into the file.
    void OnFrameClosing(const DirEntry& layoutFile) override;
    // The content's answer; false while the same question is still open.
    bool CanClose() override;
    // The content's answer.
    bool QueryClose() override;
    // A grid content lays its panes out; then this window shows.
    void ShowContent() override;

    Window* GetContent() const { return content.get(); }

private:
    std::unique_ptr<Window> content;
    bool closeGuard = false;
};
