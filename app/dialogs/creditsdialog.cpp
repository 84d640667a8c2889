/*
 * Builds two about boxes and an update question, and decides whether that question is asked at
 * all. Both about boxes fill their list, set a shared kind of title and lay a child logo window
 * over a picture control, which only supplies the position or marks the place. The logo window's
 * messages arrive at a static procedure, which finds the object through a map from window handle
 * to object. The update question writes its layout in code and fills in the texts when it opens.
 * Its check box is copied into a flag before the dialog closes, so ConfirmUpdate can read the
 * answer after DoModal returns.
 */
#include "app/dialogs/creditsdialog.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/settings/frameparams.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/system/resources.h"
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"
#include "platform/window/syscolor.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace {

// Catalog texts.
constexpr std::int32_t kOkText = 3;
constexpr std::int32_t kAcceptText = 653;
constexpr std::int32_t kLaterText = 654;
constexpr std::int32_t kAboutText = 712;
constexpr std::int32_t kProgramNameText = 959;
constexpr std::int32_t kNewerVersionOfferedText = 2115;
constexpr std::int32_t kDoNotAskAgainText = 2116;
constexpr std::int32_t kOfferedVersionText = 2620;
constexpr std::int32_t kInstalledVersionText = 2621;

// The logo picture of the framework's about box and the product's.
constexpr const char* kFrameworkLogoFile = "bitmaps/1404.bmp";
constexpr const char* kProductLogoFile = "bitmaps/5127.bmp";

// Where the logo windows find their objects.
std::map<plat::HWND, RZLogoWindow*>& LogoWindows() {
    // Created on the first call and shared by every logo window; it holds plain pointers, so each
    // object has to remove its own entry before it dies.
    static std::map<plat::HWND, RZLogoWindow*> windows;
    return windows;
}

// Returns the joined path by value; callers that pass c_str() on may use that pointer only within
// the same expression.
std::string CreditsResourcePath(const char* file) {
    return (std::filesystem::path(plat::GetResourceFolder()) / file).string();
}

// Only appends, so a second call on the same list would show the lines twice.
void FillCreditsList(plat::HWND list, const std::vector<SString>& lines) {
    for (const SString& line : lines)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
}

