/*
 * Drives the page in a browser window through short scripts: single answers come back from
 * RunScript, lists through PageScript, and changed HTML is written back as a script literal.
 * ShowItem binds the database path, base folder and files folder to an item and loads its page;
 * StoreIntoItem prepares the folders anew, collects the page's files into them and hands back the
 * HTML. Collecting and rebasing share ChangeDocumentHtml, which reads, changes and rewrites the
 * page. Many of the operations run inside Guarded, so an exception ends in a report and the caller
 * gets the result reached so far.
 */
#include "app/html/view/rzhtmlview.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/html/chessfilesearch.h"
#include "app/html/htmldocument.h"
#include "app/html/resourcecollector.h"
#include "app/html/rzhtmltextitem.h"
#include "app/html/urlclassifier.h"
#include "app/html/view/pagescript.h"
#include "framework/draw/texture.h"
#include "platform/system/codepage.h"
#include "platform/system/filesystem.h"

#include <chrono>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Codes of the guarded operations, reported with a failure.
constexpr std::int32_t kChangeBackgroundCode = 10501;
constexpr std::int32_t kDesignModeCode = 10518;
constexpr std::int32_t kRemoveLinkColoursCode = 10511;
constexpr std::int32_t kStoreIntoItemCode = 10520;
constexpr std::int32_t kGetDocumentHtmlCode = 10521;
constexpr std::int32_t kShowItemCode = 10522;
constexpr std::int32_t kCollectFilesCode = 10507;
constexpr std::int32_t kRebaseImagesCode = 10512;
constexpr std::int32_t kSearchFilesCode = 10523;
// The message number of a memory problem.
constexpr std::int32_t kMemoryProblem = 1000;

// A page that never completes ends the wait after this long.
constexpr auto kPageCeiling = std::chrono::seconds(120);
constexpr auto kWaitPause = std::chrono::milliseconds(10);

// Runs the operation; a failure is reported with its code and the operation gives up.
template <typename Operation> bool Guarded(std::int32_t code, Operation operation) {
    // An operation that returns early still counts as done. Results leave it through captured
    // variables, which keep the value they had when an exception struck.
    try {
        operation();
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to stand before the general
        // one. Here the memory problem is the message reported and the operation's code goes along
        // with it.
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(kMemoryProblem, code);
    } catch (const std::exception& failure) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(code, SString(failure.what()));
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(code, SString());
    }
    return false;
}

// The ISO 8859 code pages a meta content may name.
struct Charset {
    // Written in lower case, because it is compared with text that went through LowerCase.
    const char* token;
    int codePage;
};
constexpr Charset kCharsets[] = {
    {"iso-8859-2", 28592}, {"iso-8859-3", 28593}, {"iso-8859-4", 28594}, {"iso-8859-5", 28595},
    {"iso-8859-6", 28596}, {"iso-8859-7", 28597}, {"iso-8859-8", 28598}, {"iso-8859-9", 28599}};

std::string LowerCase(std::string text) {
    // Only ASCII letters change and the length stays the same, so a position found in the lowered
    // text is also valid in the original. RemoveLinkColour relies on this.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The colours whose font wrappers are taken from links' texts.
constexpr const char* kLinkColours[] = {"#0000ff", "#810081", "#000000"};
// The one colour that is also removed from tags which do not wrap the whole link text.
constexpr const char* kBlue = "#0000ff";

// Matches a font opening tag "<font color=" + colour, the colour quoted or not, at the
// position (case-blind); answers the length matched, 0 when it does not match.
std::size_t MatchFontColour(const std::string& lower, std::size_t at, const char* colour) {
    // With a seven character colour such as #0000ff the match is 19 characters long unquoted and
    // 21 quoted. What follows the colour, a closing bracket or a further attribute, is left for
    // the caller to test.
    const std::string open = "<font color=";
    if (lower.compare(at, open.size(), open) != 0)
        return 0;
    std::size_t position = at + open.size();
    const bool quoted =
        position < lower.size() && (lower[position] == '"' || lower[position] == '\'');
    if (quoted)
        ++position;
    const std::string wanted = colour;
    if (lower.compare(position, wanted.size(), wanted) != 0)
        return 0;
    position += wanted.size();
    if (quoted) {
        // The closing quote must be the same character as the opening one, which stands right
        // after the equals sign.
        if (position >= lower.size() || lower[position] != lower[at + open.size()])
            return 0;
        ++position;
    }
    return position - at;
}

} // namespace

