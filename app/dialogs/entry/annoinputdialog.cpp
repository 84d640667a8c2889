/*
 * Edits one annotation in several languages, with a tab and an edit page for each language. Texts
 * are loaded into the pages before the dialog opens and stored back after it closes with OK. A
 * page therefore holds its text in pageText while it has no window, and in the edit control while
 * it has one; the handover happens in its OnInitDialog and on WM_DESTROY. The mate sign is a
 * single byte in stored text and three characters on screen, converted on the way in and out.
 * Position, size and last language are kept in the chess settings.
 */
#include "app/dialogs/entry/annoinputdialog.h"

#include "app/chess/moveannoblock.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/tabcontrol.h"
#include "platform/window/screen.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kMateShown = "{#}";
constexpr char kMateByte = static_cast<char>(158);
constexpr char kOldMateByte = 4;
// The edit's size in tenths of a point.
constexpr int kEditTenths = 110;
// The pixel gaps of the layout.
constexpr int kEdge = 7;
constexpr int kPageTemplate = 5031;
constexpr int kAllLanguages = 7;
constexpr int kDefaultNinthLanguage = 12;

// Both mate bytes appear as the same three characters, so a text with the old byte comes back from
// StoredText with the newer one.
std::string ShownText(const std::string& stored) {
    std::string shown;
    for (const char character : stored)
        if (character == kMateByte || character == kOldMateByte)
            shown += kMateShown;
        else
            shown += character;
    return shown;
}

std::string StoredText(const std::string& shown) {
    std::string stored;
    // Steps three characters past a complete mate sign and one past anything else, so an
    // unfinished "{#" at the end is kept as typed. A sign the user types by hand is stored as the
    // mate byte too.
    for (std::size_t at = 0; at < shown.size();)
        if (shown.compare(at, 3, kMateShown) == 0) {
            stored += kMateByte;
            at += 3;
        } else {
            stored += shown[at++];
        }
    return stored;
}

// The tab of a language code: 7 the first, 0-6 the next seven, 8-17 the last.
int TabOfLanguage(int language) {
    // Language 7 is tested first because its tab leads the row: 7 gives tab 0, 3 gives tab 4 and
    // 12 gives tab 8. Values outside 0 to 7 all land on tab 8, so callers check the range.
    if (language == kAllLanguages)
        return 0;
    if (language >= 0 && language <= 6)
        return language + 1;
    return 8;
}

} // namespace

// ---- COneAnnoEdit ----

COneAnnoEdit::COneAnnoEdit() : RZDialog(kPageTemplate, nullptr), edit(new RZFigEdit) {}

COneAnnoEdit::~COneAnnoEdit() {
    delete edit;
}

void COneAnnoEdit::SetText(const SString& stored) {
    pageText = ShownText(stored.GetStr());
    if (initialised && edit)
        plat::SetWindowText(edit->m_hWnd, pageText);
}

SString COneAnnoEdit::GetText() const {
    // Works before, during and after the life of the window: the control is read only while it
    // exists, otherwise the text set or saved last is used.
    const std::string shown = initialised && edit && plat::IsWindow(edit->m_hWnd)
                                  ? plat::GetWindowText(edit->m_hWnd)
                                  : pageText;
    return SString(StoredText(shown).c_str());
}

plat::BOOL COneAnnoEdit::OnInitDialog() {
    edit->SetPointFont(kEditTenths, false);
    // The link is copied to the edit here, so the owner must set the page's actionLink before the
    // window is created.
    edit->actionLink = actionLink;
    RZDialog::OnInitDialog();
    edit->Attach(GetDlgItem(kEdit));
    edit->SetPointFont(kEditTenths, true);
    plat::SetWindowText(edit->m_hWnd, pageText);
    // Set only after the text is in the control, so change messages up to this point are not
    // converted; the call below then converts the whole text once.
    initialised = true;
    if (conversionEnabled)
        OnEditChange(&edit);
    return 1;
}

