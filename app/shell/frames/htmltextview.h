#pragma once
// HtmlTextView: the text editor's view of one language of an HTML text item: the program's
// HTML view (RZHtmlView) showing the item's page, editable in design mode, with a link
// manager of its own bound to the item's database, so that the page's game, text and key
// links follow into it.
#include "app/analysis/mintextview.h"
#include "framework/base/sstring.h"

#include <memory>

class DatabaseRef;
class DirEntryList;
class RZHtmlView;
class RzgLinkDatabase;

class HtmlTextView : public MinTextView {
public:
    // The link manager, then the HTML view as a child of the parent.
    explicit HtmlTextView(Window* parent);
    ~HtmlTextView() override;

    EditorLinkManager* GetLinkManager() override { return nullptr; }
    // Binds the links to the item's database and shows the item's page of the language.
    void Load(RZBaseTextItem* item, short language) override;
    Window* GetWindow() override;
    // Switches the page's design mode on or off.
    void SetEditMode(bool on) override;
    // Takes the page (with its local pictures) back into the item's language, writes the
    // item's page file anew and shows it; always true.
    bool Store(RZBaseTextItem* item, short language) override;
    bool IsHtml() const override { return true; }
    bool IsModified() const override;
    // True when the view shows a page.
    bool HasContent() const override;
    // The page scrolls itself.
    void MouseWheel(int /*delta*/) override {}
    Window* GetInnerWindow() override { return GetWindow(); }
    void ScrollToStart() override;
    // The browser's own history, used only while the user browses away from the item's page:
    // on the item's page Back and Home belong to the editor's history of items.
    bool GoBack() override;
    bool GoForward() override;
    bool GoHome() override;
    // The HTML view shows the file.
    void ShowFile(const DirEntry& file) override;
    // The page's links lose their blue, purple and black font wrappers.
    void RecolourLinks() override;
    // The HTML view's search of the web site shown for chess files.
    void FindInFiles(int depth, const SString& domain) override;
    // Brings the files the page shown refers to from the folder of the HTML file it was read
    // from (`file`) into the item's files folder and lists them; `file2` is handed to frame
    // pages. False without a page.
    bool ImportPage(const SString& file, const SString& file2, DirEntryList& files);

    // The folder the page's collected files are stored under.
    virtual DirEntry GetPageFolder() const;
    // A new file name "f" + the system's tick count.
    virtual DirEntry NewTempFileName() const;
    // GetPageFolder() + NewTempFileName().
    virtual DirEntry NewTempFile() const;

    // The HTML view.
    RZHtmlView& GetHtmlView() { return *view; }

private:
    // True when the view shows a page other than the item's.
    bool BrowsedAway() const;

    std::unique_ptr<EditorLinkManager> links;
    std::unique_ptr<DatabaseRef> database;
    std::unique_ptr<RzgLinkDatabase> linkDatabase;
    std::unique_ptr<RZHtmlView> view;
    // The address of the item's page as the view showed it.
    SString itemPage;
};
