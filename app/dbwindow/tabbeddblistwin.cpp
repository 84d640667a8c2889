/*
 * Runs a tab strip over one database it does not own: the game list and up to five key tabs. Init
 * must come first, since SetDatabase uses the game list it creates. Opening a key tab leads to
 * LoadKeyTab, which places a list when the key's files are found and otherwise builds the button
 * panel; a button that succeeds calls LoadKeyTab again. The list windows belong to this object and
 * the tabs only point at them, so a tab is emptied before its list is destroyed. firstKeyTab_
 * turns tab indexes into offsets in the key tables; -1 means no key tabs.
 */
#include "app/dbwindow/tabbeddblistwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dbwindow/keylistwindow.h"
#include "framework/base/direntry.h"
#include "framework/window/button.h"

#include <algorithm>
#include <string>

#include <unistd.h>

namespace {

// The modifiers the container takes.
constexpr std::uint16_t kShift = 0x1000;
constexpr std::uint16_t kCtrl = 0x2000;
// The room the button texts get around them, and the gap between the buttons.
constexpr int kButtonPadX = 40;
constexpr int kButtonPadY = 20;
// Applied on both sides of the panel's centre lines, so neighbouring buttons stand twice this far
// apart.
constexpr int kButtonGap = 4;

// The roles of the key tabs by offset; tabs 3 and 4 answer 9 and 10 so that a role read back
// selects the same tab.
constexpr int kKeyRoles[TabbedDBListWin::kKeyTabs] = {7, 8, 9, 10, 11};

// Drops every '&' and '~', doubled ones too, so "&Games" gives "Games".
SString WithoutMnemonics(const SString& text) {
    std::string plain;
    for (const char* c = text.GetStr(); *c; ++c)
        if (*c != '&' && *c != '~')
            plain += *c;
    return SString(plain.c_str());
}

} // namespace

TabbedDBListWin::TabbedDBListWin(Window* parent) : TabWindow(parent) {}

// Members are destroyed before the TabWindow base, so each tab lets go of its window here;
// otherwise the base would still point at destroyed lists.
TabbedDBListWin::~TabbedDBListWin() {
    RemoveKeyPanel();
    for (int i = GetTabCount() - 1; i >= 0; --i)
        SetTabWindow(i, nullptr);
}

void TabbedDBListWin::Init(Database* database) {
    database_ = database;
    SString caption = WithoutMnemonics(GetPlainMessageText(kMsgGameList));
    // Only the first character is raised; an empty text is left alone.
    if (caption.Len() > 0)
        caption = caption.Copy(0, 1).Upper() + caption.Copy(1);
    AddTab(nullptr, caption);
    OnTabShown[0] = Link(this, static_cast<Link::Function>(&TabbedDBListWin::OnGameListShownLink));
    gameList_ = CreateGameList(database);
    gameList_->SetOnSelect(closeLink_);
    gameList_->Show();
    SetTabWindow(GetListTab(), gameList_.get());
    RebuildKeyTabs();
}

void TabbedDBListWin::RebuildKeyTabs() {
    RemoveKeyPanel();
    // Runs from the last tab down, so that removing one does not shift the indexes still to be
    // visited. The list tab stays.
    for (int i = std::min(GetTabCount() - 1, 11); i >= 0; --i) {
        if (i == GetListTab())
            continue;
        SetTabWindow(i, nullptr);
        RemoveTabAt(i);
    }
    // The lists may go only now that no tab points at them.
    for (auto& list : keyLists_)
        list.reset();
    firstKeyTab_ = -1;
    OnKeyTabsCleared();
    if (!MayUseKeys())
        return;
    // A database that AsRzgDatabase does not recognise gets the first key tab alone, so code that
    // adds an offset to firstKeyTab_ has to check it against the tab count.
    const int tabs = database_->AsRzgDatabase() ? kKeyTabs : 1;
    for (int offset = 0; offset < tabs; ++offset) {
        const int index = AddTab(nullptr, KeyCaption(offset));
        if (index < 0)
            break;
        if (firstKeyTab_ < 0)
            firstKeyTab_ = index;
        OnTabSelected[index] =
            Link(this, static_cast<Link::Function>(&TabbedDBListWin::OnKeyTabClicked));
        OnTabShown[index] =
            Link(this, static_cast<Link::Function>(&TabbedDBListWin::OnKeyTabShownLink));
    }
}