RZHtmlView::RZHtmlView(Window* parent) : HTMLBrowserWin(parent, 0) {}

RZHtmlView::~RZHtmlView() {
    DropPendingPages();
}

bool RZHtmlView::GetDocument() {
    // Without an address no script is run at all.
    if (GetLocationURL().Len() == 0)
        return false;
    bool ok = false;
    const std::string answer = RunScript("!!document && !!document.documentElement", &ok);
    return ok && answer == "true";
}

bool RZHtmlView::GetHtmlElement() {
    bool ok = false;
    return RunScript("document.getElementsByTagName('html').length > 0", &ok) == "true" && ok;
}

// The script that turns the page's design mode on or off. Edits mark the page changed; the
// watch is set once per document.
std::string RZHtmlView::DesignModeScript(bool on) {
    // The watch lives in the page's window object, so a newly loaded page starts without it and
    // gets its own listener. Turning the mode on again in the same page changes designMode but
    // adds no second listener, and turning it off leaves the modified mark as it is.
    const char* designMode = on ? "on" : "off";
    return std::string("if (document && document.documentElement) { document.designMode = '") +
           designMode +
           "'; if (!window.__ardenixWatch) { window.__ardenixWatch = true; "
           "document.addEventListener('input', function () { "
           "window.__ardenixModified = true; }, true); } } 0";
}

void RZHtmlView::SetDesignMode(const SString& text) {
    const bool on = text == SString("On");
    Guarded(kDesignModeCode, [&] {
        // Kept and sent, not asked: on a loaded machine the page may answer no question
        // within the script's ceiling, and a mode dropped then left the text unedited for
        // good. A page that completes later is edited as asked; the script runs before every
        // later one and does nothing without a document.
        editMode = on;
        SendScript(DesignModeScript(on));
        if (IsVisible())
            GrabFocus();
    });
}

void RZHtmlView::OnDocumentComplete(const SString&) {
    if (!editMode)
        return;
    // The page loaded afresh is edited again. The script is sent, not waited for: a wait begun
    // inside the browser's notice may get no answer until its ceiling, and no other page
    // answers meanwhile, so a store reading another page would hang with it. Every later
    // script of the page runs after this one.
    SendScript(DesignModeScript(true));
    if (IsVisible())
        GrabFocus();
}

void RZHtmlView::ScrollToTop() {
    RunScript("window.scrollTo(0, 0); 0");
}

bool RZHtmlView::IsModified() {
    bool ok = false;
    // The mark is undefined until the first edit, and the strict comparison in the script turns
    // that into false. The flag ok is read only after the call has set it.
    return RunScript("window.__ardenixModified === true", &ok) == "true" && ok;
}

void RZHtmlView::ClearModified() {
    RunScript("window.__ardenixModified = false; 0");
}

int RZHtmlView::CharsetCodePage(const std::vector<std::string>& metaContents) {
    constexpr const char* kPrefix = "text/html; charset";
    int codePage = 0;
    for (const std::string& content : metaContents) {
        const std::string value = LowerCase(content);
        // The prefix is 18 characters long, so at least one more must follow it. Contents of
        // another kind, such as a description, are passed over.
        if (value.size() < 19 || value.compare(0, 18, kPrefix) != 0)
            continue;
        const std::size_t equals = value.find('=');
        if (equals == std::string::npos)
            continue;
        const std::size_t end = value.find('=', equals + 1);
        // The token ends at a second equals sign or at the end of the text; with no second sign
        // the oversized count is cut by substr. The content "text/html; charset=ISO-8859-5" gives
        // the token iso-8859-5 and so 28595.
        const std::string token = value.substr(equals + 1, end - equals - 1);
        // The token must match in full, and the search goes on through the remaining contents, so
        // the last one that names a listed code page wins. Other character sets, utf-8 among them,
        // leave the result unchanged.
        for (const Charset& charset : kCharsets)
            if (token == charset.token)
                codePage = charset.codePage;
    }
    return codePage;
}

