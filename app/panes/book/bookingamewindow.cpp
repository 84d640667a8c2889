/*
 * Switches a pane between an opening tree and an open button, and keeps the pane's single book
 * reference in step with them. A book comes from the constructor's path, the dialog, SetBook or a
 * change of variant; the old reference is released and the engine link is told. Closing goes the
 * other way: the tree is removed before the book it reads is released. Work that would delete the
 * control whose callback is running is put off through one shared deferred call.
 */
#include "app/panes/book/bookingamewindow.h"

#include "app/books/bookfilelist.h"
#include "app/books/rtgbook.h"
#include "app/core/events/appevent.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/bookmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/bookdialogs/choosebookfile.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/gradient.h"
#include "framework/window/button.h"

namespace {

using ChessEngine64::GetBookManager;

// Accepts null and does not clear the caller's pointer, so the caller must replace it or stop
// using it.
void Release(RtgBook* book) {
    if (book && GetBookManager())
        GetBookManager()->ReleaseBook(book);
}

// The book of a path opened and listed with one user, as a position-tree book; null when it
// cannot be opened or is of another kind.
RtgBook* OpenRtgBook(const SString& path) {
    if (!GetBookManager())
        return nullptr;
    ChessEngine64::OpeningsBook* opened = GetBookManager()->OpenBook(path);
    auto* rtg = dynamic_cast<RtgBook*>(opened);
    // The caller gets null for a book of another kind and could not give it back, so its reference
    // is returned here.
    if (opened && !rtg)
        GetBookManager()->ReleaseBook(opened);
    return rtg;
}

} // namespace

BookInGameWindow::BookInGameWindow(EngineWinLink* engineLink, const Link& treeLink,
                                   const SString& bookPath, int paneStyle)
    : InGridWindow(engineLink->GetWindow(), SString(), paneStyle), engineLink(engineLink),
      treeLink(treeLink) {
    // Without an existing file the link hears nothing; with one it is told even if opening failed,
    // and then gets null. No tree is made here because CreateTreePane is virtual, and a call from
    // the constructor would not reach a derived class.
    if (bookPath.Len() > 0 && DirEntry(bookPath).IsExistingFile()) {
        book = OpenRtgBook(bookPath);
        engineLink->PlayKernelNotice(book);
    }
}

BookInGameWindow::~BookInGameWindow() {
    // A pending deferred call must not arrive at a destroyed pane. The tree then goes before the
    // book it was given is released.
    later.Cancel();
    tree.reset();
    openButton.reset();
    if (!book)
        if (ChessParams* chess = GetChessSettings())
            chess->CurrBook = DirEntry();
    Release(book);
}

void BookInGameWindow::ShowInitialState() {
    if (book)
        ShowTreePane();
    else
        ShowOpenButton();
}

// Needs the book to be set. If no tree can be made, the button comes back while the pane still
// holds its book, so a book does not guarantee a tree. The tree link is called last, when the tree
// is filled and placed.
void BookInGameWindow::ShowTreePane() {
    openButton.reset();
    tree = CreateTreePane();
    if (!tree) {
        ShowOpenButton();
        return;
    }
    tree->onCloseBook =
        Link(this, static_cast<Link::Function>(&BookInGameWindow::OnTreeClosesBook));
    tree->onClosePane =
        Link(this, static_cast<Link::Function>(&BookInGameWindow::OnTreeClosesPane));
    tree->onProductHook =
        Link(this, static_cast<Link::Function>(&BookInGameWindow::OnTreeProductHook));
    tree->Show();
    tree->SetTexture(texture);
    tree->Refresh();
    ArrangeClient();
    treeLink.Call(tree.get());
}

void BookInGameWindow::ShowOpenButton() {
    openButton = std::make_unique<PushButton>(this, 0);
    openButton->SetText(GetMessageText(kMsgOpenBook));
    openButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&BookInGameWindow::OnOpenButton)));
    openButton->Show();
    ArrangeClient();
}

// Put off because a successful choice leads to ShowTreePane, which deletes the button whose click
// is still running.
long BookInGameWindow::OnOpenButton(void*) {
    later.Schedule(Link(this, static_cast<Link::Function>(&BookInGameWindow::OnOpenLater)), 0,
                   kLaterMs);
    return 0;
}

long BookInGameWindow::OnOpenLater(void*) {
    OpenBookDialog();
    return 0;
}

