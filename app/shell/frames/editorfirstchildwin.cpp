/*
 * Shows a text item in tabs, one view per language, above a bar of history buttons. ShowItem and
 * EditItem record the item in the history, let TakeItem clear out the old views, then have
 * RebuildTabs make the new ones. Three arrays must agree: views and tabNumbers are indexed by
 * language, and tabNumbers holds the tab's position or -1. currentLanguage is the tab in front,
 * requestedLanguage the language last asked for, which outlives items that lack it. Flags keep tab
 * callbacks and resizing from re-entering, and a close asked for while storing is put off until
 * the storing ends.
 */
#include "app/shell/frames/editorfirstchildwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/filedialog.h"
#include "app/editor/rzbasetextitem.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/shell/frames/htmltextview.h"
#include "app/shell/frames/rztextview.h"
#include "app/shell/rzframewnd.h"
#include "framework/window/button.h"
#include "platform/system/filesystem.h"
#include "platform/system/messagequeue.h"
#include "platform/window/window.h"

#include <fstream>
#include <sstream>

namespace {

// The index of a language number: the number modulo 8 (never negative).
int LanguageIndex(int language) {
    const int kLanguages = EditorFirstChildWin::kLanguages;
    // The second modulo is for negative input: with 8 languages, -1 % 8 is -1, adding 8 gives 7,
    // and 7 stays 7. For 3 the sum 11 comes back to 3.
    return ((language % kLanguages) + kLanguages) % kLanguages;
}

// The names of languages 0 to 6 on their tabs.
constexpr std::int32_t kLanguageNames[EditorFirstChildWin::kTabLanguages] = {917, 918, 919, 920,
                                                                             921, 922, 3072};
// The history bar's buttons: command and caption.
struct HistoryButton {
    unsigned long command;
    const char* caption;
};
constexpr HistoryButton kHistoryButtons[] = {{EditorFirstChildWin::kBackCommand, "Back"},
                                             {EditorFirstChildWin::kForwardCommand, "Forward"},
                                             {EditorFirstChildWin::kHomeCommand, "Home"}};
constexpr int kHistoryButtonWidth = 90;
// Shown when a view cannot give its text back to the item.
constexpr const char* kStoreFailed = "The text could not be stored.";

} // namespace

EditorFirstChildWin::EditorFirstChildWin(Window* parent, RZFrameWnd* frame)
    : FrameFirstChildWin(parent, frame), tabWindow(std::make_unique<TabWindow>(this)) {
    // 0 is a valid tab position, so a language without a tab needs -1.
    tabNumbers.fill(-1);
    SetHostedWindow(tabWindow.get());
    tabWindow->Show();
    historyBar = std::make_unique<Window>(this, 0, WinKindChild);
    for (std::size_t i = 0; i < historyButtons.size(); ++i) {
        historyButtons[i] = std::make_unique<PushButton>(historyBar.get(), 0);
        historyButtons[i]->SetText(SString(kHistoryButtons[i].caption));
        historyButtons[i]->ChangeClickHdl(
            Link(this, static_cast<Link::Function>(&EditorFirstChildWin::OnHistoryButton)));
        // The buttons stand at x = 0, 90 and 180; each is 88 wide, which leaves a gap of 2.
        historyButtons[i]->SetPosSizePixel(Point(static_cast<int>(i) * kHistoryButtonWidth, 1),
                                           Size(kHistoryButtonWidth - 2, kHistoryBarHeight - 2));
        historyButtons[i]->Show();
    }
    UpdateHistoryBar();
}

EditorFirstChildWin::~EditorFirstChildWin() {
    // The order matters: the base lets go of the tab window and the callbacks are cut first, so
    // that taking tabs out calls nothing in a half-destroyed window. The views go next, while the
    // tab window that parents them still exists.
    SetHostedWindow(nullptr);
    tabWindow->ClearCallbacks();
    DiscardViews();
    retiredViews.clear();
}