std::vector<std::string> RZHtmlView::GetMetaContents() {
    std::vector<std::string> contents;
    bool ok = false;
    const auto items = PageScript::ReadList(RunScript(
        PageScript::ListOf("Array.prototype.map.call(document.getElementsByTagName('meta'), "
                           "function (m) { return m.getAttribute('content'); })"),
        &ok));
    // Meta elements without a content attribute are dropped, so positions in this list are not
    // positions among the page's meta elements.
    for (const auto& item : items)
        if (item)
            contents.push_back(*item);
    return contents;
}

int RZHtmlView::GetCharsetCodePage() {
    return CharsetCodePage(GetMetaContents());
}

SString RZHtmlView::GetDocumentHtml() {
    SString result;
    Guarded(kGetDocumentHtmlCode, [&] {
        if (!GetDocument())
            return;
        bool ok = false;
        const std::string html =
            RunScript("document.documentElement ? document.documentElement.innerHTML : ''", &ok);
        if (!ok || html.empty())
            return;
        const int codePage = GetCharsetCodePage();
        // The first call only measures: it answers the number of UTF-16 units the text needs, and
        // the second fills the buffer of that size. The length is passed explicitly, so no
        // terminator is counted.
        const int units =
            plat::MultiByteToWideChar(plat::CP_UTF8, html.data(), static_cast<int>(html.size()),
                                      static_cast<char16_t*>(nullptr), 0);
        std::u16string wide(static_cast<std::size_t>(units), u'\0');
        plat::MultiByteToWideChar(plat::CP_UTF8, html.data(), static_cast<int>(html.size()),
                                  wide.data(), units);
        // The text goes from UTF-8 through UTF-16 into the page's own 8-bit code page; 0 stands
        // for the default one.
        result = SString(wide.c_str(), static_cast<unsigned>(codePage));
        // A code page the system does not know gives the default conversion.
        if (result.Len() == 0)
            result = SString(wide.c_str(), 0);
    });
    return result;
}

