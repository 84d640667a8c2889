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
#include <memory>
#include <string>
#include <vector>

class AHtmlLink;
class DirEntryList;
class EditorLinkManager;
class RZHtmlTextItem;
class Texture;

class RZHtmlView : public HTMLBrowserWin {
public:
    // What ClassifyUrl answers.
    enum UrlKind {
        UrlOther = 0,
        UrlRelative = 1,
        UrlFile = 2,
        UrlHttp = 3,
        UrlFtp = 4,
        UrlScript = 5,
        UrlMail = 6,
        UrlScriptLink = 7
    };
    // ClassifyExtension's answers for a path without extension and for one not in the table.
    static constexpr int kNoExtension = 0;
    static constexpr int kUnknownExtension = 18;
    static constexpr int kHtmlExtension = 16;
    static constexpr int kHtmExtension = 17;
    // The text every script link begins with, and its length.
    static constexpr const char* kScriptLinkPrefix = "javascript:RZLink(";
    static constexpr unsigned kScriptLinkPrefixLength = 18;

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
    // game link of the page, wrapping around: scriptCall receives its link call and the
    // answer is the number of its game in the database (value receives the link's position
    // number); -1 when there is none, 0 without a document.
    int StepGameLink(const SString& linkText, bool forward, SString& scriptCall, int& value);
    // What a web link to an ".html" page followed in a view bound to a database does: the
    // page becomes a new HTML text item of that database, opened in a text frame of its own.
    // Answers true when the page was taken; unset, links navigate.
    static void
    SetWebPageOpener(std::function<bool(const SString& url, const DirEntry& database)> opener);

    // ---- text rules (no document needed) ----
    static UrlKind ClassifyUrl(const SString& url);
    // The row of the path's extension in the table of known extensions (0 without one, 18
    // when unknown).
    static int ClassifyExtension(const SString& path);
    // True for the media extensions avi, wav, wma and wmv (any case).
    static bool IsMediaFile(const SString& extension);
    static bool IsNotScriptUrl(const SString& url) { return ClassifyUrl(url) != UrlScript; }
    // Replaces the escapes "%" + two upper-case hexadecimal digits of codes 1 to 48 and 128 to
    // 255 by their character, in that order; answers a copy of the result.
    static SString DecodePercent(SString& text);
    // The decoded URL; with a query, the part before "?" and the next value of the query
    // counter.
    static SString MakeQueryName(const SString& url);
    // The next value of the process-wide query counter.
    static int NextQueryNumber();
    // The tag of a script link (no decoding).
    static SString GetScriptLinkTag(const SString& text);
    // The link a script link stands for, or null.
    static std::unique_ptr<AHtmlLink> ParseScriptLink(const SString& text);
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
    // The values of the meta elements' "content" attributes, in document order.
    std::vector<std::string> GetMetaContents();
    // The decoded "href" of each link of the page, in document order.
    std::vector<std::string> GetLinkAddresses();

    DirEntry baseFolder;
    DirEntry filesFolder;
    DirEntry databasePath;
    bool editMode = false;
    bool collectingFrames = false;
    EditorLinkManager* linkManager = nullptr;
};