void EditorFirstChildWin::ShowItem(RZBaseTextItem* shown) {
    const MinTextView* view = GetCurrentView();
    // The position is read before TakeItem, which takes the current view away; with no view it is
    // 0, 0.
    const auto position = view != nullptr ? view->GetPosition() : std::pair<int, int>{0, 0};
    Push(shown, position.first, position.second);
    TakeItem(shown);
    RebuildTabs();
}

void EditorFirstChildWin::EditItem(RZBaseTextItem* edited) {
    const MinTextView* view = GetCurrentView();
    const auto position = view != nullptr ? view->GetPosition() : std::pair<int, int>{0, 0};
    Push(edited, position.first, position.second);
    TakeItem(edited);
    // Edit mode survives the change of item only if the new item exists and its flag is not 0.
    // SetEditMode rebuilds the tabs, and its storing finds no views, since TakeItem has just
    // removed them.
    SetEditMode(editMode && edited != nullptr && edited->GetItemFlag() != 0);
}

void EditorFirstChildWin::TakeItem(RZBaseTextItem* shown) {
    // The item left keeps the edits of its rich texts in the history (a link followed from
    // one shows another): Back brings it again as it was left. An HTML page that asked for the
    // new item is still at work on its link and is not stored under it.
    if (item != nullptr && item != shown)
        for (int language = 0; language < kTabLanguages; ++language) {
            // Must run before item changes below, because StoreLanguage writes into the current
            // item.
            const auto& view = views[static_cast<std::size_t>(LanguageIndex(language))];
            if (view && !view->IsHtml() && view->IsModified())
                StoreLanguage(language);
        }
    // A link of the shown text may have asked for the new item: its view is still running,
    // so the views are retired now and deleted at the next change of item.
    retiredViews.clear();
    changingTabs = true;
    // Runs over all languages, not only those with tabs; RemoveTab ignores a language whose number
    // is -1.
    for (int language = 0; language < kLanguages; ++language)
        RemoveTab(language, true);
    changingTabs = false;
    currentLanguage = -1;
    item = shown;
    UpdateHistoryBar();
}

void EditorFirstChildWin::SetEditMode(bool on) {
    // Storing comes first because RebuildTabs asks the item which languages have text: a language
    // just typed in would otherwise lose its tab, and the typing with it, when edit mode ends.
    StoreAll();
    editMode = on;
    RebuildTabs();
    // Views made by RebuildTabs already have the mode from CreateView; this reaches the ones that
    // stayed.
    for (auto& view : views)
        if (view)
            view->SetEditMode(on);
}

// Brings the tabs in line with the item: in edit mode every tab language gets one, otherwise only
// those with text. Then it shows the requested language or, failing that, the first one that has a
// tab.
void EditorFirstChildWin::RebuildTabs() {
    if (item == nullptr)
        return;
    changingTabs = true;
    for (int language = 0; language < kTabLanguages; ++language)
        if (!editMode && tabNumbers[language] >= 0 && !item->HasText(language))
            RemoveTab(language);
    for (int language = 0; language < kTabLanguages; ++language)
        if (tabNumbers[language] < 0 && (editMode || item->HasText(language)))
            CreateView(language);
    changingTabs = false;
    int shown = requestedLanguage;
    // Example: 3 is requested but only 1 and 4 have tabs. The loop tries 0, then 1, and stops
    // there. If 6 fails too, language reaches kTabLanguages and shown becomes -1.
    for (int language = 0; shown < 0 || tabNumbers[shown] < 0; ++language) {
        if (language >= kTabLanguages) {
            shown = -1;
            break;
        }
        shown = language;
    }
    if (shown < 0) {
        // Nothing to show yet: the first language's tab, to write in.
        CreateView(0);
        shown = 0;
    }
    // ShowLanguage overwrites requestedLanguage. Putting the old value back means a fallback to
    // language 1 does not make the window forget that 3 was wanted for the next item.
    const int requested = requestedLanguage;
    ShowLanguage(shown);
    requestedLanguage = requested;
}