void TabbedDBListWin::Broadcast(std::int32_t code, Database* database) {
    DBChangeEvent event(database, code, database, -1);
    // While this is set, OnAppEvent ignores what arrives, so the container does not react to its
    // own announcement.
    sending_ = true;
    BroadcastAppEvent(event);
    sending_ = false;
}

// The release is announced while database_ and the lists still belong to the old database; the
// replacement is announced only after the game list and the key tabs have changed over.
void TabbedDBListWin::SetDatabase(Database* database) {
    Broadcast(DBChangeEvent::kDatabaseReleased, database_);
    database_ = database;
    gameList_->SetDatabase(database);
    RebuildKeyTabs();
    SetCurSel(GetListTab());
    Broadcast(DBChangeEvent::kDatabaseReplaced, database_);
}

void TabbedDBListWin::OnAppEvent(AppEvent& event) {
    auto* change = dynamic_cast<DBChangeEvent*>(&event);
    // The event has to name the database shown here as the one replaced and a different, non-null
    // one as its successor; anything else is ignored. A null database_ never matches.
    if (sending_ || !change || change->kind != DBChangeEvent::kDatabaseReplaced || !database_ ||
        change->GetDatumDatabase() != database_ || !change->GetDatabase() ||
        change->GetDatabase() == database_)
        return;
    SetDatabase(change->GetDatabase());
}

Database* TabbedDBListWin::NewDatabase() {
    DBManager* manager = GetDBManager();
    FeedBackManager* feedback = GetFeedBackManager();
    if (!manager)
        return nullptr;
    // The file box starts where the user is: in the folder of the database shown, when it may
    // be written; elsewhere in the folder of the last database made.
    DirEntry path;
    if (database_ && database_->path.Len() > 0) {
        const DirEntry folder = DirEntry(database_->path).GetPath();
        const std::string text = folder.GetFull().GetStr();
        if (!text.empty() && ::access(text.c_str(), W_OK) == 0)
            path = folder;
    }
    Database* database = manager->CreateNewDatabase(
        feedback ? feedback->GetQuestionOwner() : nullptr, kDatabaseKindNative, SString(), &path);
    if (database)
        Broadcast(DBChangeEvent::kDatabaseCreated, database);
    return database;
}

// ---- Lists ----

DBListWin* TabbedDBListWin::GetActiveList() {
    // Null for a key tab whose list is not loaded yet, so callers must test the result.
    return dynamic_cast<DBListWin*>(GetSelectedWindow());
}

KeyListWindow* TabbedDBListWin::GetKeyList(int offset) const {
    return offset >= 0 && offset < kKeyTabs ? keyLists_[std::size_t(offset)].get() : nullptr;
}

SString TabbedDBListWin::KeyCaption(int offset) {
    return WithoutMnemonics(GetPlainMessageText(kKeyCaptions[std::size_t(offset)]));
}

int TabbedDBListWin::KeyTabOffset(std::uint64_t kind) {
    const auto* found = std::find(kKeyKinds.begin(), kKeyKinds.end(), kind);
    return found == kKeyKinds.end() ? -1 : static_cast<int>(found - kKeyKinds.begin());
}

// With the first key tab at index 1, tab 3 has offset 2 and gives 0x400000. The list tab, the
// first key tab and a container without key tabs all give the first kind.
std::uint64_t TabbedDBListWin::CurrentKeyKind() {
    const int offset = GetCurSel() - firstKeyTab_;
    return firstKeyTab_ >= 0 && offset >= 1 && offset < kKeyTabs ? kKeyKinds[std::size_t(offset)]
                                                                 : kKeyKinds[0];
}

