#include "app/shell/frames/ceditorframewnd.h"

#include "app/db/database/dbmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/editor/document/textpagegenerator.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/editor/window/editwindow.h"
#include "app/html/generalhtmlbuffer.h"
#include "app/html/htmlbufferoutput.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <system_error>

CEditorFrameWnd::CEditorFrameWnd()
    : RZItemFrameWnd(SString("Editor")), links_(std::make_unique<EditorLinkManager>()) {}

CEditorFrameWnd::~CEditorFrameWnd() {
    if (auto* client = dynamic_cast<EditorFirstChildWin*>(GetClientWindow()))
        client->SetHostedWindow(nullptr);
}

std::unique_ptr<Window> CEditorFrameWnd::CreateFirstChild(Window* parent) {
    auto client = std::make_unique<EditorFirstChildWin>(parent, this, *links_);
    editWindow_ = client->GetEditWindow();
    ShowLanguage();
    return client;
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

std::unique_ptr<CommandManager> CEditorFrameWnd::CreateCommandManager() {
    return std::make_unique<EditorCommandMgr>();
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

EditorCommandMgr::EditorCommandMgr() {
    AddCommand(std::make_unique<EditorSaveHtmlCmd>());
}

bool EditorSaveHtmlCmd::Bind() {
    return Command::Bind() && dynamic_cast<CEditorFrameWnd*>(frame) != nullptr;
}

bool EditorSaveHtmlCmd::IsEnabled() const {
    auto* self = const_cast<EditorSaveHtmlCmd*>(this);
    return self->Bind() && static_cast<CEditorFrameWnd*>(self->frame)->GetEditWindow() != nullptr;
}

bool EditorSaveHtmlCmd::Execute() {
    return Bind() && static_cast<CEditorFrameWnd*>(frame)->AskAndSaveAsHtml();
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