// The item's class picks the view. A null item or one of another class gives null, and CreateView
// then makes no tab.
std::unique_ptr<MinTextView> EditorFirstChildWin::MakeView() {
    if (dynamic_cast<RZHtmlTextItem*>(item) != nullptr)
        return std::make_unique<HtmlTextView>(tabWindow.get());
    if (dynamic_cast<RZTextItem*>(item) != nullptr)
        return std::make_unique<RZTextView>(tabWindow.get());
    return nullptr;
}

void EditorFirstChildWin::CreateView(int language) {
    if (tabNumbers[language] >= 0)
        return;
    std::unique_ptr<MinTextView> view = MakeView();
    if (!view)
        return;
    view->Load(item, static_cast<short>(language));
    view->SetEditMode(editMode);
    view->LoadFinished();
    // Tabs stand in language order, so the position is the number of earlier languages with a tab.
    // With tabs for 0 and 4, language 2 goes in at 1 and language 4 moves from 1 to 2.
    int position = 0;
    for (int earlier = 0; earlier < language; ++earlier)
        if (tabNumbers[earlier] >= 0)
            ++position;
    // The tab goes in at its position (the tab window answers its new count instead).
    if (tabWindow->AddTab(view->GetWindow(), GetPlainMessageText(kLanguageNames[language]),
                          position) < 0)
        return;
    const int tab = position;
    for (int later = language + 1; later < kLanguages; ++later)
        if (tabNumbers[later] >= 0)
            ++tabNumbers[later];
    tabNumbers[language] = tab;
    tabWindow->OnTabShown[static_cast<std::size_t>(tab)] =
        Link(this, static_cast<Link::Function>(&EditorFirstChildWin::QueryLanguage));
    // The handler runs when the tab number is set but before the view is in views, so
    // GetCurrentView cannot return this view yet.
    if (!view->IsHtml())
        viewCreated.Call(view->GetWindow());
    views[static_cast<std::size_t>(language)] = std::move(view);
}

// Takes the language's tab out and closes the gap in the numbers. With retire the view is hidden
// and kept alive in retiredViews; otherwise it is deleted at once. Nothing is stored here, so a
// caller that wants the edits must store first.
void EditorFirstChildWin::RemoveTab(int language, bool retire) {
    const int tab = tabNumbers[language];
    if (tab < 0)
        return;
    auto& view = views[static_cast<std::size_t>(language)];
    if (view) {
        tabWindow->RemoveTab(view->GetWindow());
        if (retire) {
            view->GetWindow()->Hide();
            retiredViews.push_back(std::move(view));
        }
        view.reset();
    } else {
        tabWindow->RemoveTabAt(tab);
    }
    tabNumbers[language] = -1;
    // Later languages move down by one: with tabs 0, 1 and 2 for languages 0, 2 and 4, removing
    // language 2 leaves language 4 at 1.
    for (int later = language + 1; later < kLanguages; ++later)
        if (tabNumbers[later] > tab)
            --tabNumbers[later];
    if (currentLanguage == language)
        currentLanguage = -1;
}

void EditorFirstChildWin::DiscardViews() {
    for (int language = 0; language < kLanguages; ++language)
        RemoveTab(language);
}

// Remembers the request even when the language has no tab, so that a later RebuildTabs can honour
// it. Without an item, or when called again from within its own tab selection, it does nothing.
void EditorFirstChildWin::ShowLanguage(int language) {
    if (item == nullptr || showingLanguage)
        return;
    language = LanguageIndex(language);
    requestedLanguage = language;
    if (tabNumbers[language] < 0)
        return;
    showingLanguage = true;
    tabWindow->SelectTab(tabNumbers[language]);
    currentLanguage = language;
    showingLanguage = false;
    if (MinTextView* view = GetCurrentView())
        view->TakeFocus();
}

