#pragma once
// The text editor frame's client: the text item shown, with a tab for each of its languages,
// each tab holding a view of that language (MinTextView). It switches between reading
// (tabs for the languages with text) and editing (tabs for all seven), stores the edited
// languages back into the item, and keeps the history of the items shown with Back, Forward
// and Home on a small bar below the tabs.
#include "app/editor/window/chistory.h"
#include "app/shell/framefirstchildwin.h"
#include "framework/base/link.h"

#include <array>
#include <memory>
#include <vector>

class MinTextView;
class PushButton;
class RZBaseTextItem;
class TabWindow;

class EditorFirstChildWin : public FrameFirstChildWin, public CHistory {
public:
    // Languages of an item, and those that get tabs (language 7 has no name and no tab).
    static constexpr int kLanguages = 8;
    static constexpr int kTabLanguages = 7;
    // The history bar's height, and the least window height that still shows it.
    static constexpr int kHistoryBarHeight = 26;
    static constexpr int kLeastHeightWithHistoryBar = 61;
    // The history commands.
    static constexpr unsigned long kBackCommand = 40506;
    static constexpr unsigned long kForwardCommand = 40507;
    static constexpr unsigned long kHomeCommand = 40508;

    // Read mode, no item; the tab window fills the window above the history bar.
    EditorFirstChildWin(Window* parent, RZFrameWnd* frame);
    ~EditorFirstChildWin() override;

    // Records the item in the history (which owns it) and shows it on the present tabs.
    void ShowItem(RZBaseTextItem* item);
    // Records the item in the history and shows it, in edit mode when the window is in it.
    void EditItem(RZBaseTextItem* item);
    // Stores every language, rebuilds the tabs for the mode and makes the views editable or
    // read-only.
    void SetEditMode(bool on);
    bool IsEditMode() const { return editMode; }
    // Shows the language's tab (0 to 7, larger numbers modulo 8), making its view when
    // missing.
    void ShowLanguage(int language);
    // Stores the language's text back into the item; false (with a message) when its view
    // cannot give it.
    bool StoreLanguage(int language);
    // Stores languages 0 to 6, stopping at the first failure.
    bool StoreAll();
    // True when a view's text was changed.
    bool AnyModified() const;
    // Asks the user for an HTML file (the "Select file" dialog) and loads it with
    // LoadHtmlFile; true when a file was loaded.
    bool OpenHtmlFile();
    // The whole HTML file becomes the HTML text item's text of the requested language, shown
    // on a fresh view of its tab, and the pictures and files it refers to in its own folder
    // are brought into the item's files folder and list; false when the item is no HTML text
    // or the file cannot be read.
    bool LoadHtmlFile(const DirEntry& file);
    // Holds the frame's closing back while the item is being stored (a store lets messages
    // through while its views give their texts): a close asked for meanwhile is made once the
    // outermost scope has ended.
    class StoringScope {
    public:
        explicit StoringScope(EditorFirstChildWin& window);
        ~StoringScope();
        StoringScope(const StoringScope&) = delete;
        StoringScope& operator=(const StoringScope&) = delete;

    private:
        EditorFirstChildWin& window;
    };
    // False while the item is being stored; the close is made afterwards.
    bool CanClose() override;
    // Back, Forward and Home: the current view first, then the history; true when moved.
    bool RunHistoryCommand(unsigned long command);

    // The item's database file; empty without an item.
    DirEntry GetItemFile() const;
    RZBaseTextItem* GetItem() const { return item; }
    int GetCurrentLanguage() const { return currentLanguage; }
    // The view shown; null without one.
    MinTextView* GetCurrentView() const;
    // The tab window and its languages: the language of each tab in order.
    TabWindow& GetTabWindow() { return *tabWindow; }
    int GetTabLanguage(int tab) const;
    bool IsHistoryBarShown() const;

    // Called with the editor window whenever a rich-text view is made (the frame binds its
    // find key).
    Link viewCreated;

    void Resize() override;
    void OnFrameActivated() override;
    bool ProcessMenuCommand(unsigned long command) override;

private:
    // The tabs for the mode: in read mode the languages with text keep or get a tab, in edit
    // mode all seven; the requested language's tab (or the first) is selected.
    void RebuildTabs();
    // Removes the language's tab and deletes its view, or keeps it hidden among the retired
    // views when it may still be running.
    void RemoveTab(int language, bool retire = false);
    // A view for the item: an HTML view for an HTML text item, a rich-text view for a text
    // item, none for anything else.
    std::unique_ptr<MinTextView> MakeView();
    // Makes the language's view, loads it and places it on its tab.
    void CreateView(int language);
    // Deletes the views of all languages, keeping the tabs.
    void DiscardViews();
    // Takes the item from the history and shows it.
    void TakeItem(RZBaseTextItem* shown);
    // Enables Back and Forward by the history's position.
    void UpdateHistoryBar();
    // A tab was shown: the language of the tab window's selected tab becomes current, its
    // view active.
    long QueryLanguage(void* tabWindow);
    // A history bar button was clicked.
    long OnHistoryButton(void* button);

    std::array<std::unique_ptr<MinTextView>, kLanguages> views;
    // The views of the item shown before, deleted at the next change of item.
    std::vector<std::unique_ptr<MinTextView>> retiredViews;
    // The tab position of each language; -1 without a tab.
    std::array<int, kLanguages> tabNumbers{};
    int currentLanguage = -1;
    int requestedLanguage = 0;
    RZBaseTextItem* item = nullptr;
    bool editMode = false;
    bool showingLanguage = false;
    bool changingTabs = false;
    bool resizing = false;
    // The depth of the stores running, and whether the frame was asked to close meanwhile.
    int storing = 0;
    bool closeWanted = false;
    std::unique_ptr<TabWindow> tabWindow;
    std::unique_ptr<Window> historyBar;
    std::array<std::unique_ptr<PushButton>, 3> historyButtons;
};