// Picks a book through the dialog and makes it the pane's book. On a false answer the former book
// and the remembered folder stay as they were, but the book tab has already been brought forward.
bool BookInGameWindow::OpenBookDialog() {
    engineLink->SelectBookTab();
    ChessParams* chess = GetChessSettings();
    GameDocument::MiniGameKernel* kernel = engineLink->GetKernel();
    if (!GetBookManager() || !chess)
        return false;
    SString path;
    SString lastFolder = chess->LastBookOpen.GetFull();
    // The opened book already counts this pane as a user, so it is kept without AcquireBook, or
    // released if it is of the wrong kind. Without a kernel, variant 0 is asked for.
    ChessEngine64::OpeningsBook* opened = OpenBookWithDialog(
        *GetBookManager(), GetHWND(), path, lastFolder, kernel ? kernel->GetVariant() : 0, true);
    auto* chosen = dynamic_cast<RtgBook*>(opened);
    if (!chosen) {
        if (opened)
            GetBookManager()->ReleaseBook(opened);
        return false;
    }
    chess->LastBookOpen = DirEntry(lastFolder);
    Release(book);
    book = chosen;
    if (!tree)
        ShowTreePane();
    RememberBook();
    // Tested again because ShowTreePane can end without a tree.
    if (tree)
        tree->SetBook(book);
    engineLink->PlayKernelNotice(book);
    return true;
}

// Reads the path from `book`, so callers set a book that is not null first.
void BookInGameWindow::RememberBook() {
    if (ChessParams* chess = GetChessSettings())
        chess->CurrBook = DirEntry(book->GetPath());
    if (BookFileList* list = GetBookFileList())
        list->AddRecent(book->GetPath());
}

void BookInGameWindow::SetBook(RtgBook* newBook) {
    if (!newBook) {
        CloseBook();
        return;
    }
    // The new reference comes first, so a book the pane holds already stays open.
    if (GetBookManager())
        GetBookManager()->AcquireBook(newBook);
    // With the same book passed in and the pane as its only user, the count goes 1, 2, 1;
    // releasing first would let it reach 0.
    Release(book);
    book = newBook;
    if (!tree)
        ShowTreePane();
    if (tree) {
        tree->SetBook(book);
        tree->Refresh();
    }
    RememberBook();
    engineLink->PlayKernelNotice(book);
}

// The tree link's receiver gets null while the tree still exists, so it can let go of it. The
// engine link is told last, when `book` is already null. Deletes the tree, so it must not run
// inside one of the tree's own callbacks.
void BookInGameWindow::CloseBook() {
    treeLink.Call(nullptr);
    tree.reset();
    ShowOpenButton();
    Release(book);
    book = nullptr;
    engineLink->PlayKernelNotice(nullptr);
}

void BookInGameWindow::CloseBookLater() {
    later.Schedule(Link(this, static_cast<Link::Function>(&BookInGameWindow::OnCloseLater)), 0,
                   kLaterMs);
}

long BookInGameWindow::OnCloseLater(void*) {
    CloseBook();
    return 0;
}

// The tree is still running its callback here and would be deleted by a direct CloseBook.
long BookInGameWindow::OnTreeClosesBook(void*) {
    CloseBookLater();
    return 0;
}

long BookInGameWindow::OnTreeClosesPane(void*) {
    NotifyClosed();
    return 0;
}

long BookInGameWindow::OnTreeProductHook(void*) {
    return engineLink->ProductHook();
}

bool BookInGameWindow::FollowVariant() {
    if (!tree)
        return false;
    GameDocument::MiniGameKernel* kernel = engineLink->GetKernel();
    const BookFileList* list = GetBookFileList();
    if (book && kernel && list && book->GetVariant() != kernel->GetVariant()) {
        // With no file listed for the game's variant the old book stays, and only the refresh
        // below runs.
        const SString path = list->FindBookFile(kernel->GetVariant());
        if (path.Len() > 0)
            if (RtgBook* other = OpenRtgBook(path)) {
                // OpenRtgBook brings one reference and SetBook takes another; releasing the first
                // leaves the pane with exactly one. SetBook keeps the tree for a book that is not
                // null, so `tree` is still valid below.
                SetBook(other);
                Release(other);
            }
    }
    return tree->Refresh();
}

long BookInGameWindow::OnShownInTab(void*) {
    FollowVariant();
    return 0;
}