// Called when a tab is shown. It translates the tab into its language, deactivates the old view
// and activates the new one; the order matters, as GetCurrentView follows currentLanguage.
long EditorFirstChildWin::QueryLanguage(void*) {
    // While tabs come and go the selection moves through tabs the user did not choose.
    if (changingTabs)
        return 0;
    const int tab = tabWindow->GetCurSel();
    const int language = GetTabLanguage(tab);
    if (language < 0 || language == currentLanguage)
        return 0;
    if (MinTextView* old = GetCurrentView())
        old->Deactivate();
    currentLanguage = language;
    // Only a tab chosen outside ShowLanguage counts as a new request; ShowLanguage has set its own
    // already.
    if (!showingLanguage)
        requestedLanguage = language;
    if (MinTextView* view = GetCurrentView())
        view->Activate();
    return 0;
}

int EditorFirstChildWin::GetTabLanguage(int tab) const {
    for (int language = 0; language < kLanguages; ++language)
        if (tab >= 0 && tabNumbers[language] == tab)
            return language;
    return -1;
}

MinTextView* EditorFirstChildWin::GetCurrentView() const {
    return currentLanguage >= 0 ? views[static_cast<std::size_t>(currentLanguage)].get() : nullptr;
}

EditorFirstChildWin::StoringScope::StoringScope(EditorFirstChildWin& window) : window(window) {
    ++window.storing;
}

EditorFirstChildWin::StoringScope::~StoringScope() {
    // Scopes nest: StoreAll holds one and StoreLanguage adds another, so the count goes 1, 2, 1,
    // 0. Only the drop to 0 acts on a waiting close, and it posts the message rather than sending
    // it, so that the storing code returns first.
    if (--window.storing > 0 || !window.closeWanted)
        return;
    window.closeWanted = false;
    if (RZFrameWnd* frame = window.GetFrame(); frame != nullptr && frame->GetHwnd() != nullptr)
        plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
}

// Refuses while a view is storing and notes the wish; the last StoringScope then asks the frame to
// close again.
bool EditorFirstChildWin::CanClose() {
    if (storing == 0)
        return true;
    closeWanted = true;
    return false;
}

// True also when there was nothing to store (no view or no item); false only after the view
// failed, with the error shown if there is a feedback manager.
bool EditorFirstChildWin::StoreLanguage(int language) {
    const StoringScope scope(*this);
    auto& view = views[static_cast<std::size_t>(LanguageIndex(language))];
    if (!view || item == nullptr)
        return true;
    if (view->Store(item, static_cast<short>(language)))
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(kStoreFailed));
    return false;
}

bool EditorFirstChildWin::StoreAll() {
    const StoringScope scope(*this);
    // Stops at the first failure, so later languages stay unstored and the user sees one error,
    // not several.
    for (int language = 0; language < kTabLanguages; ++language)
        if (!StoreLanguage(language))
            return false;
    return true;
}

bool EditorFirstChildWin::OpenHtmlFile() {
    if (dynamic_cast<RZHtmlTextItem*>(item) == nullptr)
        return false;
    const RZFrameWnd* frame = GetFrame();
    SelectFileDialog dialog(frame != nullptr ? frame->GetHwnd() : nullptr, FileDialog::OpenFile,
                            item->GetDatabaseEntry().GetPath() + DirEntry(SString("*.htm;*.html")));
    dialog.SetTitle(SString("Select file"));
    dialog.SetDefaultExtension(SString("htm"));
    dialog.AddFilter(SString("HTML-Format"), SString("*.htm;*.html"));
    dialog.AddFilter(SString("All"), SString("*"));
    if (!dialog.DoModal())
        return false;
    return LoadHtmlFile(dialog.Run());
}

