/*
 * Lets the user pick a file or folder and shows the path in a titled frame. shownPath is the
 * working copy and value the bound variable: SetPath writes both, StoreValue copies the first to
 * the second, and LoadValue displays shownPath only. The browse handlers end in SetPath, which
 * also posts the change to the page. GetSize has to run before Create, because it sets the margin
 * the layout is built from.
 */
#include "app/dialogs/controls/pathcontrols.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/core/window/registeredmessages.h"
#include "app/dialogs/browseforfolder.h"
#include "app/dialogs/filedialog.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/window/gdi.h"

#include <algorithm>

namespace {

// The sunken edge of a typed path's field, as the pages' other edit fields have.
constexpr plat::DWORD PathClientEdge = 0x200;

// SetPath packs this number into the high word of a WM_COMMAND parameter, so it has to fit in 16
// bits.
plat::UINT PathChangedMessage() {
    return GetRegisteredMessages().pathChanged;
}

} // namespace

// shownPath is filled from the variable here and not read from it again. Code that changes the
// path later has to use SetPath; a direct write to the variable would not be shown and the next
// StoreValue would replace it.
RZControlDirEntry::RZControlDirEntry(const SString& caption, const SString& name, DirEntry& value,
                                     const Link& configureLink)
    : RZAutoDialogControl(caption, name), value(value), shownPath(value),
      configureLink(configureLink) {
    heightLines = 2.0;
    actionLink = Link(this, static_cast<Link::Function>(&RZControlDirEntry::BrowseFile));
}

Size RZControlDirEntry::GetSize(int availableWidth, int lineHeight) {
    margin = static_cast<std::int32_t>(lineHeight * 0.4);
    return RZAutoDialogControl::GetSize(availableWidth, lineHeight);
}

// With margin 8, a width of 400 gives 376 * 0.12 = 45.12, so 45. A width of 100 gives 9.12, raised
// to 10, and 600 gives 69.12, cut to 60.
int RZControlDirEntry::BrowseButtonWidth(int width, int margin) {
    const double wanted = (width - 3 * margin) * 0.12;
    return static_cast<int>(std::min(60.0, std::max(10.0, wanted)));
}

void RZControlDirEntry::Create(plat::HWND parent, const Point& position, const Size& size) {
    const int x = position.X();
    const int y = position.Y();
    const int width = size.Width();
    const int height = size.Height();
    const int m = margin;
    // For a height of 40 and margin 8, inner is 24 and v is 8 + 4 = 12. The button then covers 12
    // to 36, half a margin below the middle, which leaves room for the frame's title.
    const int inner = height - 2 * m;
    const int v = (height - inner) / 2 + m / 2;
    const int b = BrowseButtonWidth(width, m);
    frameWindow =
        MakeAutoControlWindow(plat::WC_BUTTON, caption, AutoControlStyle | plat::BS_GROUPBOX,
                              CellRect(position, size), parent, AddId(AllocateControlId()));
    // With the same numbers and a width of 400, the text starts at 9, 17 and is 329 wide and 20
    // high. It ends at 338, ten pixels before the button at 348.
    const Point textAt(x + static_cast<int>(1.2 * m), y + static_cast<int>(v + 0.6 * m + 1.0));
    const int textWidth = static_cast<int>(width - 3.2 * m - b);
    // A typed path's field takes the shown path's place, below the frame's title.
    const plat::RECT textPlace = CellRect(textAt, Size(textWidth, static_cast<int>(0.85 * inner)));
    // SetFocus, StoreValue and LoadValue test the same flag to know which kind of window
    // pathWindow is, so typed must not change while the windows exist. The static's first text is
    // a placeholder that LoadValue replaces.
    if (typed)
        pathWindow =
            MakeAutoControlWindow(plat::WC_EDIT, SString(), AutoControlStyle | plat::ES_AUTOHSCROLL,
                                  textPlace, parent, AddId(AllocateControlId()), PathClientEdge);
    else
        pathWindow = MakeAutoControlWindow(plat::WC_STATIC, SString("Test"), AutoControlStyle,
                                           textPlace, parent, AddId(AllocateControlId()));
    // The button object has to exist before its window, and is subclassed only once the window is
    // there. On failure it is dropped, so a non-null browseButton means a usable window.
    browseButton = std::make_unique<RZControlButtonImpl>(this);
    if (CreateAutoControlWindow(*browseButton, plat::WC_BUTTON, SString("..."), AutoControlStyle,
                                CellRect(Point(x + width - b - m + 1, y + v), Size(b, inner)),
                                parent, AddId(AllocateControlId())))
        browseButton->SubclassWindow();
    else
        browseButton.reset();
}

