/*
 * Lets the user edit one text, search it, put links into it, store it in its database and export
 * it as a web page. The client window holds the text and its views; until that window exists, the
 * frame keeps the text itself and hands it over on creation. Most commands begin by fetching the
 * current edit window and give up when there is none. The database path and item number recorded
 * for the text decide whether storing replaces an item or appends one, so they must follow changes
 * in the database's numbering.
 */
#include "app/shell/frames/ceditorframewnd.h"

#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/askdialogs.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/editor/document/textpagegenerator.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/linkmaker.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textlinkdatabase.h"
#include "app/editor/window/editwindow.h"
#include "app/html/generalhtmlbuffer.h"
#include "app/html/htmlbufferoutput.h"
#include "platform/system/uiservice.h"

#include "app/shell/frames/editorcommands.h"
#include "app/shell/frames/editorfirstchildwin.h"
#include "app/shell/frames/rztextview.h"
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The find dialog's title, labels and the message of a text not found.
constexpr std::int32_t kMsgFindTitle = 50608;
constexpr std::int32_t kMsgFindWhat = 50609;
constexpr std::int32_t kMsgMatchCase = 50610;
constexpr std::int32_t kMsgNotFound = 50611;
// A text its database did not take.
constexpr std::int32_t kMsgNotStored = 50689;
// The longest text the find dialog takes.
constexpr std::int32_t kMaxFindText = 255;

// The names of the find dialog's entries.
const SString& FindTextName() {
    // The same name adds the entry to the dialog and reads its answer afterwards, so both places
    // must go through this function.
    static const SString name("T");
    return name;
}
const SString& MatchCaseName() {
    static const SString name("C");
    return name;
}

} // namespace

CEditorFrameWnd::CEditorFrameWnd() : RZItemFrameWnd(SString("Editor")) {}

CEditorFrameWnd::~CEditorFrameWnd() = default;

std::unique_ptr<Window> CEditorFrameWnd::CreateFirstChild(Window* parent) {
    auto client = std::make_unique<EditorFirstChildWin>(parent, this);
    // The caller owns the client window; the frame keeps a plain pointer to it. From here on
    // GetItem and ShowItem go to the client instead of the pending text.
    client_ = client.get();
    client_->viewCreated = Link(this, static_cast<Link::Function>(&CEditorFrameWnd::OnViewCreated));
    // The frame is where texts are edited: every language gets its tab.
    client_->SetEditMode(true);
    // The view link and edit mode are set before this, so a view created while the text is being
    // shown already reports to the frame. Releasing the pending text first leaves the frame with
    // no second claim on it.
    if (pendingItem_)
        ShowItem(pendingItem_.release());
    return client;
}

long CEditorFrameWnd::OnViewCreated(void* window) {
    // The cast is unchecked, so the sender must pass a pointer to an EditWindow. The link lets a
    // find request in that window open this frame's dialog.
    static_cast<EditWindow*>(window)->SetFindRequestLink(
        Link(this, static_cast<Link::Function>(&CEditorFrameWnd::OnFindRequest)));
    return 0;
}

EditWindow* CEditorFrameWnd::GetEditWindow() const {
    // Null comes back before the client exists and also while its current view is not a text view;
    // callers have to test for both through this one result.
    auto* view =
        client_ != nullptr ? dynamic_cast<RZTextView*>(client_->GetCurrentView()) : nullptr;
    return view != nullptr ? &view->GetEditWindow() : nullptr;
}

RZBaseTextItem* CEditorFrameWnd::GetItem() const {
    return client_ != nullptr ? client_->GetItem() : pendingItem_.get();
}

bool CEditorFrameWnd::ShowsItem(int number, const SString& databasePath) const {
    return number == itemNumber_ && databasePath.Compare(databasePath_) == CompareEqual;
}