// GetWindowRect answers in screen coordinates while child windows are placed in client coordinates
// of their parent, so both corners are converted.
plat::RECT CreditsChildRect(plat::HWND dialog, plat::HWND child) {
    plat::RECT rect{};
    plat::GetWindowRect(child, &rect);
    plat::POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    plat::ScreenToClient(dialog, &corners[0]);
    plat::ScreenToClient(dialog, &corners[1]);
    return plat::RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

SString BuildDateText() {
    struct stat program {};
    if (stat("/proc/self/exe", &program) != 0)
        return SString();
    // The modification time is broken down as UTC, so the date does not depend on the time zone of
    // the machine.
    const std::time_t seconds = program.st_mtime;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%b %d %Y", &parts);
    return SString(text);
}

// When the build date cannot be read, the title still ends with an empty pair of parentheses.
SString CreditsTitle(const SString& editionName) {
    return GetPlainMessageText(kAboutText) + " " + editionName + "    (" + BuildDateText() + ")";
}

// Keeps the file name as a bare pointer and reads it again at each paint, so the string must
// outlive the window; the callers here pass constants.
RZLogoWindow::RZLogoWindow(plat::HWND dialog, const plat::RECT& place, const char* pictureFile,
                           std::function<void()> onClick)
    : pictureFile(pictureFile), onClick(std::move(onClick)) {
    // The window class is shared by all logo windows, so only the first one registers it.
    if (!plat::IsClassRegistered(kClassName))
        plat::RegisterClass(plat::WNDCLASS{kClassName, &Procedure});
    hwnd = plat::CreateWindowEx(0, kClassName, "", plat::WS_CHILD | plat::WS_VISIBLE, place.left,
                                place.top, place.right - place.left, place.bottom - place.top,
                                dialog, 0);
    // The entry is made after creation, so messages sent while the window is being created find no
    // object and get default handling.
    LogoWindows()[hwnd] = this;
}

RZLogoWindow::~RZLogoWindow() {
    // Removed before the window is destroyed, so messages sent during destruction no longer reach
    // this object.
    LogoWindows().erase(hwnd);
    // The dialog takes its child windows down with it, so the handle may already be gone here.
    if (plat::IsWindow(hwnd))
        plat::DestroyWindow(hwnd);
}

void RZLogoWindow::Paint() {
    plat::PAINTSTRUCT paint;
    const plat::HDC dc = plat::BeginPaint(hwnd, &paint);
    plat::RECT client{};
    plat::GetClientRect(hwnd, &client);
    // Filling first leaves a plain dialog-coloured area where the picture does not reach or cannot
    // be loaded.
    const plat::HBRUSH face = plat::CreateSolidBrush(plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::FillRect(dc, client, face);
    plat::DeleteObject(face);
    // The picture is loaded and freed within each paint, so no bitmap is held between paints.
    if (const plat::HBITMAP logo = plat::LoadImageFile(CreditsResourcePath(pictureFile).c_str())) {
        plat::DrawImage(dc, logo, 0, 0, 0, 0, false);
        plat::DeleteObject(logo);
    }
    plat::EndPaint(hwnd, &paint);
}

plat::LRESULT RZLogoWindow::Procedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                      plat::LPARAM lParam) {
    const auto found = LogoWindows().find(window);
    RZLogoWindow* logo = found != LogoWindows().end() ? found->second : nullptr;
    if (logo && message == plat::WM_PAINT) {
        logo->Paint();
        return 0;
    }
    // A press of either button is consumed even without an action, as in the product box, which
    // passes none.
    if (logo && (message == plat::WM_LBUTTONDOWN || message == plat::WM_RBUTTONDOWN)) {
        if (logo->onClick)
            logo->onClick();
        return 0;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

CCreditsDialog::CCreditsDialog(plat::CWnd* parent, CreditsContent content)
    : RZDialog(kTemplate, parent), content(std::move(content)) {}

CCreditsDialog::~CCreditsDialog() = default;

plat::BOOL CCreditsDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(plat::IDOK, GetUiMessageText(kOkText).GetStr());
    FillCreditsList(GetDlgItem(kLines), content.lines);
    const plat::HWND place = GetDlgItem(kLogo);
    // The hidden control serves as a placeholder: its rectangle in the dialog becomes the logo's.
    const plat::RECT rect = CreditsChildRect(m_hWnd, place);
    plat::ShowWindow(place, plat::SW_HIDE);
    // The action is copied, so content keeps its own.
    logo = std::make_unique<RZLogoWindow>(m_hWnd, rect, kFrameworkLogoFile, content.openHomePage);
    plat::SetWindowText(m_hWnd, CreditsTitle(content.editionName).GetStr());
    return 1;
}

CQuarnCreditsDia::CQuarnCreditsDia(plat::CWnd* parent, CreditsContent content)
    : RZDialog(kTemplate, parent), content(std::move(content)) {}

// Without the picture control or a readable picture size it returns early, leaving no logo window
// and the control as it was.
void CQuarnCreditsDia::PlaceLogo() {
    const plat::HWND picture = GetDlgItem(kLogo);
    int width = 0;
    int height = 0;
    if (!picture ||
        !plat::ReadImageFileSize(CreditsResourcePath(kProductLogoFile).c_str(), width, height))
        return;
    plat::ShowWindow(picture, plat::SW_HIDE);
    // Between the publisher's line and the list, at least kLogoGap above the list.
    const plat::RECT publisher = CreditsChildRect(m_hWnd, GetDlgItem(kPublisher));
    const plat::RECT list = CreditsChildRect(m_hWnd, GetDlgItem(kLines));
    plat::RECT client{};
    plat::GetClientRect(m_hWnd, &client);
    // Centres the picture in the free height. With the publisher ending at 40, the list starting
    // at 120 and a height of 60, top is 40 + 20 / 2 = 50. A height of 70 gives 45, whose bottom
    // edge 115 passes the limit 113, so top becomes 120 - 7 - 70 = 43.
    int top = publisher.bottom + (list.top - publisher.bottom - height) / 2;
    if (top + height > list.top - kLogoGap)
        top = list.top - kLogoGap - height;
    const int left = (client.right - width) / 2;
    logo = std::make_unique<RZLogoWindow>(m_hWnd, plat::RECT{left, top, left + width, top + height},
                                          kProductLogoFile, nullptr);
}

plat::BOOL CQuarnCreditsDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    FillCreditsList(GetDlgItem(kLines), content.lines);
    PlaceLogo();
    plat::SetWindowText(m_hWnd, CreditsTitle(content.editionName).GetStr());
    SetDlgItemText(kPublisher, content.publisher.GetStr());
    return 1;
}

CConfirmUpdateDia::CConfirmUpdateDia(plat::CWnd* parent, std::int32_t offered, std::int32_t running,
                                     bool offerDontAsk)
    : RZDialog(0, parent), offered(offered), running(running), offerDontAsk(offerDontAsk) {
    // The base gets template number 0 because the layout is supplied here from memory, before the
    // dialog is opened.
    SetTemplate(MakeTemplate());
}

plat::DialogTemplate CConfirmUpdateDia::MakeTemplate() {
    plat::DialogTemplate description;
    description.caption = "Update";
    description.cx = 220;
    description.cy = 104;
    const plat::DWORD right = plat::SS_RIGHT;
    // Each entry gives class, id, text, x, y, width, height and extra style. The texts stay empty
    // because OnInitDialog fills them. The buttons sit symmetrically: 44 units to the left of the
    // first, and 116 + 60 = 176 leaves 44 of 220 to the right of the second.
    description.items = {
        {"Static", kQuestion, "", 10, 8, 200, 20, 0},
        {"Static", kOfferedLabel, "", 10, 32, 120, 10, 0},
        {"Static", kOffered, "", 134, 32, 76, 10, right},
        {"Static", kRunningLabel, "", 10, 44, 120, 10, 0},
        {"Static", kRunning, "", 134, 44, 76, 10, right},
        {"Button", kDontAsk, "", 10, 60, 200, 10, plat::WS_TABSTOP | plat::BS_AUTOCHECKBOX},
        {"Button", plat::IDOK, "", 44, 80, 60, 14, plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON},
        {"Button", plat::IDCANCEL, "", 116, 80, 60, 14, plat::WS_TABSTOP},
    };
    return description;
}

plat::BOOL CConfirmUpdateDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kProgramNameText).GetStr());
    SetDlgItemText(kQuestion, GetMessageText(kNewerVersionOfferedText).GetStr());
    SetDlgItemText(kOfferedLabel, (GetMessageText(kOfferedVersionText) + ":").GetStr());
    SetDlgItemText(kRunningLabel, (GetMessageText(kInstalledVersionText) + ":").GetStr());
    SetDlgItemText(kOffered, std::to_string(offered));
    SetDlgItemText(kRunning, std::to_string(running));
    SetDlgItemText(kDontAsk, GetMessageText(kDoNotAskAgainText).GetStr());
    // Hiding the box leaves its row empty; the buttons do not move up.
    if (!offerDontAsk)
        plat::ShowWindow(GetDlgItem(kDontAsk), plat::SW_HIDE);
    SetDlgItemText(plat::IDOK, GetUiMessageText(kAcceptText).GetStr());
    SetDlgItemText(plat::IDCANCEL, GetUiMessageText(kLaterText).GetStr());
    return 1;
}

