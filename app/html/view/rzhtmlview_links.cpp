// The HTML view's script links and navigation: the program's link calls followed as links of
// the text editor, web pages taken as items, and the steps through a page's game links.
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/textlinkdatabase.h"
#include "app/html/urlclassifier.h"
#include "app/html/view/pagescript.h"
#include "app/html/view/rzhtmlview.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <deque>
#include <string>

namespace {

// Set while a followed web page is being opened as an item.
bool storingWebPage = false;

std::function<bool(const SString&, const DirEntry&)>& WebPageOpener() {
    static std::function<bool(const SString&, const DirEntry&)> opener;
    return opener;
}

// A followed web page waiting to be opened as an item, and its view's database.
struct PendingPage {
    RZHtmlView* view;
    SString url;
    DirEntry database;
};

std::deque<PendingPage>& PendingPages() {
    static std::deque<PendingPage> pages;
    return pages;
}

// Opens the waiting pages. It runs from the message loop, outside the browser's navigation
// request: opening a page waits for the new view's page, which the browser does not load
// while a request of its own is still being answered.
void OpenPendingPages(plat::HWND, plat::UINT, plat::UINT_PTR timer, plat::DWORD) {
    plat::KillTimer(nullptr, timer);
    while (!PendingPages().empty()) {
        const PendingPage page = PendingPages().front();
        PendingPages().pop_front();
        storingWebPage = true;
        const bool opened = WebPageOpener() && WebPageOpener()(page.url, page.database);
        storingWebPage = false;
        // A page no text takes is shown in the view after all.
        if (!opened)
            page.view->NavigateWithoutOpener(page.url);
    }
}

bool BeginsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool RZHtmlView::ActivateScriptLink(const SString& text) {
    std::unique_ptr<AHtmlLink> link = ParseScriptLink(text.GetStr());
    if (!link)
        return false;
    EditorLinkManager noDatabase;
    EditorLinkManager& owner = linkManager != nullptr ? *linkManager : noDatabase;
    const bool stream = link->GetKindCode() == AHtmlLink::KindStream;
    if (owner.GetDatabase() == nullptr && link->RequiresDatabase() && !stream)
        return false;
    link->SetOwnerWindow(this);
    if (stream)
        static_cast<HtmlStreamLink&>(*link).OpenStream(baseFolder.GetFull());
    else
        link->OpenInDatabase(owner);
    link->AfterOpen(this);
    return true;
}

void RZHtmlView::SetWebPageOpener(
    std::function<bool(const SString& url, const DirEntry& database)> opener) {
    WebPageOpener() = std::move(opener);
}

void RZHtmlView::NavigateWithoutOpener(const SString& url) {
    passingPage = url;
    Navigate(url);
}

void RZHtmlView::DropPendingPages() {
    auto& pages = PendingPages();
    pages.erase(std::remove_if(pages.begin(), pages.end(),
                               [this](const PendingPage& page) { return page.view == this; }),
                pages.end());
}

void RZHtmlView::OnBeforeNavigate(const SString& url, long, const SString&,
                                  const std::vector<std::uint8_t>&, const SString&, bool& cancel) {
    cancel = false;
    const std::string text = url.GetStr();
    if (text.size() > kScriptLinkPrefixLength && BeginsWith(text, AHtmlLink::kCallPrefix)) {
        cancel = ActivateScriptLink(url);
        return;
    }
    if (passingPage.Len() > 0 && url == passingPage) {
        passingPage = SString();
        return;
    }
    if (ClassifyUrl(text) != UrlHttp || ClassifyExtension(text) != FileHtml || storingWebPage ||
        !WebPageOpener() || !databasePath.IsValid() || databasePath.GetFull().Len() == 0)
        return;
    // The page opens as an item once the browser has its answer.
    if (PendingPages().empty() && plat::SetTimer(nullptr, 0, 0, &OpenPendingPages) == 0)
        return;
    PendingPages().push_back({this, url, databasePath});
    cancel = true;
}

int RZHtmlView::StepIndex(int current, int count, bool forward, int steps) {
    const int moved = forward ? current + steps : current - steps;
    return ((moved % count) + count) % count;
}

std::vector<std::string> RZHtmlView::GetLinkAddresses() {
    std::vector<std::string> addresses;
    bool ok = false;
    const auto items = PageScript::ReadList(
        RunScript(PageScript::ListOf("Array.prototype.map.call(document.links, "
                                     "function (a) { return a.href; })"),
                  &ok));
    for (const auto& item : items) {
        std::string address = item ? *item : std::string();
        addresses.push_back(DecodePercent(address));
    }
    return addresses;
}

int RZHtmlView::StepGameLink(const SString& linkText, bool forward, SString& scriptCallOut,
                             int& valueOut) {
    if (!GetDocument())
        return 0;
    const std::vector<std::string> links = GetLinkAddresses();
    const int count = static_cast<int>(links.size());
    int current = -1;
    for (int index = 0; index < count && current < 0; ++index)
        if (links[static_cast<std::size_t>(index)] == linkText.GetStr())
            current = index;
    if (current < 0)
        return -1;
    for (int step = 1; step < count; ++step) {
        const std::string& candidate =
            links[static_cast<std::size_t>(StepIndex(current, count, forward, step))];
        if (GetScriptLinkTag(candidate) != "tag_game")
            continue;
        std::unique_ptr<AHtmlLink> link = ParseScriptLink(candidate);
        auto* game = dynamic_cast<HtmlGameLink*>(link.get());
        if (game == nullptr)
            continue;
        scriptCallOut = game->GetScriptCall();
        TextLinkDatabase* database = linkManager != nullptr ? linkManager->GetDatabase() : nullptr;
        if (database == nullptr || game->GetHeader() == nullptr)
            return -1;
        GameHeader header = *game->GetHeader();
        valueOut = game->GetNumber();
        return database->FindByHeader(header, false);
    }
    return -1;
}