bool RZHtmlView::RemoveLinkColour(std::string& inner) {
    // The rules below are tried in order and the first that applies ends the call. Matching is
    // done on this lowered snapshot and cutting on the original, so the case of the text that
    // remains is kept.
    const std::string lower = LowerCase(inner);
    constexpr std::size_t kCloseLength = 7; // "</font>"
    for (const char* colour : kLinkColours) {
        const std::size_t open = MatchFontColour(lower, 0, colour);
        // First rule: the link's text starts with the font tag, which holds nothing but the
        // colour, and ends with a closing font tag. The size test keeps the two tags from
        // overlapping. Around "Text" with a quoted colour, open is 21 and the total 33, so four
        // characters from position 22 remain.
        if (open > 0 && open < lower.size() && lower[open] == '>' &&
            lower.size() >= open + 1 + kCloseLength &&
            lower.compare(lower.size() - kCloseLength, kCloseLength, "</font>") == 0) {
            inner = inner.substr(open + 1, inner.size() - open - 1 - kCloseLength);
            return true;
        }
    }
    const std::size_t blueOpen = MatchFontColour(lower, 0, kBlue);
    if (blueOpen > 0 && blueOpen < lower.size() && lower[blueOpen] == ' ') {
        // Second rule: the leading font tag has more attributes, so only the colour goes. The
        // first 6 characters are "<font " and the blank after the colour is skipped: "<font
        // color=#0000ff size=2>" becomes "<font size=2>".
        inner = inner.substr(0, 6) + inner.substr(blueOpen + 1);
        return true;
    }
    // Third rule: a blue font tag anywhere in the text. Font tags of another colour are stepped
    // over.
    for (std::size_t at = lower.find("<font color="); at != std::string::npos;
         at = lower.find("<font color=", at + 1)) {
        const std::size_t length = MatchFontColour(lower, at, kBlue);
        if (length == 0)
            continue;
        if (at + length < lower.size() && lower[at + length] == ' ') {
            // The colour attribute and its blank go; the tag stays.
            inner.erase(at + 6, length - 6 + 1);
        } else {
            // The whole opening tag goes, and with it the first closing tag after it.
            const std::size_t close = lower.find('>', at + length);
            const std::size_t end = close == std::string::npos ? at + length : close + 1;
            inner.erase(at, end - at);
            // The text is lowered again because the erase has shifted it against the snapshot. In
            // "<b><font color=#0000ff>x</font></b>" the opening tag is cut from 3 to 23, the
            // closing one is then found at 4, and "<b>x</b>" remains.
            const std::size_t closing = LowerCase(inner).find("</font>", at);
            if (closing != std::string::npos)
                inner.erase(closing, kCloseLength);
        }
        // One call takes out one tag at most; later blue tags in the same link stay.
        return true;
    }
    // Last rule: the colour stands behind other attributes, which the matches above do not see.
    // Only the attribute goes, so "<font size=2 color=#0000ff>" keeps its tag and the blank before
    // the bracket.
    for (const std::string attribute : {"color=#0000ff", "color=\"#0000ff\""}) {
        const std::size_t at = lower.find(attribute);
        if (at != std::string::npos) {
            inner.erase(at, attribute.size());
            return true;
        }
    }
    return false;
}

bool RZHtmlView::RemoveLinkColours() {
    bool result = false;
    Guarded(kRemoveLinkColoursCode, [&] {
        bool ok = false;
        const auto anchors = PageScript::ReadList(RunScript(
            PageScript::ListOf("Array.prototype.map.call(document.getElementsByTagName('a'), "
                               "function (a) { return a.innerHTML; })"),
            &ok));
        if (!ok)
            return;
        // True from here on means that the links could be read, not that a colour was removed.
        result = true;
        for (std::size_t index = 0; index < anchors.size(); ++index) {
            if (!anchors[index])
                continue;
            std::string inner = *anchors[index];
            // Only links that a rule has changed are written back. The index is the link's
            // position in the page, as the list holds one entry for each anchor in document order.
            if (RemoveLinkColour(inner))
                RunScript("document.getElementsByTagName('a')[" + std::to_string(index) +
                          "].innerHTML = " + PageScript::Literal(inner) + "; 0");
        }
    });
    return result;
}

void RZHtmlView::ChangeBackgroundTexture(const Texture& texture) {
    Guarded(kChangeBackgroundCode, [&] {
        const Color colour = texture.GetColor().Lighten(12, 0);
        char bgColor[16];
        // The shift by eight bits brings a 16-bit component down to the two digits a page colour
        // has for it: 0xc0c0 prints as c0.
        std::snprintf(bgColor, sizeof bgColor, "#%02x%02x%02x", colour.GetRed() >> 8,
                      colour.GetGreen() >> 8, colour.GetBlue() >> 8);
        // A document without a body is left alone instead of raising a script error.
        RunScript(std::string("document.body && (document.body.bgColor = '") + bgColor + "'); 0");
    });
}