void BookInGameWindow::SetDisplayFlags(std::uint32_t flags) {
    if (tree && tree->GetList())
        tree->GetList()->SetEditingAllowed((flags & kEditingFlag) != 0);
}

bool BookInGameWindow::AddCurrentLine() {
    return tree && tree->IsLearning() && engineLink && tree->LearnGame();
}

bool BookInGameWindow::HasWritableTree() const {
    return tree && tree->IsTreeWritable() && engineLink;
}

// True means that the mark was passed to the list, not that a move was selected or changed.
bool BookInGameWindow::ToggleMark(std::uint8_t bit) {
    if (!HasWritableTree() || !tree->GetList() || !tree->GetList()->IsEditingAllowed())
        return false;
    tree->GetList()->MarkSelected(bit);
    return true;
}

bool BookInGameWindow::ToggleTournamentMark() {
    return ToggleMark(QuarnItem::kGreenMark);
}

bool BookInGameWindow::ToggleNoTournamentMark() {
    return ToggleMark(QuarnItem::kRedMark);
}

void BookInGameWindow::NotifyClosed() {
    engineLink->OnBookPaneClosed();
}

bool BookInGameWindow::FindPosition() {
    return engineLink->FindPositionInDatabase();
}

void BookInGameWindow::SetBackground(const Texture& newTexture) {
    // Kept so that a tree created later gets the same texture in ShowTreePane.
    texture = newTexture;
    if (tree)
        tree->SetTexture(texture);
    const LayoutParams* layout = GetLayoutSettings();
    // Bitmap textures skip the gradient, which is built from a single colour.
    if (!texture.IsBMP() && layout && layout->gradients) {
        // Centred at 40 % of the width and half the height, lighter in the middle.
        const Color base = texture.GetColor();
        Color centre = base;
        centre.Lighten(8, 1);
        CenterPointGradient gradient(ColorPair(base, 16), centre);
        gradient.SetCenterPercent(40, 50);
        ChangeBackgroundGradient(gradient);
    } else {
        ChangeBackgroundTexture(texture);
    }
    if (openButton)
        openButton->ChangeBackgroundTexture(Texture(texture.GetColor()));
}

void BookInGameWindow::RefreshTree() {
    if (tree)
        tree->Refresh();
}

void BookInGameWindow::EndTreeEditing() {
    if (tree)
        tree->EndEditing();
}

// Nothing is stored without a tree; one made later has to get its game in CreateTreePane.
void BookInGameWindow::SetKernel(GameDocument::MiniGameKernel* kernel) {
    if (tree)
        tree->SetCursor(kernel ? &kernel->GetCursor() : nullptr);
}

std::unique_ptr<TreeNotaWindow> BookInGameWindow::CreateTreePane() {
    return nullptr;
}

// Centres the button in the client area: at origin (0, 20) with 330 x 230, x = 200 / 2 = 100 and y
// = 20 + 200 / 2 = 120. A smaller area gives negative offsets and the button overhangs on both
// sides.
void BookInGameWindow::ArrangeClient() {
    const Size client = GetClientSize();
    const Point origin = GetClientOrigin();
    if (tree)
        tree->SetPosSizePixel(origin, client);
    if (openButton)
        openButton->SetPosSizePixel(Point(origin.X() + (client.Width() - kButtonWidth) / 2,
                                          origin.Y() + (client.Height() - kButtonHeight) / 2),
                                    Size(kButtonWidth, kButtonHeight));
    Invalidate();
}

bool BookInGameWindow::KeyInput(const KeyEvent& event) {
    return tree && tree->KeyInput(event);
}

bool BookInGameWindow::MouseWheel(const MouseEvent& event) {
    return tree && tree->MouseWheel(event);
}

// The answer is false for the close command too, so it does not tell whether the command was
// handled.
bool BookInGameWindow::ProcessMenuCommand(unsigned long command) {
    if (command == kCloseCommand)
        NotifyClosed();
    return false;
}

void BookInGameWindow::OnAppEvent(AppEvent& event) {
    // The kind is tested first because `word` is read as design flags only for that kind. While a
    // tree is shown there is no button, and the event goes on to the base class.
    if (event.kind == kDesignChangeKind &&
        (static_cast<std::uint32_t>(event.word) & kTextsChanged) && openButton) {
        openButton->SetText(GetMessageText(kMsgOpenBook));
        return;
    }
    InGridWindow::OnAppEvent(event);
}
