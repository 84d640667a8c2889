#include "app/shell/frames/htmltextview.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/editor/editorlinkmanager.h"
#include "app/html/rzhtmltextitem.h"
#include "app/html/view/rzhtmlview.h"
#include "app/shell/frames/generalfunctions.h"
#include "platform/system/clock.h"

namespace {

// A web page followed from an HTML text of a native database becomes a new HTML text of that
// database, shown in an editor frame of its own; false when there is none to take it.
bool OpenWebPageAsText(const SString& url, const DirEntry& databasePath) {
    GeneralFunctions* functions = GetGeneralFunctions();
    DatabaseRef database(databasePath.GetFull());
    RzgDatabase* rzg = database.Get() != nullptr ? database.Get()->AsRzgDatabase() : nullptr;
    if (functions == nullptr || rzg == nullptr)
        return false;
    auto item = std::make_unique<RZHtmlTextItem>(databasePath);
    item->SetWebAddress(url);
    item->SetAddressLanguage(-1);
    if (functions->ShowTextItem(item.get(), rzg, true) == nullptr)
        return false;
    item.release(); // the frame took it over
    return true;
}

} // namespace

HtmlTextView::HtmlTextView(Window* parent)
    : links(std::make_unique<EditorLinkManager>()), view(std::make_unique<RZHtmlView>(parent)) {
    view->SetLinkManager(links.get());
    static const bool openerInstalled = [] {
        RZHtmlView::SetWebPageOpener(&OpenWebPageAsText);
        return true;
    }();
    (void)openerInstalled;
}

// The view goes before the link manager it uses (members go in reverse order).
HtmlTextView::~HtmlTextView() = default;

Window* HtmlTextView::GetWindow() {
    return view.get();
}

void HtmlTextView::Load(RZBaseTextItem* item, short language) {
    auto* html = dynamic_cast<RZHtmlTextItem*>(item);
    if (html == nullptr)
        return;
    links->SetDatabase(nullptr);
    linkDatabase.reset();
    database.reset();
    if (item->GetDatabaseEntry().IsValid() && item->GetDatabaseEntry().Exists()) {
        database = std::make_unique<DatabaseRef>(item->GetDatabaseEntry().GetFull());
        if (Database* db = database->Get(); db != nullptr && db->AsRzgDatabase() != nullptr) {
            linkDatabase = std::make_unique<RzgLinkDatabase>(*db->AsRzgDatabase());
            links->SetDatabase(linkDatabase.get());
        }
    }
    view->ShowItem(*html, language);
    itemPage = view->GetLocationURL();
    if (editMode != 0)
        view->SetDesignMode(SString("On"));
}

void HtmlTextView::SetEditMode(bool on) {
    editMode = on ? 1 : 0;
    view->SetDesignMode(SString(on ? "On" : "Off"));
}

bool HtmlTextView::Store(RZBaseTextItem* item, short language) {
    auto* html = dynamic_cast<RZHtmlTextItem*>(item);
    if (html == nullptr || !view->GetDocument())
        return true;
    // A shown page always has text (its head and body at least): an empty answer means the
    // page could not be read, and storing it would wipe the language's page. The item keeps
    // its page and the store fails, so that the user hears of it.
    const SString page = view->StoreIntoItem(*html);
    if (page.Len() == 0)
        return false;
    html->SetText(page, language);
    // The collected files are the files the item's pages use.
    html->GetPageFiles().clear();
    for (std::int32_t index = 0; index < html->sideFiles.GetCount(); ++index)
        html->GetPageFiles().push_back(html->sideFiles.GetAt(index));
    view->ClearModified();
    DirEntry preferred;
    const DirEntry written = html->WritePageFile(language, preferred);
    // The page written anew is shown; the view keeps its edit mode when it has loaded.
    if (written.IsValid())
        view->Navigate(written.GetFull());
    return true;
}

bool HtmlTextView::IsModified() const {
    return view->IsModified();
}

bool HtmlTextView::HasContent() const {
    return view->GetLocationURL().Len() > 0;
}

void HtmlTextView::ScrollToStart() {
    view->ScrollToTop();
}

bool HtmlTextView::BrowsedAway() const {
    return view->GetLocationURL() != itemPage;
}

bool HtmlTextView::GoBack() {
    return BrowsedAway() && view->GoBack();
}

bool HtmlTextView::GoForward() {
    return view->GoForward();
}

bool HtmlTextView::GoHome() {
    if (!BrowsedAway())
        return false;
    view->Navigate(itemPage);
    return true;
}

void HtmlTextView::ShowFile(const DirEntry& file) {
    view->Navigate(file.GetFull());
}

void HtmlTextView::RecolourLinks() {
    view->RemoveLinkColours();
}

void HtmlTextView::FindInFiles(int depth, const SString& domain) {
    view->SearchFilesFromView(depth, domain);
}

bool HtmlTextView::ImportPage(const SString& file, const SString& file2, DirEntryList& files) {
    return view->ImportPage(file, file2, files);
}

DirEntry HtmlTextView::GetPageFolder() const {
    return view->GetBaseFolder();
}

DirEntry HtmlTextView::NewTempFileName() const {
    SString name("f");
    name += static_cast<unsigned long>(plat::GetTickCount());
    return DirEntry(name);
}

DirEntry HtmlTextView::NewTempFile() const {
    return GetPageFolder() + NewTempFileName();
}