void RZHtmlView::WaitUntilComplete() {
    FeedBackManager* feedback = GetFeedBackManager();
    // The steady clock keeps the ceiling independent of changes to the system time. When it is
    // reached the method simply returns, so callers cannot tell this from a completed page.
    const auto end = std::chrono::steady_clock::now() + kPageCeiling;
    while (std::chrono::steady_clock::now() < end) {
        // The script's wait also takes in the browser's events.
        bool ok = false;
        const std::string readyState = RunScript("document.readyState", &ok);
        // Both conditions are needed: the document that answers may be complete while the browser
        // is still loading.
        if (ok && readyState == "complete" && !IsLoading())
            return;
        std::this_thread::sleep_for(kWaitPause);
        if (feedback != nullptr)
            feedback->PumpMessage();
    }
}

void RZHtmlView::ShowItem(RZHtmlTextItem& item, int language) {
    Guarded(kShowItemCode, [&] {
        databasePath = item.GetDatabaseEntry();
        baseFolder = item.GetOutputFolder();
        filesFolder = DirEntry(item.GetFilesFolder());
        const DirEntry files = baseFolder + filesFolder;
        if (!files.Exists())
            files.MakeDir();
        if (!item.IsTemporary() && !baseFolder.Exists())
            baseFolder.MakeDir();
        SString page;
        SString preferred;
        // An address language of -1 means that no language has claimed the web address yet. The
        // first language shown claims it: shown with 2, the address belongs to 2, and a later call
        // with 1 takes the page file below instead.
        if (item.GetWebAddress().Len() > 0 &&
            (item.GetAddressLanguage() == -1 || item.GetAddressLanguage() == language)) {
            if (item.GetAddressLanguage() == -1)
                item.SetAddressLanguage(language);
            page = item.GetWebAddress();
            // Equal to the page, so the rebasing after loading is skipped for a web address.
            preferred = page;
        } else {
            DirEntry wanted;
            // The answer is the place where the page was really written, while wanted receives the
            // preferred place. The two differ when the fallback was used.
            page = item.WritePageFile(language, wanted).GetFull();
            preferred = wanted.GetFull();
        }
        Navigate(page);
        // The rebasing below reads and rewrites the document, so it must not start before the page
        // has loaded.
        WaitUntilComplete();
        if (page != preferred && page.Len() > 0) {
            // Shown from the fallback place: the page is made to work from the preferred place,
            // its text taken from there and written anew.
            RebaseCurrentDocument(preferred, page);
            item.SetText(GetDocumentHtml(), language);
            DirEntry wanted;
            // This second page load is not waited for, unlike the first.
            Navigate(item.WritePageFile(language, wanted).GetFull());
        }
        // An item opens in read mode. An exception further up skips this line and leaves the mode
        // as it was.
        editMode = false;
    });
}

SString RZHtmlView::PreparePageFolders(RZHtmlTextItem& item) {
    SString url = GetLocationURL();
    // Without a page no path is changed and no folder is made.
    if (url.Len() == 0)
        return url;
    const unsigned query = url.Search("?");
    if (query != StringNotFound) {
        // The text from the question mark on is dropped and a number put in its place:
        // "page.php?id=3" keeps "page.php", followed by the next query number.
        url = SString(url.GetStr(), 0, query);
        url += static_cast<long>(NextQueryNumber());
    }
    baseFolder = item.GetOutputFolder();
    if (!item.IsTemporary()) {
        // With a database bound, the files folder takes its name from the database, so "games"
        // gives "games.html"; otherwise the item names it. A temporary item keeps the files folder
        // already set in the view.
        if (databasePath.IsValid() && databasePath.GetFull().Len() > 0) {
            SString name = databasePath.GetBase();
            name += ".html";
            filesFolder = DirEntry(name);
        } else {
            filesFolder = DirEntry(item.GetFilesFolder());
        }
    }
    const DirEntry files = baseFolder + filesFolder;
    if (!files.Exists())
        files.MakeDir();
    return url;
}

SString RZHtmlView::StoreIntoItem(RZHtmlTextItem& item) {
    Guarded(kStoreIntoItemCode, [&] {
        // This has to come first, because it sets the base and files folders that the collecting
        // reads from the view.
        const SString url = PreparePageFolders(item);
        item.sideFiles.Clear();
        CollectFilesOfPage(url, url, item.sideFiles);
    });
    // Read after the collecting, so that the text returned holds the references to the copies. It
    // is also returned when the collecting has failed.
    return GetDocumentHtml();
}