void RZControlDirEntry::DestroyWindows() {
    pathWindow.reset();
    browseButton.reset();
    frameWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlDirEntry::SetFocus() {
    // A typed chooser whose field could not be made falls through to the browse button.
    if (typed && pathWindow)
        plat::SetFocus(pathWindow->m_hWnd);
    else if (browseButton)
        plat::SetFocus(browseButton->m_hWnd);
}

// For an untyped chooser the window's text is never read back, because it may be a shortened form;
// the full path comes from shownPath.
void RZControlDirEntry::StoreValue() {
    if (typed && pathWindow) {
        SString text(plat::GetWindowText(pathWindow->m_hWnd).c_str());
        text.EraseLeadingChars(' ').EraseTrailingChars(' ');
        shownPath = DirEntry(text);
    }
    value = shownPath;
}

void RZControlDirEntry::LoadValue() {
    if (!pathWindow)
        return;
    if (typed) {
        plat::SetWindowText(pathWindow->m_hWnd, shownPath.GetFull().GetStr());
        return;
    }
    const SString full = shownPath.GetFull();
    const SString namePart = shownPath.GetName();
    SString shown = full;
    if (const plat::HDC dc = plat::GetDC(pathWindow->m_hWnd)) {
        // Measured in the font the window draws with, not the device's default.
        const auto font = reinterpret_cast<plat::HGDIOBJ>(
            plat::SendMessage(pathWindow->m_hWnd, plat::WM_GETFONT, 0, 0));
        // A null font means the window uses the system font, so the device context is left as it
        // is.
        const plat::HGDIOBJ oldFont = font ? plat::SelectObject(dc, font) : nullptr;
        plat::RECT client;
        plat::GetClientRect(pathWindow->m_hWnd, &client);
        const int clientWidth = client.right - client.left;
        const auto width = [dc](const SString& text) {
            plat::SIZE extent{0, 0};
            plat::GetTextExtentPoint32A(dc, text.GetStr(), static_cast<int>(text.Len()), &extent);
            return extent.cx;
        };
        // The first guess takes the average letter's width; letters wider than the average
        // can leave it too wide, so folders are dropped until the text fits or only the name
        // is left.
        const int fullWidth = width(full);
        if (fullWidth > clientWidth) {
            // A path of 60 characters measuring 400 pixels in a window of 200 starts at 200 * 60 /
            // 400 - 3 = 27 characters. The divisor cannot be 0 here, as fullWidth is larger than
            // clientWidth.
            int n = clientWidth * static_cast<int>(full.Len()) / fullWidth - 3;
            // The bare name is the fallback if no shortened form fits; its own width is not
            // checked.
            shown = namePart;
            for (; n > static_cast<int>(namePart.Len()); --n) {
                const SString limited = shownPath.GetFullLimited(static_cast<unsigned>(n));
                if (width(limited) <= clientWidth) {
                    shown = limited;
                    break;
                }
            }
        }
        // The old font goes back before the context is released, so the window's font does not
        // stay selected in it.
        if (oldFont)
            plat::SelectObject(dc, oldFont);
        plat::ReleaseDC(pathWindow->m_hWnd, dc);
    }
    plat::SetWindowText(pathWindow->m_hWnd, shown.GetStr());
}

// Typing in the edit field does not count as a change here; only the command posted by SetPath
// does.
bool RZControlDirEntry::IsCommandChange(std::int32_t code) const {
    return code == static_cast<std::int32_t>(PathChangedMessage());
}

void RZControlDirEntry::FillNotification(DialogNotification& notification) {
    notification.code = static_cast<std::int32_t>(PathChangedMessage());
    notification.value = notification.code;
}

// Both copies are set before the message is posted, so the page finds the new path when it handles
// the command. Without a dialog or an id the path is still set, but nothing is announced.
void RZControlDirEntry::SetPath(const DirEntry& path) {
    shownPath = path;
    value = path;
    LoadValue();
    if (dialog && !ids.empty())
        plat::PostMessage(dialog, plat::WM_COMMAND,
                          plat::MAKEWPARAM(static_cast<unsigned>(ids[0]), PathChangedMessage()), 0);
}

long RZControlDirEntry::BrowseFile(void*) {
    FileDialog chooser(GetDialogHost().ActiveFrame(), FileDialog::OpenFile);
    configureLink.Call(&chooser);
    // A file that does not exist yet still serves as the start if its folder exists. Otherwise the
    // chooser keeps what the configure link gave it.
    if (shownPath.Exists() || shownPath.GetPath().Exists()) {
        SString start = shownPath.GetFull();
        // A pattern such as "*.pgn" starts with the catalog's file name and its extension.
        if (shownPath.GetBase() == SString("*") && shownPath.GetExtension() != SString("*")) {
            start = shownPath.GetPath().GetFull(true) + GetPlainMessageText(PatternNameMessage);
            if (shownPath.GetExtension().Len() > 0)
                start += SString(".") + shownPath.GetExtension();
        }
        chooser.SetFileName(start);
    }
    if (chooser.DoModal())
        SetPath(DirEntry(chooser.GetFileName()));
    return 0;
}

// The base constructor has already set actionLink to BrowseFile; replacing it here is what makes
// the button open the folder chooser.
RZControlPathDirEntry::RZControlPathDirEntry(const SString& caption, const SString& name,
                                             DirEntry& value, const Link& configureLink)
    : RZControlDirEntry(caption, name, value, configureLink) {
    actionLink = Link(this, static_cast<Link::Function>(&RZControlPathDirEntry::BrowseFolder));
}

long RZControlPathDirEntry::BrowseFolder(void*) {
    // The chooser works on a copy, so cancelling leaves the shown path alone.
    DirEntry folder = shownPath;
    if (BrowseForFolder(caption, folder))
        SetPath(folder);
    return 0;
}