bool EditorFirstChildWin::LoadHtmlFile(const DirEntry& file) {
    auto* html = dynamic_cast<RZHtmlTextItem*>(item);
    if (html == nullptr)
        return false;
    std::ifstream in(plat::ToLinuxPath(file.GetFull().GetStr()), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    const int language = requestedLanguage;
    html->SetText(SString(content.str().c_str()), language);
    // The language shows the file from now on, no longer the web page it may have come from.
    if (html->GetWebAddress().Len() > 0 &&
        (html->GetAddressLanguage() == -1 || html->GetAddressLanguage() == language))
        html->SetWebAddress(SString());
    // A fresh view shows the text on the language's tab.
    RemoveTab(language);
    CreateView(language);
    ShowLanguage(language);
    if (auto* view = dynamic_cast<HtmlTextView*>(views[static_cast<std::size_t>(language)].get()))
        view->ImportPage(file.GetFull(), file.GetFull(), html->sideFiles);
    return true;
}

bool EditorFirstChildWin::AnyModified() const {
    for (const auto& view : views)
        if (view && view->IsModified())
            return true;
    return false;
}

// The view gets the first chance, so a page can move within its own history; only when it declines
// does the window change the item. False means there was nowhere to go.
bool EditorFirstChildWin::RunHistoryCommand(unsigned long command) {
    if (MinTextView* view = GetCurrentView()) {
        const bool handled = command == kBackCommand      ? view->GoBack()
                             : command == kForwardCommand ? view->GoForward()
                                                          : view->GoHome();
        if (handled)
            return true;
    }
    // Home needs the same condition as Back: something earlier in the history.
    const bool allowed = command == kForwardCommand ? CanGoForward() : CanGoBack();
    if (!allowed)
        return false;
    // TakeItem stores only rich texts, so edits in an HTML view have to reach the item here,
    // before it is left.
    if (AnyModified())
        StoreAll();
    if (const MinTextView* view = GetCurrentView()) {
        const auto position = view->GetPosition();
        // Saves the scroll position while the history still stands at the item being left; the
        // calls below move it.
        SetScroll(position.first, position.second);
    }
    RZBaseTextItem* next = command == kBackCommand      ? Back()
                           : command == kForwardCommand ? Forward()
                                                        : Home();
    ShowItem(next);
    return true;
}

long EditorFirstChildWin::OnHistoryButton(void* button) {
    for (std::size_t i = 0; i < historyButtons.size(); ++i)
        if (historyButtons[i].get() == button)
            RunHistoryCommand(kHistoryButtons[i].command);
    return 0;
}

bool EditorFirstChildWin::ProcessMenuCommand(unsigned long command) {
    if (command == kBackCommand || command == kForwardCommand || command == kHomeCommand)
        return RunHistoryCommand(command);
    return FrameFirstChildWin::ProcessMenuCommand(command);
}

void EditorFirstChildWin::UpdateHistoryBar() {
    historyButtons[0]->Enable(CanGoBack());
    historyButtons[1]->Enable(CanGoForward());
    // Home follows CanGoBack, matching the test in RunHistoryCommand.
    historyButtons[2]->Enable(CanGoBack());
}

bool EditorFirstChildWin::IsHistoryBarShown() const {
    return historyBar->IsVisible();
}

void EditorFirstChildWin::Resize() {
    // Placing, showing or hiding the children may lead back here; the flag ends such a nested call
    // at once.
    if (resizing)
        return;
    resizing = true;
    const Size size = GetOutputSizePixel();
    // Too low a window gives its whole area to the text. The history commands still work then
    // through ProcessMenuCommand, which does not look at the bar.
    if (size.Height() >= kLeastHeightWithHistoryBar) {
        tabWindow->SetPosSizePixel(Point(0, 0),
                                   Size(size.Width(), size.Height() - kHistoryBarHeight));
        historyBar->SetPosSizePixel(Point(0, size.Height() - kHistoryBarHeight),
                                    Size(size.Width(), kHistoryBarHeight));
        historyBar->Show();
    } else {
        historyBar->Hide();
        tabWindow->SetPosSizePixel(Point(0, 0), size);
    }
    resizing = false;
}

void EditorFirstChildWin::OnFrameActivated() {
    if (MinTextView* view = GetCurrentView())
        view->TakeFocus();
}

DirEntry EditorFirstChildWin::GetItemFile() const {
    return item != nullptr ? item->GetDatabaseEntry() : DirEntry();
}