// Follows the text after its database was reordered. Entry i of the list holds the former
// zero-based place of the item now at i, while itemNumber_ counts from 1. With itemNumber_ 3 and
// the list {2, 0, 1}, the former place 2 stands at index 0, so the number becomes 1. An empty
// list, or a text not yet stored (number 0), changes nothing.
void CEditorFrameWnd::Renumber(const std::vector<std::int32_t>& oldNumbers) {
    if (itemNumber_ == 0 || oldNumbers.empty())
        return;
    const std::int32_t old = itemNumber_ - 1;
    // This value stays when the item is no longer in the list. It is neither above 0 nor equal to
    // 0, so StoreItem then neither replaces another item nor appends the text, but reports that it
    // was not stored.
    itemNumber_ = -1;
    for (std::size_t i = 0; i < oldNumbers.size(); ++i) {
        if (oldNumbers[i] == old) {
            itemNumber_ = static_cast<int>(i) + 1;
            return;
        }
    }
}

std::unique_ptr<CommandManager> CEditorFrameWnd::CreateCommandManager() {
    return std::make_unique<EditorCommandMgr>();
}

bool CEditorFrameWnd::AskAndFind() {
    EditWindow* editWindow = GetEditWindow();
    if (editWindow == nullptr)
        return false;
    VariableHierarchy dialog(GetPlainMessageText(kMsgFindTitle), 0);
    dialog.AddItem(std::make_unique<StringVariable>(FindTextName(), findText_,
                                                    GetPlainMessageText(kMsgFindWhat), kMaxFindText,
                                                    true, false, false));
    dialog.AddItem(std::make_unique<BoolVariable>(MatchCaseName(), matchCase_, kMsgMatchCase));
    dialog.SetFocusName(FindTextName());
    const bool confirmed = dialog.RunDialog();
    // The keys go back to the text before the answer is looked at, so this happens after a cancel
    // too. A cancel also keeps the previous search text and case choice.
    editWindow->GrabFocus();
    if (!confirmed)
        return false;
    findText_ = dialog.GetChoiceText(FindTextName());
    matchCase_ = dialog.GetBool(MatchCaseName());
    return FindNext();
}

bool CEditorFrameWnd::FindNext() {
    EditWindow* editWindow = GetEditWindow();
    if (editWindow == nullptr || findText_.Len() == 0)
        return false;
    // A shown match is passed over, so that the next one is found.
    const TextCursor& cursor = editWindow->GetCursor();
    // A match at position 10 moves the cursor to 11, not past the match's end, so a match that
    // overlaps it can still be found.
    if (cursor.length > 0)
        editWindow->MoveTo(cursor.position + 1);
    if (editWindow->Find(findText_, !matchCase_, true) >= 0)
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(GetPlainMessageText(kMsgNotFound));
    return false;
}

namespace {

// Tells the user why no link was made.
void SayNoLink(const SString& why) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(why);
}

// The database of the text's links, or null (with a message) when the text has none.
TextLinkDatabase* LinkedDatabase(EditWindow& editWindow) {
    TextLinkDatabase* database = editWindow.GetLinks().GetDatabase();
    if (database == nullptr)
        SayNoLink(SString("This text belongs to no database, so it cannot link a game or a "
                          "text: open it from a database window."));
    return database;
}

// Puts the link at the window's cursor and gives the window the keys again.
bool InsertMadeLink(EditWindow& editWindow, std::unique_ptr<AHyperLink> link) {
    // The link is moved into a vector built by hand because an initializer list would have to copy
    // it, and a unique_ptr cannot be copied.
    std::vector<std::unique_ptr<AHyperLink>> made;
    made.push_back(std::move(link));
    const bool inserted = editWindow.InsertLinks(std::move(made));
    editWindow.GrabFocus();
    return inserted;
}

} // namespace

bool CEditorFrameWnd::CanInsertLink() const {
    const EditWindow* editWindow = GetEditWindow();
    return editWindow != nullptr && editWindow->IsEditable();
}

// Links a game of the text's own database, chosen by number. Without an editable window the
// database stays null too, so one test covers both; LinkedDatabase has by then explained a text
// without a database.
bool CEditorFrameWnd::AskAndLinkGame() {
    EditWindow* editWindow = CanInsertLink() ? GetEditWindow() : nullptr;
    TextLinkDatabase* database = editWindow ? LinkedDatabase(*editWindow) : nullptr;
    if (database == nullptr)
        return false;
    const int count = database->GetGameCount();
    if (count < 1) {
        SayNoLink(SString("The text's database holds no game to link."));
        return false;
    }
    long number = 1;
    if (!AskNumberInPlace(SString("Game to link (1 to ") + SString(count) + ")", number, 1,
                          count)) {
        editWindow->GrabFocus();
        return false;
    }
    // A number within range can still give no link, because the count includes items that are not
    // games.
    std::unique_ptr<AHyperLink> link = LinkMaker::ToGame(*database, static_cast<int>(number));
    if (!link) {
        SayNoLink(SString("Item ") + SString(static_cast<int>(number)) +
                  " of the database is no game: it cannot be linked as one.");
        return false;
    }
    return InsertMadeLink(*editWindow, std::move(link));
}