// True implies a non-null database_, which the key operations rely on when they use it without a
// test of their own.
bool TabbedDBListWin::MayUseKeys() const {
    DBManager* manager = GetDBManager();
    return database_ && manager && manager->SupportsKeyFiles(database_);
}

// ---- Keys ----

long TabbedDBListWin::OnKeyTabClicked(void*) {
    CloseKeyPanel();
    const int offset = GetCurSel() - firstKeyTab_;
    if (firstKeyTab_ >= 0 && offset >= 0 && offset < kKeyTabs)
        LoadKeyTab(kKeyKinds[std::size_t(offset)], 0);
    return 0;
}

long TabbedDBListWin::OnGameListShownLink(void*) {
    CloseKeyPanel();
    OnGameListShown();
    return 0;
}

long TabbedDBListWin::OnKeyTabShownLink(void*) {
    CloseKeyPanel();
    OnKeyTabShown();
    return 0;
}

// The two hooks are called even when no panel was showing, so overrides must cope with repeated
// calls.
void TabbedDBListWin::CloseKeyPanel() {
    RemoveKeyPanel();
    OnKeyPanelRemoved();
    OnKeyPanelClosed();
}

Link TabbedDBListWin::SetCloseLink(const Link& link) {
    DBListWin* active = GetActiveList();
    // Read before the loop below overwrites it; without an active list an empty link comes back.
    const Link previous = active ? active->GetOnSelect() : Link();
    closeLink_ = link;
    if (gameList_)
        gameList_->SetOnSelect(link);
    for (auto& list : keyLists_)
        if (list)
            list->SetOnSelect(link);
    return previous;
}

DirEntry TabbedDBListWin::GetLayoutPath() const {
    DirEntry path;
    if (const SystemInfo* info = GetSystemInfo())
        path = info->GetAppDataProgramFolder();
    path += DirEntry(SString(kLayoutFile));
    return path;
}

void TabbedDBListWin::ShowKeyTab(std::uint64_t kind, std::int32_t key) {
    if (firstKeyTab_ < 0)
        return;
    // A kind without a tab has offset -1, which becomes 0, the openings tab.
    const int offset = std::max(KeyTabOffset(kind), 0);
    // With a single key tab at index 1 there are two tabs, so offset 2 would mean tab 3 and
    // nothing is selected.
    if (firstKeyTab_ + offset >= GetTabCount())
        return;
    SetCurSel(firstKeyTab_ + offset);
    if (auto* list = dynamic_cast<KeyListWindow*>(GetActiveList())) {
        list->ShowKey(key);
        list->Invalidate();
    }
}

// Looks at the lists in all tabs, not just the selected one; tabs without a list do not count as
// busy.
bool TabbedDBListWin::CanEnd() {
    for (int i = 0; i < GetTabCount(); ++i)
        if (auto* list = dynamic_cast<DBListWin*>(GetTabWindow(i)); list && !list->IsIdle())
            return false;
    return true;
}

// Does nothing while an operation runs, and reports an error when there is no file database. The
// narrowing to 32 bits below loses nothing for the kinds in kKeyKinds, the largest being
// 0x1000000.
void TabbedDBListWin::LoadKeyTab(std::uint64_t kind, std::int32_t line) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && feedback->IsOperationRunning())
        return;
    if (!database_ || !database_->AsFileDatabase()) {
        if (feedback)
            feedback->ShowError(kMsgNoKeys);
        return;
    }
    KeyFiles files(database_);
    if (files.Find(static_cast<std::uint32_t>(kind), 0, false))
        PlaceKeyList(kind, line);
    else
        BuildKeyPanel();
}

void TabbedDBListWin::PlaceKeyList(std::uint64_t kind, std::int32_t line) {
    const int offset = KeyTabOffset(kind);
    if (offset < 0)
        return;
    auto& slot = keyLists_[std::size_t(offset)];
    // The assignment below destroys any list already in the slot, so the tab has to let go of it
    // first.
    if (firstKeyTab_ >= 0)
        SetTabWindow(firstKeyTab_ + offset, nullptr);
    // Only the first kind uses the openings key list. A new list is made on every call, even when
    // the slot already holds one.
    slot = kind == kKeyKinds[0] ? CreateKeyList(kind, line) : CreateSearchKeyList(kind, line);
    slot->SetOnSelect(closeLink_);
    slot->Show();
    if (firstKeyTab_ >= 0)
        SetTabWindow(firstKeyTab_ + offset, slot.get());
}