// Needs the check box window to exist, so it runs before the base class ends the dialog. When the
// box was not offered the flag is false whatever its state.
void CConfirmUpdateDia::ReadDontAsk() {
    dontAsk = offerDontAsk &&
              plat::SendMessage(GetDlgItem(kDontAsk), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CConfirmUpdateDia::OnOK() {
    ReadDontAsk();
    RZDialog::OnOK();
}

void CConfirmUpdateDia::OnCancel() {
    ReadDontAsk();
    RZDialog::OnCancel();
}

bool ConfirmUpdate(std::int32_t offered, bool offerDontAsk, FrameParams& frame,
                   std::int32_t running) {
    // The test uses only the stored version; running is merely displayed. With 105 stored, an
    // offer of 105 or lower gives the notice, if there is a feedback manager, and returns false,
    // while 106 opens the question.
    if (offered <= frame.dontAskUpdateVersion) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(3479);
        return false;
    }
    // Without an active frame the handle is null and the dialog is opened with no parent.
    plat::CWnd frameWindow(GetDialogHost().ActiveFrame());
    CConfirmUpdateDia dialog(frameWindow.m_hWnd ? &frameWindow : nullptr, offered, running,
                             offerDontAsk);
    const bool update = dialog.DoModal() == plat::IDOK;
    // Independent of the answer: declining 106 with the box checked stores 106, so the question
    // returns only for 107 or higher.
    if (dialog.IsDontAskChecked())
        frame.dontAskUpdateVersion = offered;
    return update;
}