bool CEditorFrameWnd::AskAndLinkText() {
    EditWindow* editWindow = CanInsertLink() ? GetEditWindow() : nullptr;
    TextLinkDatabase* database = editWindow ? LinkedDatabase(*editWindow) : nullptr;
    if (database == nullptr)
        return false;
    // The titles offered below are copied from this list in the same order. The empty case must
    // return first, since the suggestion is taken from the front of the titles.
    const std::vector<LinkMaker::TextChoice> texts = LinkMaker::TextsOf(*database);
    if (texts.empty()) {
        SayNoLink(SString("The text's database holds no text to link: store one first."));
        return false;
    }
    std::vector<SString> titles;
    for (const LinkMaker::TextChoice& text : texts)
        titles.push_back(text.title);
    SString chosen = titles.front();
    if (!AskForTextWithSuggestions(SString("Text to link"), titles, chosen)) {
        editWindow->GrabFocus();
        return false;
    }
    // The text of that title, else the first whose title holds what was typed.
    const auto same = std::find_if(texts.begin(), texts.end(),
                                   [&](const auto& text) { return text.title == chosen; });
    // With the titles "Rook Endings" and "Endings", typing "Endings" picks the second, as the
    // equal title goes first; typing "End" picks the first, which holds it. Letter case counts,
    // and of several equal titles the first wins.
    const auto holding = std::find_if(texts.begin(), texts.end(), [&](const auto& text) {
        // An empty string is found in every title, so without the length test an empty answer
        // would link the first text.
        return chosen.Len() > 0 &&
               std::string(text.title.GetStr()).find(chosen.GetStr()) != std::string::npos;
    });
    const auto found = same != texts.end() ? same : holding;
    std::unique_ptr<AHyperLink> link =
        found != texts.end() ? LinkMaker::ToText(*database, found->number) : nullptr;
    // Covers both a title that matched nothing and a matched text for which no link could be made.
    if (!link) {
        SayNoLink(SString("The database holds no text titled \"") + chosen + "\".");
        return false;
    }
    return InsertMadeLink(*editWindow, std::move(link));
}

bool CEditorFrameWnd::AskAndLinkWebAddress() {
    EditWindow* editWindow = CanInsertLink() ? GetEditWindow() : nullptr;
    if (editWindow == nullptr)
        return false;
    // The prefix is a suggestion to type after; whether the finished address is acceptable is
    // decided by LinkMaker, which returns null for one it refuses.
    SString address("https://");
    if (!AskForText(SString("Web address to link"), address)) {
        editWindow->GrabFocus();
        return false;
    }
    std::unique_ptr<AHyperLink> link = LinkMaker::ToWebAddress(address);
    if (!link) {
        SayNoLink(SString("\"") + address +
                  "\" is no web address: give one such as https://example.org.");
        return false;
    }
    return InsertMadeLink(*editWindow, std::move(link));
}

long CEditorFrameWnd::OnFindRequest(void*) {
    AskAndFind();
    return 0;
}

// Takes over the text. Before the client exists, a second call deletes the text that was waiting.
// The language is applied after the text is set, so a choice made earlier by SelectLanguage takes
// effect here.
void CEditorFrameWnd::ShowItem(RZBaseTextItem* item) {
    if (client_ == nullptr) {
        pendingItem_.reset(item);
        return;
    }
    client_->EditItem(item);
    client_->ShowLanguage(language_);
}