// Any earlier panel is removed first. All four buttons share one size, taken from the widest and
// the highest text: 120 by 16 becomes 160 by 36 with the padding.
void TabbedDBListWin::BuildKeyPanel() {
    RemoveKeyPanel();
    if (!MayUseKeys())
        return;
    int width = 0;
    int height = 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = std::make_unique<PushButton>(this, 0);
        const SString text = GetPlainMessageText(kButtonTexts[i]);
        buttons_[i]->SetText(text);
        buttons_[i]->ChangeClickHdl(
            Link(this, static_cast<Link::Function>(&TabbedDBListWin::OnButton)));
        const Size size = buttons_[i]->GetTextSize(text, 0, text.Len());
        width = std::max(width, size.Width());
        height = std::max(height, size.Height());
    }
    buttonSize_ = Size(width + kButtonPadX, height + kButtonPadY);
    // Positions the new buttons before they are shown, using the size just computed.
    Resize();
    for (auto& button : buttons_)
        button->Show();
}

void TabbedDBListWin::RemoveKeyPanel() {
    for (auto& button : buttons_) {
        if (button)
            button->Hide();
        // Resetting the pointers is what makes HasKeyPanel answer false.
        button.reset();
    }
}

// The sender is told apart by its address; whatever is not one of the first three buttons counts
// as the small key.
long TabbedDBListWin::OnButton(void* button) {
    if (!MayUseKeys())
        return 0;
    if (button == buttons_[kEmptyKey].get())
        return CreateEmptyKey() ? 1 : 0;
    if (button == buttons_[kLoadKey].get())
        return LoadKeyFile() ? 1 : 0;
    return (button == buttons_[kBigKey].get() ? InstallBigKey() : InstallSmallKey()) ? 1 : 0;
}

// Callers have checked MayUseKeys, as database_ is used untested. The key is closed before its
// files are looked up, and the games are classified from game 1 only if they are found.
void TabbedDBListWin::ClassifyNewKey(std::uint64_t kind) {
    if (RZFileDatabase* files = database_->AsFileDatabase())
        files->CloseKey(kind, false);
    KeyFiles files(database_);
    if (files.Find(static_cast<std::uint32_t>(kind), 0, false))
        files.ClassifyFrom(1);
}

bool TabbedDBListWin::LoadKeyFile() {
    if (!MayUseKeys())
        return false;
    const std::uint64_t kind = CurrentKeyKind();
    // On failure the method returns with the panel still up, so the user can choose again.
    if (!CreateKeyFiles(SString(database_->path), static_cast<std::uint32_t>(kind), 0,
                        kKeyModeTakeOver))
        return false;
    ClassifyNewKey(kind);
    CloseKeyPanel();
    LoadKeyTab(kind, 0);
    return true;
}

bool TabbedDBListWin::InstallKeyFile(const SString& keyFile) {
    if (!MayUseKeys())
        return false;
    const std::uint64_t kind = CurrentKeyKind();
    const bool installed =
        CopyKeyFiles(SString(database_->path), keyFile, static_cast<std::uint32_t>(kind), 0);
    if (installed)
        ClassifyNewKey(kind);
    // Done after a failed copy too: LoadKeyTab then looks for the files afresh and brings the
    // panel back if there are none.
    CloseKeyPanel();
    LoadKeyTab(kind, 0);
    return installed;
}

