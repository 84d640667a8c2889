#pragma once
// RZHtmlView: the program's HTML view, a browser window (HTMLBrowserWin) with the program's
// own behaviour. It is bound to three paths: the database of the item shown (links that open
// games, texts, tables or keys follow into it through the link manager the view is given),
// the folder under which collected files are stored and the name of the files folder in it.
// It catches the program's script links ("javascript:RZLink(") before the browser runs them
// and follows them as links of the text editor; it shows an HTML text item's page and takes
// it back with its files when the item is stored; and it offers the small document services
// the HTML text view uses (edit mode, character set, page text, link colours, scrolling).
//
// The document is reached through scripts run in the page. Every service answers its
// neutral result (nothing, false, 0 or an empty text) while there is no document.
#include "app/html/view/htmlbrowserwin.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DirEntryList;
class EditorLinkManager;
class RZHtmlTextItem;
class Texture;

class RZHtmlView : public HTMLBrowserWin {
public:
    // The browser window on the parent; no paths, read mode.
    explicit RZHtmlView(Window* parent);
    ~RZHtmlView() override;

    // ---- paths ----
    void SetBaseFolder(const DirEntry& folder) { baseFolder = folder; }
    DirEntry GetBaseFolder() const { return baseFolder; }
    void SetFilesFolder(const DirEntry& folder) { filesFolder = folder; }
    DirEntry GetFilesFolder() const { return filesFolder; }
    void SetDatabasePath(const DirEntry& path) { databasePath = path; }
    DirEntry GetDatabasePath() const { return databasePath; }
    // The link manager through which script links follow into the database (bound to it by
    // the text view that owns this view); null: only links that need no database act.
    void SetLinkManager(EditorLinkManager* manager) { linkManager = manager; }

    // ---- document services ----
    // True when a document is loaded.
    bool GetDocument();
    // True when the document has an <html> element.
    bool GetHtmlElement();
    // Edit mode on for exactly the text "On", off for any other; the page takes the focus.
    void SetDesignMode(const SString& text);
    bool IsEditMode() const { return editMode; }
    void ScrollToTop();
    // True when the page was edited since it was loaded or stored.
    virtual bool IsModified();
    // Marks the page unchanged (after it was stored).
    void ClearModified();
    // The code page the page's meta elements name (see CharsetCodePage); 0 for the default.
    int GetCharsetCodePage();
    // The inner HTML of the <html> element as 8-bit text in the page's code page; empty
    // without a document.
    SString GetDocumentHtml();
    // Removes the blue, purple and black font wrappers of the links' texts; false without a
    // document.
    bool RemoveLinkColours();
    // The page's background: the texture's colour, lightened.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Editing hooks the HTML text view forwards; this view has no behaviour for them.
    virtual bool QueryOption() { return false; }
    virtual bool QueryDocument() { return false; }
    virtual void NotifyDocument() {}
    virtual void Notify(long /*value*/) {}
    virtual void ApplyToDocument(long /*first*/, long /*second*/) {}

    // ---- items ----
    // Binds the paths to the item and shows its page of the language (its web address
    // instead when the address belongs to that language); waits until the page is loaded.
    virtual void ShowItem(RZHtmlTextItem& item, int language);
    // Collects the files of the page shown into the item's folders and list and answers the
    // page's HTML for the item's text.
    SString StoreIntoItem(RZHtmlTextItem& item);
    // Prepares the item's folders for storing; answers the page's URL with a query turned
    // into a counter.
    SString PreparePageFolders(RZHtmlTextItem& item);
    // Collects every resource of the page shown (pictures, linked files, scripts, media,
    // frames, style sheets) into the base folder + files folder, points the page's references
    // at the copies and lists them; pagePath is the page's address, pageText is handed down to
    // frame pages. Only web resources and files inside the page's own folder are collected.
    // False without a document or when a step failed.
    bool CollectFilesOfPage(const SString& pagePath, const SString& pageText, DirEntryList& list);
    // Points the pictures of the page shown that lie under the folder of oldPageText at the
    // folder of pagePath, then makes its links work from pagePath; false without a document.
    bool RebaseCurrentDocument(const SString& pagePath, const SString& oldPageText);
    // The page shown was read from the HTML file at `file`: the files it refers to inside
    // that file's folder (and its web resources) are collected as CollectFilesOfPage does,
    // `file2` handed to frame pages; false without a document.
    bool ImportPage(const SString& file, const SString& file2, DirEntryList& list);
    // Lists the chess files the web site shown offers (ChessFileSearch) in the program's
    // message list: `depth` levels of the site's pages, pages whose address begins with
    // `domain` counting as the site's.
    void SearchFilesFromView(int depth, const SString& domain);
    // Waits until the page shown is complete (or a generous ceiling passed).
    void WaitUntilComplete();

    // ---- navigation ----
    // A page loaded while the view is in edit mode is editable as well.
    void OnDocumentComplete(const SString& url) override;
    void OnBeforeNavigate(const SString& url, long flags, const SString& targetFrame,
                          const std::vector<std::uint8_t>& postData, const SString& headers,
                          bool& cancel) override;
    // Follows a script link as the link it stands for; true when a link was followed.
    bool ActivateScriptLink(const SString& text);
    // From the game link whose decoded address is `linkText`, the next (forward) or previous
    // game link of the page, wrapping around: scriptCallOut receives its link call and the
    // answer is the number of its game in the database (valueOut receives the link's position
    // number); -1 when there is none, 0 without a document.
    int StepGameLink(const SString& linkText, bool forward, SString& scriptCallOut, int& valueOut);
    // What a web link to an ".html" page followed in a view bound to a database does: the
    // page becomes a new HTML text item of that database, opened in a text frame of its own.
    // The view's navigation is cancelled and the opener called from the message loop; unset,
    // links navigate.
    static void
    SetWebPageOpener(std::function<bool(const SString& url, const DirEntry& database)> opener);

    // Shows the web page in this view, not offered as a text (what a page no text took does).
    void NavigateWithoutOpener(const SString& url);

    // ---- text rules (no document needed) ----
    // The address rules (kinds, extensions, escapes, query names) are the window-free ones of
    // app/html/urlclassifier.h, shared with the resource collection.
    // The code page that the meta contents (in document order) name: ISO 8859-2 to 8859-9;
    // 0 when none does.
    static int CharsetCodePage(const std::vector<std::string>& metaContents);
    // Removes the colour wrapper from a link's inner HTML (tags and attribute names compared
    // without case, the colour quoted or not); false when no rule applied.
    static bool RemoveLinkColour(std::string& innerHtml);
    // The index of the link a step from link `current` of `count` links reaches after
    // `steps` moves, wrapping around.
    static int StepIndex(int current, int count, bool forward, int steps);

private:
    // The script that turns the page's design mode on or off.
    static std::string DesignModeScript(bool on);
    // Forgets the followed pages of this view still waiting to be opened.
    void DropPendingPages();
    // Runs the change on the page's HTML and puts the changed page back into the document;
    // false without a document or when the change answered false.
    bool ChangeDocumentHtml(const std::function<bool(std::string& html)>& change);
    // The values of the meta elements' "content" attributes, in document order.
    std::vector<std::string> GetMetaContents();
    // The decoded "href" of each link of the page, in document order.
    std::vector<std::string> GetLinkAddresses();

    DirEntry baseFolder;
    DirEntry filesFolder;
    DirEntry databasePath;
    bool editMode = false;
    EditorLinkManager* linkManager = nullptr;
    // A followed web page that navigates without being offered as a text.
    SString passingPage;
};
