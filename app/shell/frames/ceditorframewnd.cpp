#include "app/shell/frames/ceditorframewnd.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/editor/document/textpagegenerator.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/editor/window/editwindow.h"
#include "app/html/generalhtmlbuffer.h"
#include "app/html/htmlbufferoutput.h"
#include "platform/system/uiservice.h"

#include "app/shell/frames/editorcommands.h"
#include <filesystem>
#include <system_error>

namespace {

// The find dialog's title, labels and the message of a text not found.
constexpr std::int32_t kMsgFindTitle = 50608;
constexpr std::int32_t kMsgFindWhat = 50609;
constexpr std::int32_t kMsgMatchCase = 50610;
constexpr std::int32_t kMsgNotFound = 50611;
// The longest text the find dialog takes.
constexpr std::int32_t kMaxFindText = 255;

// The names of the find dialog's entries.
const SString& FindTextName() {
    static const SString name("T");
    return name;
}
const SString& MatchCaseName() {
    static const SString name("C");
    return name;
}

} // namespace

CEditorFrameWnd::CEditorFrameWnd()
    : RZItemFrameWnd(SString("Editor")), links_(std::make_unique<EditorLinkManager>()) {}

CEditorFrameWnd::~CEditorFrameWnd() {
    if (auto* client = dynamic_cast<EditorFirstChildWin*>(GetClientWindow()))
        client->SetHostedWindow(nullptr);
}

std::unique_ptr<Window> CEditorFrameWnd::CreateFirstChild(Window* parent) {
    auto client = std::make_unique<EditorFirstChildWin>(parent, this, *links_);
    editWindow_ = client->GetEditWindow();
    editWindow_->SetFindRequestLink(
        Link(this, static_cast<Link::Function>(&CEditorFrameWnd::OnFindRequest)));
    ShowLanguage();
    return client;
}

std::unique_ptr<CommandManager> CEditorFrameWnd::CreateCommandManager() {
    return std::make_unique<EditorCommandMgr>();
}

bool CEditorFrameWnd::AskAndFind() {
    if (editWindow_ == nullptr)
        return false;
    VariableHierarchy dialog(GetPlainMessageText(kMsgFindTitle), 0);
    dialog.AddItem(std::make_unique<StringVariable>(FindTextName(), findText_,
                                                    GetPlainMessageText(kMsgFindWhat), kMaxFindText,
                                                    true, false, false));
    dialog.AddItem(std::make_unique<BoolVariable>(MatchCaseName(), matchCase_, kMsgMatchCase));
    dialog.SetFocusName(FindTextName());
    const bool confirmed = dialog.RunDialog();
    editWindow_->GrabFocus();
    if (!confirmed)
        return false;
    findText_ = dialog.GetChoiceText(FindTextName());
    matchCase_ = dialog.GetBool(MatchCaseName());
    return FindNext();
}

bool CEditorFrameWnd::FindNext() {
    if (editWindow_ == nullptr || findText_.Len() == 0)
        return false;
    // A shown match is passed over, so that the next one is found.
    const TextCursor& cursor = editWindow_->GetCursor();
    if (cursor.length > 0)
        editWindow_->MoveTo(cursor.position + 1);
    if (editWindow_->Find(findText_, !matchCase_, true) >= 0)
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(GetPlainMessageText(kMsgNotFound));
    return false;
}

long CEditorFrameWnd::OnFindRequest(void*) {
    AskAndFind();
    return 0;
}

void CEditorFrameWnd::ShowItem(RZBaseTextItem* item) {
    item_.reset(item);
    // The links of the text point into the item's database.
    links_->SetDatabase(nullptr);
    linkDatabase_.reset();
    database_.reset();
    if (item_ && item_->GetDatabaseEntry().IsValid()) {
        database_ = std::make_unique<DatabaseRef>(item_->GetDatabaseEntry().GetFull());
        if (Database* db = database_->Get(); db != nullptr && db->AsRzgDatabase() != nullptr) {
            linkDatabase_ = std::make_unique<RzgLinkDatabase>(*db->AsRzgDatabase());
            links_->SetDatabase(linkDatabase_.get());
        }
    }
    ShowLanguage();
}

bool CEditorFrameWnd::SaveAsHtml(const SString& path) {
    if (editWindow_ == nullptr)
        return false;
    TextPageGenerator generator(path.GetStr());
    // The page goes through a page buffer, which keeps it within its size limit.
    CGeneralHTMLBuffer page;
    HtmlBufferOutput out(page);
    const SString title = item_ ? item_->GetTitle(language_) : SString();
    if (!editWindow_->SaveAsHtml(out, generator, title))
        return false;
    return TextPageGenerator::WritePageFile(path.GetStr(), page.GetText());
}

bool CEditorFrameWnd::AskAndSaveAsHtml() {
    // The page is proposed beside the text's database, named by the text's title.
    std::string name = "text.htm";
    if (item_ && item_->GetTitle(language_).Len() > 0)
        name = std::string(item_->GetTitle(language_).GetStr()) + ".htm";
    std::filesystem::path folder;
    if (item_ && item_->GetDatabaseEntry().IsValid())
        folder = std::filesystem::path(item_->GetDatabaseEntry().GetFull().GetStr()).parent_path();
    std::string chosen = (folder / name).string();
    const std::vector<plat::FileFilter> filters{{"HTML files (*.htm, *.html)", "*.htm;*.html"}};
    if (!plat::GetUiService().ChooseFile(GetHwnd(), false, filters, chosen))
        return false;
    std::filesystem::path file(chosen);
    if (file.extension() != ".htm" && file.extension() != ".html")
        file += ".htm";
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    return SaveAsHtml(SString(file.string().c_str()));
}

void CEditorFrameWnd::SetSource(const SString& databasePath, int itemNumber) {
    databasePath_ = databasePath;
    itemNumber_ = itemNumber;
}

void CEditorFrameWnd::SelectLanguage(int language) {
    language_ = language;
    ShowLanguage();
}

void CEditorFrameWnd::ShowLanguage() {
    if (editWindow_ == nullptr)
        return;
    const auto* text = dynamic_cast<const RZTextItem*>(item_.get());
    if (text == nullptr) {
        editWindow_->SetText(SString(), SString());
        return;
    }
    editWindow_->SetText(text->GetText(language_), text->GetFormat(language_));
    editWindow_->SetEditable(true);
}

EditorFirstChildWin::EditorFirstChildWin(Window* parent, RZFrameWnd* frame,
                                         EditorLinkManager& links)
    : FrameFirstChildWin(parent, frame), edit(std::make_unique<EditWindow>(this, links)) {
    SetHostedWindow(edit.get());
    edit->Show();
}

EditorFirstChildWin::~EditorFirstChildWin() {
    SetHostedWindow(nullptr);
}

void EditorFirstChildWin::OnFrameActivated() {
    edit->GrabFocus();
}