// Writes the edited text to its database and returns true once the database has taken it. The
// client's edits are collected into the item first; if that fails the database is not touched.
bool CEditorFrameWnd::StoreItem() {
    RZBaseTextItem* item = GetItem();
    if (client_ == nullptr || item == nullptr)
        return false;
    // The scope object lasts until the function returns, so it spans the database write and the
    // broadcast as well as the collecting of edits.
    const EditorFirstChildWin::StoringScope storing(*client_);
    if (!client_->StoreAll())
        return false;
    // The database the text came from, as its window opened it.
    DatabaseRef database(databasePath_.Len() > 0 ? databasePath_
                                                 : item->GetDatabaseEntry().GetFull());
    RzgDatabase* rzg = database.Get() != nullptr ? database.Get()->AsRzgDatabase() : nullptr;
    // A result of 0 means success. A failed replacement does not fall back to appending, because
    // the next branch requires the number 0; it ends in the error message.
    if (rzg != nullptr && itemNumber_ > 0 && rzg->ReplaceTextItem(itemNumber_, item, true) == 0)
        return true;
    // A text made in the frame (a web page followed from a text) joins its database as a new
    // item; from then on the frame stores into that item.
    if (rzg != nullptr && itemNumber_ == 0 && rzg->AppendTextItem(item) == 0) {
        // The new item is the last one, so the count is its number: appended to 12 items it
        // becomes 13, and the next store replaces item 13. The source is set before the broadcast,
        // so a listener that asks ShowsItem gets the new place.
        SetSource(database.Get()->path, rzg->GetGameCount());
        DBChangeEvent added(DBChangeEvent::kGamesAdded, database.Get(), 1);
        BroadcastAppEvent(added);
        return true;
    }
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetPlainMessageText(kMsgNotStored));
    return false;
}

// Builds the whole page in memory and writes the file afterwards, so a failure while generating it
// does not reach WritePageFile.
bool CEditorFrameWnd::SaveAsHtml(const SString& path) {
    EditWindow* editWindow = GetEditWindow();
    if (editWindow == nullptr)
        return false;
    TextPageGenerator generator(path.GetStr());
    // The page goes through a page buffer, which keeps it within its size limit.
    CGeneralHTMLBuffer page;
    HtmlBufferOutput out(page);
    const SString title = GetItem() ? GetItem()->GetTitle(language_) : SString();
    if (!editWindow->SaveAsHtml(out, generator, title))
        return false;
    return TextPageGenerator::WritePageFile(path.GetStr(), page.GetText());
}

bool CEditorFrameWnd::AskAndSaveAsHtml() {
    // The page is proposed beside the text's database, named by the text's title.
    std::string name = "text.htm";
    if (GetItem() && GetItem()->GetTitle(language_).Len() > 0)
        name = std::string(GetItem()->GetTitle(language_).GetStr()) + ".htm";
    std::filesystem::path folder;
    if (GetItem() && GetItem()->GetDatabaseEntry().IsValid())
        folder =
            std::filesystem::path(GetItem()->GetDatabaseEntry().GetFull().GetStr()).parent_path();
    // A text titled "Rook Endings" from /data/Base.rzh is proposed as /data/Rook Endings.htm.
    // Without a valid database entry the folder is empty and the bare name remains.
    std::string chosen = (folder / name).string();
    const std::vector<plat::FileFilter> filters{{"HTML files (*.htm, *.html)", "*.htm;*.html"}};
    if (!plat::GetUiService().ChooseFile(GetHwnd(), false, filters, chosen))
        return false;
    std::filesystem::path file(chosen);
    // The ending is appended, not substituted, so "notes.v2" becomes "notes.v2.htm" and keeps its
    // own dot part.
    if (file.extension() != ".htm" && file.extension() != ".html")
        file += ".htm";
    std::error_code error;
    // The error code keeps a failed creation from throwing; the result then depends on whether the
    // page can be written.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    return SaveAsHtml(SString(file.string().c_str()));
}

// Path and number are set together, since the number has a meaning only within that database.
// Number 0 marks a text that has no item yet.
void CEditorFrameWnd::SetSource(const SString& databasePath, int itemNumber) {
    databasePath_ = databasePath;
    itemNumber_ = itemNumber;
}

void CEditorFrameWnd::SelectLanguage(int language) {
    // Remembered even without a client; the title used for the exported page follows this choice
    // as well.
    language_ = language;
    if (client_ != nullptr)
        client_->ShowLanguage(language);
}
