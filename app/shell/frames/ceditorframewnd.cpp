#include "app/shell/frames/ceditorframewnd.h"

#include "app/db/database/dbmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/editor/window/editwindow.h"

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