bool RZHtmlView::ChangeDocumentHtml(const std::function<bool(std::string& html)>& change) {
    if (!GetDocument())
        return false;
    bool ok = false;
    std::string html =
        RunScript("document.documentElement ? document.documentElement.innerHTML : ''", &ok);
    if (!ok)
        return false;
    // The copy decides whether the page is written back, not the answer of the change: altered
    // text is written even when the change answered false, and unaltered text spares the page a
    // rebuild of its whole content.
    const std::string before = html;
    const bool changed = change(html);
    if (html != before)
        RunScript("document.documentElement.innerHTML = " + PageScript::Literal(html) + "; 0");
    return changed;
}

bool RZHtmlView::CollectFilesOfPage(const SString& pagePath, const SString& pageText,
                                    DirEntryList& list) {
    bool result = false;
    Guarded(kCollectFilesCode, [&] {
        // The files folder is a bare name below the base folder.
        const std::string base = plat::ToLinuxPath(baseFolder.GetFull().GetStr());
        // Only the last part of the folder's path is used, so a files folder set with a full path
        // still ends up below the base folder.
        const std::string files =
            std::filesystem::path(filesFolder.GetFull().GetStr()).filename().string();
        ResourceCollector collector(base, files);
        std::error_code ignored;
        std::filesystem::create_directories(collector.GetBaseFolder() + collector.GetFilesFolder(),
                                            ignored);
        collector.SetLocation(pagePath.GetStr());
        // Without a document the change is never called and the result stays false.
        result = ChangeDocumentHtml([&](std::string& html) {
            HtmlDocument document(html);
            document.SetLocation(pagePath.GetStr());
            const bool collected =
                collector.CollectFiles(document, pagePath.GetStr(), pageText.GetStr(), list);
            // The HTML is taken from the parsed document whether or not the collecting succeeded,
            // so references already changed before a failed step are kept in the page.
            html = document.ToHtml();
            return collected;
        });
    });
    return result;
}

bool RZHtmlView::RebaseCurrentDocument(const SString& pagePath, const SString& oldPageText) {
    bool result = false;
    Guarded(kRebaseImagesCode, [&] {
        // Rebasing is given the base folder only; the files folder stays empty.
        ResourceCollector collector(plat::ToLinuxPath(baseFolder.GetFull().GetStr()),
                                    std::string());
        result = ChangeDocumentHtml([&](std::string& html) {
            HtmlDocument document(html);
            const bool rebased =
                collector.RebaseDocument(document, pagePath.GetStr(), oldPageText.GetStr());
            html = document.ToHtml();
            return rebased;
        });
    });
    return result;
}

bool RZHtmlView::ImportPage(const SString& file, const SString& file2, DirEntryList& list) {
    // Only the page's own path is converted to the Linux form; file2 is handed on as it came.
    return CollectFilesOfPage(SString(plat::ToLinuxPath(file.GetStr()).c_str()), file2, list);
}

void RZHtmlView::SearchFilesFromView(int depth, const SString& domain) {
    Guarded(kSearchFilesCode, [&] {
        if (!GetDocument())
            return;
        bool ok = false;
        // outerHTML takes in the html element itself, unlike the innerHTML that the changing
        // methods work on. Nothing is written back here, so the page in the view stays as it is.
        const std::string html = RunScript("document.documentElement.outerHTML", &ok);
        if (!ok)
            return;
        // The search starts from the page as the view shows it.
        ChessFileSearch search;
        search.GetDocument() = HtmlDocument(html);
        // Set after the assignment above, which replaces the whole document object and would
        // replace a location set earlier too.
        search.GetDocument().SetLocation(GetLocationURL().GetStr());
        search.SearchFilesFromView(depth, domain.GetStr());
    });
}