plat::BOOL COneAnnoEdit::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if ((wParam & 0xFFFF) == kEdit && ((wParam >> 16) & 0xFFFF) == plat::EN_CHANGE) {
        if (conversionEnabled && initialised)
            OnEditChange(&edit);
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// Does not pass the cancel to the base class; the page is only part of a dialog, so the owner
// decides through the link what to close.
void COneAnnoEdit::OnCancel() {
    if (cancelLink.IsSet())
        cancelLink.Call(this);
}

plat::LRESULT COneAnnoEdit::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
    if (message == plat::WM_DESTROY && initialised && edit && plat::IsWindow(edit->m_hWnd)) {
        // Last chance to read the control. Without this copy GetText would return the text from
        // before the user's edits once the dialog has closed.
        pageText = plat::GetWindowText(edit->m_hWnd);
        initialised = false;
    }
    // The new client width is in the low word and the height in the high word; the edit fills the
    // whole page.
    if (message == plat::WM_SIZE && initialised && edit)
        plat::SetWindowPos(edit->m_hWnd, nullptr, 0, 0, static_cast<int>(lParam & 0xFFFF),
                           static_cast<int>((lParam >> 16) & 0xFFFF),
                           plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    return RZDialog::WindowProc(message, wParam, lParam);
}

// ---- CAnnoInputDia ----

CAnnoInputDia::CAnnoInputDia(plat::CWnd* parent, const SString& caption)
    : RZTabbedDialog(5030, parent), caption(caption), languages(TabLanguages()) {
    SetHelpContext(131);
    for (auto& page : pages) {
        page = std::make_unique<COneAnnoEdit>();
        page->actionLink = Link(static_cast<LinkHdl*>(this),
                                static_cast<Link::Function>(&CAnnoInputDia::OnAction));
        page->cancelLink = Link(static_cast<LinkHdl*>(this),
                                static_cast<Link::Function>(&CAnnoInputDia::OnPageCancel));
    }
}

CAnnoInputDia::~CAnnoInputDia() {
    for (auto& page : pages)
        if (page->m_hWnd && plat::IsWindow(page->m_hWnd))
            plat::DestroyWindow(page->m_hWnd);
}

std::array<int, CAnnoInputDia::kPageCount> CAnnoInputDia::TabLanguages() {
    const ChessParams* chess = GetChessSettings();
    const int choice = chess ? chess->LangChoice[0] : 0;
    // The ninth tab follows the setting only for 8 to 17: a choice of 9 gives 9, while 7 or 20
    // gives the default 12. The order must agree with TabOfLanguage.
    return {kAllLanguages,
            0,
            1,
            2,
            3,
            4,
            5,
            6,
            choice >= 8 && choice <= 17 ? choice : kDefaultNinthLanguage};
}

// Must run before the dialog opens, as the tab labels depend on the texts. The index matters only
// for kind 32; an unknown kind leaves all pages empty.
void CAnnoInputDia::LoadTexts(const MoveAnnoBlock& block, int kind, int index) {
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const int language = languages[tab];
        SString text;
        if (kind == 2)
            text = block.GetText(language);
        else if (kind == 130)
            text = block.GetPreText(language);
        else if (kind == 32)
            text = block.GetGroupText(index, language);
        pages[tab]->SetText(text);
    }
}

// Writes every tab, including emptied ones, so that a deleted text reaches the block too. Kind and
// index must be those given to LoadTexts, or the texts land in another annotation.
void CAnnoInputDia::StoreTexts(MoveAnnoBlock& block, int kind, int index) const {
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const int language = languages[tab];
        const SString text = pages[tab]->GetText();
        if (kind == 2)
            block.SetText(text, 0, language);
        else if (kind == 32)
            block.SetGroupText(text, index, language);
        else if (kind == 130)
            block.SetPreText(text, 0, language);
    }
}

