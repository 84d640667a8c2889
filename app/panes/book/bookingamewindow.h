#pragma once
// BookInGameWindow: the pane of a game window that shows an opening book for the game's
// current position. While a book is open it holds the opening-tree pane; while none is open
// it shows one button that picks or creates a book file. It holds one reference to its book in
// the book manager and reaches its window only through the window's engine link, which hears
// of every change of book.
#include "app/core/window/deferredcall.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/link.h"

#include <memory>

class EngineWinLink;
class PushButton;
class RtgBook;
class TreeNotaWindow;
namespace GameDocument {
class MiniGameKernel;
}

class BookInGameWindow : public InGridWindow {
public:
    // Size of the open button.
    static constexpr int kButtonWidth = 130;
    static constexpr int kButtonHeight = 30;
    // The close command of the pane menu.
    static constexpr unsigned long kCloseCommand = 1;
    // The button's caption.
    static constexpr std::int32_t kMsgOpenBook = 152;
    // The bit of a design change that asks for the texts again.
    static constexpr std::uint32_t kTextsChanged = 0x80000000u;
    // Display flag bit of the tree's editing switch.
    static constexpr std::uint32_t kEditingFlag = 0x40;
    // Delay of the button's and the close command's work, after the triggering event returned.
    static constexpr std::uint32_t kLaterMs = 10;

    // A pane on the link's window; the book of the path is opened when the file exists and the
    // link hears of it. The creator calls ShowInitialState.
    BookInGameWindow(EngineWinLink* engineLink, const Link& treeLink, const SString& bookPath,
                     int paneStyle);
    // Deletes tree and button; with no book open "CurrBook" is emptied; releases the book.
    ~BookInGameWindow() override;

    // The tree pane when a book is open, otherwise the open button.
    void ShowInitialState();
    // The open book; null when none is open.
    RtgBook* GetBook() const { return book; }
    // The tree pane; null while no book is open.
    TreeNotaWindow* GetTree() const { return tree.get(); }
    // The open button; null while a book is open.
    PushButton* GetOpenButton() const { return openButton.get(); }

    // Takes the book (the caller keeps its own reference; null closes the book): the old book
    // is released, the new one referenced and shown, "CurrBook" names it; the link hears of it.
    void SetBook(RtgBook* newBook);
    // Back to the open button; the book released; the link hears of no book.
    void CloseBook();
    // CloseBook 10 ms later.
    void CloseBookLater();
    // The book chooser for the kernel's variant (a missing book may be created); false when
    // nothing was chosen.
    bool OpenBookDialog();
    // Without a tree nothing; with a book of another variant than the game's, the recent book
    // of the game's variant is taken. Then the tree refreshes; its answer.
    bool FollowVariant();
    // The tab strip's link when the pane's tab comes to the front: the pane kept the lists of
    // the position it last showed while the game moved behind another tab, so it follows the
    // game again (FollowVariant). Answers 0.
    long OnShownInTab(void*);
    // With a tree: its editing switch := flag bit 0x40.
    void SetDisplayFlags(std::uint32_t flags);
    // With a learning tree and an engine link: the tree adds the game's line to the book and
    // answers; false otherwise.
    bool AddCurrentLine();
    // A tree whose book is open for writing, and an engine link.
    bool HasWritableTree() const;
    // With a writable tree, a link and the editing switch on: toggles the tournament mark
    // (0x80) or the no-tournament mark (0x40) of the selected move; false otherwise.
    bool ToggleTournamentMark();
    bool ToggleNoTournamentMark();
    // The link's OnBookPaneClosed.
    void NotifyClosed();
    // The link's FindPositionInDatabase.
    bool FindPosition();

    // The pane and its tree take the texture.
    virtual void SetBackground(const Texture& texture);
    // The tree re-reads the book for the current position.
    virtual void RefreshTree();
    // From now on the tree's book counts as not writable.
    virtual void EndTreeEditing();
    // The tree follows the kernel's game.
    virtual void SetKernel(GameDocument::MiniGameKernel* kernel);

    // The tree fills the client area; the button stands centred, 130 x 30.
    void ArrangeClient() override;
    // Keys and the wheel go to the tree; false without one.
    bool KeyInput(const KeyEvent& event) override;
    bool MouseWheel(const MouseEvent& event) override;
    // Command 1 (close) reports the pane closed; false.
    bool ProcessMenuCommand(unsigned long command) override;
    // A design change asking for texts sets the button's caption again.
    void OnAppEvent(AppEvent& event) override;

protected:
    EngineWinLink* GetEngineLink() const { return engineLink; }
    // The tree pane of the family on this pane for the kernel's game and the book; null for a
    // pane without a tree family (it keeps its open button).
    virtual std::unique_ptr<TreeNotaWindow> CreateTreePane();

private:
    void ShowTreePane();
    void ShowOpenButton();
    long OnOpenButton(void*);
    long OnOpenLater(void*);
    long OnCloseLater(void*);
    long OnTreeClosesBook(void*);
    long OnTreeClosesPane(void*);
    long OnTreeProductHook(void*);
    void RememberBook();
    bool ToggleMark(std::uint8_t bit);

    RtgBook* book = nullptr;
    std::unique_ptr<TreeNotaWindow> tree;
    EngineWinLink* engineLink;
    std::unique_ptr<PushButton> openButton;
    Texture texture;
    Link treeLink;
    DeferredCall later;
};