bool TabbedDBListWin::CreateEmptyKey() {
    if (!MayUseKeys())
        return false;
    const std::uint64_t kind = CurrentKeyKind();
    // The key is closed before CreateKeyFiles is asked for new files of the same kind.
    if (database_->AsFileDatabase())
        database_->AsFileDatabase()->CloseKey(kind, false);
    if (!CreateKeyFiles(SString(database_->path), static_cast<std::uint32_t>(kind), 0, kKeyModeNew))
        return false;
    // Unlike the other two ways, this calls neither panel hook and classifies no games.
    RemoveKeyPanel();
    LoadKeyTab(kind, 0);
    return true;
}

void TabbedDBListWin::OfferKey(std::uint64_t kind) {
    const int offset = KeyTabOffset(kind);
    if (offset < 0 || firstKeyTab_ < 0)
        return;
    // The tab must be selected because the buttons act on CurrentKeyKind, which follows the
    // selection.
    if (GetCurSel() != firstKeyTab_ + offset)
        SetCurSel(firstKeyTab_ + offset);
    // The tab is emptied, then the list destroyed, then the key closed, so no list is left on a
    // closed key.
    SetTabWindow(firstKeyTab_ + offset, nullptr);
    keyLists_[std::size_t(offset)].reset();
    if (RZFileDatabase* files = database_ ? database_->AsFileDatabase() : nullptr)
        files->CloseKey(kind, false);
    BuildKeyPanel();
}

// ---- Tabs ----

void TabbedDBListWin::SelectTabByRole(int role) {
    if (role == kRoleDatabase || role == kRoleList) {
        SetCurSel(GetListTab());
        return;
    }
    // With the first key tab at index 1, role 8 has offset 1 and selects tab 2, for which
    // GetTabRole answers 8 again.
    const int offset = role - kRoleFirstKey;
    if (offset >= 0 && offset < kKeyTabs && firstKeyTab_ >= 0 &&
        firstKeyTab_ + offset < GetTabCount())
        SetCurSel(firstKeyTab_ + offset);
}

int TabbedDBListWin::GetTabRole() {
    const int index = GetCurSel();
    if (index >= 1 && index <= kKeyTabs)
        return kKeyRoles[index - 1];
    return kRoleList;
}

bool TabbedDBListWin::KeyInput(const KeyEvent& event) {
    const std::uint16_t code = event.GetKeyCode().GetCode();
    const std::uint16_t modifiers = event.GetKeyCode().GetModifier();
    // Modifiers are compared exactly, so Ctrl+Shift+K is not taken here and goes to the active
    // list.
    if (modifiers == kCtrl && code == KEY_A + ('K' - 'A')) {
        SelectTabByRole(kRoleFirstKey);
        return true;
    }
    if (modifiers == kCtrl && code == KEY_A + ('L' - 'A')) {
        SelectTabByRole(kRoleList);
        return true;
    }
    if (code == KEY_TAB) {
        if (modifiers == kCtrl || modifiers == kShift)
            PrevTab();
        else if (modifiers == 0)
            OnTabKey();
        // Tab counts as handled under any modifiers, even those that change nothing, and so never
        // reaches the list.
        return true;
    }
    DBListWin* list = GetActiveList();
    return list && list->KeyInput(event);
}

bool TabbedDBListWin::ToggleFilter() {
    DBListWin* list = GetActiveList();
    if (!list)
        return false;
    list->ToggleFilter();
    return true;
}

void TabbedDBListWin::Resize() {
    TabWindow::Resize();
    const Size area = GetOutputSizePixel();
    const int cx = area.Width() / 2;
    const int cy = area.Height() / 2;
    const int w = buttonSize_.Width();
    const int h = buttonSize_.Height();
    // The order follows KeyButton. In an area of 400 by 300 with buttons of 160 by 36, the load
    // button lands at (36, 110) and the small key's at (204, 154).
    const Point places[] = {Point(cx - w - kButtonGap, cy - h - kButtonGap),
                            Point(cx - w - kButtonGap, cy + kButtonGap),
                            Point(cx + kButtonGap, cy + kButtonGap),
                            Point(cx + kButtonGap, cy - h - kButtonGap)};
    // Resizing also happens without a panel, when the pointers are null.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i])
            buttons_[i]->SetPosSizePixel(places[i], buttonSize_);
}