plat::BOOL CAnnoInputDia::OnInitDialog() {
    RZTabbedDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, caption.GetStr());
    tabs.SubclassWindow(GetDlgItem(kTabs));
    SetTabControl(&tabs);
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const int language = languages[tab];
        COneAnnoEdit& page = *pages[tab];
        // Decided before the page is added, because the page's OnInitDialog reads the flag to
        // choose whether to convert its text.
        if (IsLocalLetterLanguage(language))
            page.conversionEnabled = false;
        std::string label = LanguageTag(language).GetStr();
        // A star marks languages that already have a text; the labels are not updated while the
        // user types.
        if (page.GetText().Len() > 0)
            label += " *";
        AddPage(kPageTemplate, &page, label);
    }
    PlaceFromSettings();
    // Called directly because WindowProc ignores size messages until initialised is set below.
    LayOut();
    ShowPage(pages[0].get());
    initialised = true;
    return 0;
}

void CAnnoInputDia::PlaceFromSettings() {
    ChessParams* chess = GetChessSettings();
    // A place of 0, 0 counts as none stored. The dialog then keeps its template size and moves
    // only if there is an active frame.
    if (!chess || (chess->AnnoInputPos.X() == 0 && chess->AnnoInputPos.Y() == 0)) {
        const DialogHost& host = GetDialogHost();
        if (host.ActiveFrame()) {
            const plat::POINT corner = host.PopupPosition();
            plat::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                               plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        }
        return;
    }
    // A place stored on a larger screen is pulled back to half the screen's width or height.
    const int screenWidth = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    const int screenHeight = plat::GetSystemMetrics(plat::SM_CYSCREEN);
    // A reference, so the correction also changes the settings. On a screen 1920 wide, a stored x
    // of 2500 becomes 960.
    Point& place = chess->AnnoInputPos;
    if (place.X() > screenWidth)
        place = Point(screenWidth / 2, place.Y());
    if (place.Y() > screenHeight)
        place = Point(place.X(), screenHeight / 2);
    plat::RECT ok;
    plat::GetWindowRect(GetDlgItem(plat::IDOK), &ok);
    // The stored size is raised to at least four OK buttons wide and six high, so the button row
    // fits: a 75 by 23 button gives a minimum of 300 by 138.
    const int width = std::max(chess->AnnoInputSize.Width(), 4 * (ok.right - ok.left));
    const int height = std::max(chess->AnnoInputSize.Height(), 6 * (ok.bottom - ok.top));
    plat::SetWindowPos(m_hWnd, nullptr, place.X(), place.Y(), width, height,
                       plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

void CAnnoInputDia::LayOut() {
    // Keeps a size message that arrives during the layout from starting a second pass inside the
    // first.
    if (layingOut)
        return;
    layingOut = true;
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::RECT button;
    plat::GetWindowRect(GetDlgItem(plat::IDOK), &button);
    const int width = button.right - button.left;
    const int height = button.bottom - button.top;
    // Right-aligns three buttons of equal width. With a client width of 400 and buttons of 75, x
    // starts at 154, the others follow at 236 and 318, and the last ends at 393, one edge from the
    // border.
    int x = client.right - kEdge - 3 * width - 2 * kEdge;
    for (int id : {static_cast<int>(plat::IDOK), static_cast<int>(plat::IDCANCEL),
                   static_cast<int>(plat::IDHELP)}) {
        plat::SetWindowPos(GetDlgItem(id), nullptr, x, client.bottom - kEdge - height, width,
                           height, plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        x += width + kEdge;
    }
    const int tabWidth = client.right - 2 * kEdge;
    // Leaves one edge above the tabs, one between tabs and buttons and one below the buttons.
    const int tabHeight = client.bottom - height - 3 * kEdge;
    plat::SetWindowPos(tabs.m_hWnd, nullptr, kEdge, kEdge, tabWidth, tabHeight,
                       plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    plat::RECT item{0, 0, 0, 0};
    tabs.GetItemRect(0, &item);
    // The bottom of the first tab label is where the page area begins, so it must be read after
    // the tab control has its new size.
    const int row = item.bottom;
    for (auto& page : pages)
        if (page->m_hWnd)
            plat::SetWindowPos(page->m_hWnd, nullptr, 0, row, tabWidth - 2, tabHeight - row - 4,
                               plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    CenterPages();
    layingOut = false;
}

void CAnnoInputDia::SelectStartTab() {
    // The first tab with a text wins; the last used language counts only when all are empty. A
    // language outside 0 to 17 leaves the current page showing.
    for (std::size_t tab = 0; tab < pages.size(); ++tab)
        if (pages[tab]->GetText().Len() > 0) {
            ShowPage(pages[tab].get());
            return;
        }
    const ChessParams* chess = GetChessSettings();
    const int last = chess ? chess->InpAnnoLang : kAllLanguages;
    if (last >= 0 && last <= 17)
        ShowPage(pages[static_cast<std::size_t>(TabOfLanguage(last))].get());
}

int CAnnoInputDia::GetSelectedTab() const {
    return static_cast<int>(plat::SendMessage(tabs.m_hWnd, plat::TCM_GETCURSEL, 0, 0));
}

plat::BOOL CAnnoInputDia::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
    if (header && header->idFrom == kTabs && header->code == plat::TCN_SELCHANGE) {
        ShowSelectedPage();
        *result = 0;
        return 1;
    }
    return RZTabbedDialog::OnNotify(wParam, lParam, result);
}

void CAnnoInputDia::StoreSettings() {
    ChessParams* chess = GetChessSettings();
    if (!chess)
        return;
    // Without a selected tab the answer is -1 and the remembered language stays as it was.
    const int tab = GetSelectedTab();
    if (tab >= 0 && tab < kPageCount)
        chess->InpAnnoLang = languages[static_cast<std::size_t>(tab)];
    plat::RECT place;
    plat::GetWindowRect(m_hWnd, &place);
    chess->AnnoInputPos = Point(place.left, place.top);
    chess->AnnoInputSize = Size(place.right - place.left, place.bottom - place.top);
}

plat::LRESULT CAnnoInputDia::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam) {
    if (message == plat::WM_SIZE && initialised)
        LayOut();
    // The start tab is chosen once the dialog appears, after the default handling.
    if (message == plat::WM_SHOWWINDOW && wParam != 0) {
        const plat::LRESULT answer = RZTabbedDialog::WindowProc(message, wParam, lParam);
        SelectStartTab();
        return answer;
    }
    if (message == plat::WM_DESTROY) {
        // Settings come first, while the tab selection and window rectangle can still be read.
        // Destroying the pages then makes each one save its edit text for StoreTexts.
        StoreSettings();
        for (auto& page : pages)
            if (page->m_hWnd && plat::IsWindow(page->m_hWnd))
                plat::DestroyWindow(page->m_hWnd);
    }
    return RZTabbedDialog::WindowProc(message, wParam, lParam);
}

// Reached through the link each page hands to its edit; it closes the dialog as OK does.
long CAnnoInputDia::OnAction(void*) {
    EndDialog(plat::IDOK);
    return 0;
}

long CAnnoInputDia::OnPageCancel(void*) {
    // Any answer other than IDOK makes EditAnnotationTexts leave the block untouched.
    EndDialog(0);
    return 0;
}

bool EditAnnotationTexts(const SString& title, MoveAnnoBlock& block, int kind, int type) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CAnnoInputDia dialog(frame.Get(), title);
    dialog.LoadTexts(block, kind, type);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // The windows are gone by now, so this reads the texts the pages saved when they were
    // destroyed.
    dialog.StoreTexts(block, kind, type);
    return true;
}
