#pragma once
// The text editor's frame: its client shows the text item with a tab per language and the
// history of the items shown (EditorFirstChildWin); the frame keeps where the item came from
// and answers the find, Save as HTML and link commands on the language shown.
#include "app/shell/frames/rzitemframewnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class EditWindow;
class EditorFirstChildWin;
class RZBaseTextItem;

class CEditorFrameWnd : public RZItemFrameWnd {
public:
    CEditorFrameWnd();
    ~CEditorFrameWnd() override;
    // Takes the item over (the editor's history keeps it) and shows it for editing; the
    // previous item stays reachable with Back.
    void ShowItem(RZBaseTextItem* item);
    // The item shown; null before one was given.
    RZBaseTextItem* GetItem() const;
    // True when the frame shows the database's item of that number.
    bool ShowsItem(int number, const SString& databasePath) const;
    // The client with the language tabs; null before the frame's window exists.
    EditorFirstChildWin* GetClient() const { return client_; }
    // Follows a renumbering of the item's database: the list holds the old number - 1 of each
    // new number - 1; an item no longer in it gets the number -1.
    void Renumber(const std::vector<std::int32_t>& oldNumbers);
    // The database path and the item number the text came from (empty and 0 for none).
    void SetSource(const SString& databasePath, int itemNumber);
    const SString& GetDatabasePath() const { return databasePath_; }
    DirEntry GetItemDatabasePath() const override { return DirEntry(databasePath_); }
    int GetItemNumber() const override { return itemNumber_; }
    // Shows the text of the language (0 to 7).
    void SelectLanguage(int language);
    int GetLanguage() const { return language_; }
    // The window that shows and edits the language shown; null without one.
    EditWindow* GetEditWindow() const;

    // Stores every language shown into the item and the item in place of its text in the
    // database; false (with a message) when the database cannot take it.
    bool StoreItem();

    // Writes the text shown as an HTML page into the file, titled with the item's title; its
    // pictures and note pages go beside it. False when nothing was written.
    bool SaveAsHtml(const SString& path);
    // Asks the user for an HTML file, then writes the text into it.
    bool AskAndSaveAsHtml();

    // The client with the language tabs; an item given before it existed is shown in it.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;

    // Whether the text shown takes links: it shows in an editable window.
    bool CanInsertLink() const;
    // Ask for a game number of the text's database, a text of it (its titles offered) or a web
    // address, and make a link to it at the cursor; false when cancelled, or with a message
    // when the text has no database, the database no such item or the address is none.
    bool AskAndLinkGame();
    bool AskAndLinkText();
    bool AskAndLinkWebAddress();

    // Asks what to find (the last text and case choice proposed), then finds it; false when
    // cancelled or not found.
    bool AskAndFind();
    // Finds the last text asked after the shown match, wrapping to the start; false (with a
    // message) when the text holds it nowhere.
    bool FindNext();
    const SString& GetFindText() const { return findText_; }

protected:
    // The editor's menu and its find and Save as HTML commands beside the item commands.
    static constexpr unsigned kEditorMenu = 5120;
    unsigned GetMenuResourceId() const override { return kEditorMenu; }
    std::unique_ptr<CommandManager> CreateCommandManager() override;

private:
    // Ctrl+F in an editor window.
    long OnFindRequest(void* window);
    // A view was made: its editor window's Ctrl+F asks what to find.
    long OnViewCreated(void* window);

    // The item given before the client existed.
    std::unique_ptr<RZBaseTextItem> pendingItem_;
    SString databasePath_;
    int itemNumber_ = 0;
    int language_ = 0;
    EditorFirstChildWin* client_ = nullptr;
    SString findText_;
    bool matchCase_ = false;
};

// The product's text editor frame.
class CQuarnEditorFrameWnd : public CEditorFrameWnd {};
