/*
 * Builds frames from a FrameFactory: CreateFrame asks the factory for the frame object, creates
 * its window parts and registers it with the frame-window manager. The frame keeps the factory and
 * reads its titles from it, while the client window has the factory make the content and forwards
 * closing questions and layout saving to it when that content is a grid. Any other content agrees
 * to close and saves no layout.
 */
#include "app/shell/frames/framefactory.h"

#include "app/core/texts/messagecatalog.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/shell/frames/boolrestorer.h"
#include "app/shell/rzframewinmgr.h"

namespace {

GridParentWindow* AsGrid(Window* window) {
    return dynamic_cast<GridParentWindow*>(window);
}

} // namespace

SString FrameFactory::GetPopupTitle(unsigned firstItemId) const {
    return firstItemId == kArrangeFirstCommand ? GetUiMessageText(kMsgArrangeTitle) : SString();
}

RZFrameWnd* FrameFactory::CreateFrame() {
    RZFrameWnd* frame = CreateFrameWindow();
    if (!frame)
        return nullptr;
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (!frame->CreateFrameParts(GetFrameName(),
                                 manager ? manager->GetDefaultLayoutPath() : DirEntry())) {
        // The parts could not be made, so the frame has not joined the manager and is deleted
        // here.
        delete frame;
        return nullptr;
    }
    if (manager)
        manager->AddFrame(frame);
    return frame;
}

// The base is built first and reads the name before the factory is moved into the member.
FrameFactoryWnd::FrameFactoryWnd(std::unique_ptr<FrameFactory> factory)
    : RZFrameWnd(factory->GetFrameName()), factory_(std::move(factory)) {}

FrameFactoryWnd::~FrameFactoryWnd() = default;

std::unique_ptr<Window> FrameFactoryWnd::CreateFirstChild(Window* parent) {
    return std::make_unique<FrameFactoryFirstChildWin>(parent, *factory_);
}

void FrameFactoryWnd::UpdateTexts() {
    std::array<SString, kMaxMenuBarTitles> titles;
    factory_->FillMenuBarTitles(titles);
    for (int index = 0; index < kMaxMenuBarTitles; ++index)
        SetMenuBarTitle(index, titles[index]);
    RZFrameWnd::UpdateTexts();
    SetDefaultToolBarName();
}

SString FrameFactoryWnd::GetPopupTitle(unsigned firstItemId) {
    const SString title = factory_->GetPopupTitle(firstItemId);
    return title.Len() != 0 ? title : RZFrameWnd::GetPopupTitle(firstItemId);
}

void FrameFactoryWnd::SetDefaultToolBarName() {
    SetToolBarName(0, GetMessageText(kMsgToolBarName));
}

FrameFactoryFirstChildWin::FrameFactoryFirstChildWin(Window* parent, FrameFactory& factory)
    : FrameFirstChildWin(parent, nullptr), content(factory.CreateContent(this, nullptr)) {
    SetHostedWindow(content.get());
    if (GridParentWindow* grid = AsGrid(content.get()))
        grid->InitPanes();
}

FrameFactoryFirstChildWin::~FrameFactoryFirstChildWin() {
    // The body runs before the content member is destroyed, so the base lets go of the window
    // while it still exists.
    SetHostedWindow(nullptr);
}

void FrameFactoryFirstChildWin::OnFrameClosing(const DirEntry& layoutFile) {
    if (GridParentWindow* grid = AsGrid(content.get()))
        grid->SaveLayout(layoutFile);
}

bool FrameFactoryFirstChildWin::CanClose() {
    if (closeGuard)
        return false;
    // Built while the flag is still false, so a second question arriving during CanClosePanes gets
    // false and the flag falls back afterwards.
    BoolRestorer restore(closeGuard);
    closeGuard = true;
    GridParentWindow* grid = AsGrid(content.get());
    return !grid || grid->CanClosePanes();
}

bool FrameFactoryFirstChildWin::QueryClose() {
    GridParentWindow* grid = AsGrid(content.get());
    return !grid || grid->QueryClose();
}

void FrameFactoryFirstChildWin::ShowContent() {
    if (GridParentWindow* grid = AsGrid(content.get()))
        grid->ApplyLayout();
    else if (content)
        content->Show();
    Show();
}
