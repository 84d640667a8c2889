#pragma once
// The text editor's frame: it keeps the text item it shows, where the item came from and the
// language chosen, and shows that language's rich text in an editor window over its client
// area. The links of the text belong to a link manager of the item's database.
#include "app/shell/framefirstchildwin.h"
#include "app/shell/frames/rzitemframewnd.h"

#include <memory>

class DatabaseRef;
class EditorLinkManager;
class EditWindow;
class RZBaseTextItem;
class RzgLinkDatabase;

class CEditorFrameWnd : public RZItemFrameWnd {
public:
    CEditorFrameWnd();
    ~CEditorFrameWnd() override;
    // Takes the item over (the previous one is deleted) and shows its language's text.
    void ShowItem(RZBaseTextItem* item);
    // The item shown; null before one was given.
    RZBaseTextItem* GetItem() const { return item_.get(); }
    // The database path and the item number the text came from (empty and 0 for none).
    void SetSource(const SString& databasePath, int itemNumber);
    const SString& GetDatabasePath() const { return databasePath_; }
    DirEntry GetItemDatabasePath() const override { return DirEntry(databasePath_); }
    int GetItemNumber() const override { return itemNumber_; }
    // Shows the text of the language (0 to 7).
    void SelectLanguage(int language);
    int GetLanguage() const { return language_; }
    // The window that shows and edits the text; null before the frame's window exists.
    EditWindow* GetEditWindow() const { return editWindow_; }

    // Writes the text shown as an HTML page into the file, titled with the item's title; its
    // pictures and note pages go beside it. False when nothing was written.
    bool SaveAsHtml(const SString& path);
    // Asks the user for an HTML file, then writes the text into it.
    bool AskAndSaveAsHtml();

    // The client window with the editor window over it.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;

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
    // Ctrl+F in the editor window.
    long OnFindRequest(void* window);
    // Loads the chosen language of the item into the editor window.
    void ShowLanguage();

    std::unique_ptr<RZBaseTextItem> item_;
    SString databasePath_;
    int itemNumber_ = 0;
    int language_ = 0;
    std::unique_ptr<DatabaseRef> database_;
    std::unique_ptr<RzgLinkDatabase> linkDatabase_;
    std::unique_ptr<EditorLinkManager> links_;
    EditWindow* editWindow_ = nullptr;
    SString findText_;
    bool matchCase_ = false;
};

// The product's text editor frame.
class CQuarnEditorFrameWnd : public CEditorFrameWnd {};

// The client-area window of the editor frame: it owns the editor window that covers it.
class EditorFirstChildWin : public FrameFirstChildWin {
public:
    EditorFirstChildWin(Window* parent, RZFrameWnd* frame, EditorLinkManager& links);
    ~EditorFirstChildWin() override;
    EditWindow* GetEditWindow() const { return edit.get(); }
    // The editor window takes the focus when the frame becomes active.
    void OnFrameActivated() override;

private:
    std::unique_ptr<EditWindow> edit;
};
