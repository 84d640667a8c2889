#pragma once
// BookInGameWindow: the pane of a game window that shows an opening book for the game's
// current position. While a book is open it holds the opening-tree pane; while none is open
// it shows one button that picks or creates a book file. It reaches its window only through
// the window's engine link.
#include "app/toolkit/panes/ingridwindow.h"
#include "framework/base/link.h"

class EngineWinLink;
class RtgBook;
namespace GameDocument {
class MiniGameKernel;
}

class BookInGameWindow : public InGridWindow {
public:
    // A pane on the link's window; the book of the path is opened when the file exists.
    BookInGameWindow(EngineWinLink* engineLink, const Link& treeLink, const SString& bookPath,
                     int paneStyle);
    ~BookInGameWindow() override;

    // The tree pane when a book is open, otherwise the open button.
    void ShowContent();
    // The open book; null when none is open.
    RtgBook* GetBook() const { return book; }
    // The pane and its tree take the texture.
    virtual void SetBackground(const Texture& texture);
    // The tree re-reads the book for the current position.
    virtual void RefreshTree();
    // The tree follows the kernel's game.
    virtual void SetKernel(GameDocument::MiniGameKernel* kernel);

protected:
    EngineWinLink* GetEngineLink() const { return engineLink; }

private:
    RtgBook* book = nullptr;
    EngineWinLink* engineLink;
    Link treeLink;
    Texture texture;
};
