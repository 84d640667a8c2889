/*
 * Fills a tool bar control with buttons and gives it normal, hot and disabled images cut from one
 * strip. Both LoadToolBar overloads first replace the buttons through SetButtons, then set the
 * sizes, build the lists in imageList and hand them to the control with InstallLists.
 * ChangeButtonBitmaps repeats the image steps alone and then resizes the bar inside its rebar. At
 * run time OnWndMsg passes right clicks to a handler and answers tool tip questions, while
 * OnUpdateCmdUI asks a command target for the state of each button.
 */
#include "framework/window/alphatoolbar.h"

#include "framework/draw/imagelist.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/rebarcontrol.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/system/resources.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Joins two bytes, low byte first: 0x10, 0x01 gives 0x0110, that is 272. There is no bounds check,
// so the caller must know that at + 1 is inside the data.
unsigned ReadWord(const std::vector<std::uint8_t>& data, std::size_t at) {
    return unsigned(data[at]) | (unsigned(data[at + 1]) << 8);
}

// The update object of one button of a CAlphaToolBar.
class AlphaToolCmdUI : public plat::CCmdUI {
public:
    explicit AlphaToolCmdUI(CAlphaToolBar& bar) : bar(bar) {}
    void Enable(plat::BOOL on) override {
        bar.EnableButton(int(m_nID), on != 0);
        // This override replaces the base method, so the flag that tells that a handler has
        // decided the state must be set here.
        m_bEnableChanged = 1;
    }
    void SetCheck(int check) override { bar.CheckButton(int(m_nID), check != 0); }
    // Text from an update handler is dropped; SetButtons creates the buttons without a string.
    void SetText(const char*) override {}

private:
    CAlphaToolBar& bar;
};

} // namespace

// The output is touched only after all checks have passed, so a false result leaves the caller's
// structure as it was.
bool LoadToolBarResource(unsigned id, ToolBarResource& resource) {
    std::string folder = plat::GetResourceFolder();
    if (folder.empty())
        return false;
    std::ifstream file(folder + "/toolbars/" + std::to_string(id & 0xFFFF) + ".bin",
                       std::ios::binary);
    if (!file)
        return false;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
    // The size test stands first because ReadWord needs the eight header bytes to be there.
    if (data.size() < 8 || ReadWord(data, 0) != 1)
        return false;
    unsigned count = ReadWord(data, 6);
    // Three items need 8 + 2 * 3 = 14 bytes. Extra bytes after the last item are ignored.
    if (data.size() < 8 + 2 * std::size_t(count))
        return false;
    resource.width = int(ReadWord(data, 2));
    resource.height = int(ReadWord(data, 4));
    resource.ids.clear();
    for (unsigned item = 0; item < count; ++item)
        resource.ids.push_back(ReadWord(data, 8 + 2 * std::size_t(item)));
    return true;
}

CAlphaToolBar::CAlphaToolBar() = default;

CAlphaToolBar::~CAlphaToolBar() = default;

plat::BOOL CAlphaToolBar::Create(plat::CWnd* parent, plat::DWORD controlStyle, plat::UINT id) {
    plat::DWORD style =
        AlphaToolBarWindowStyle | controlStyle | plat::TBSTYLE_FLAT | plat::TBSTYLE_TRANSPARENT;
    if (!CToolBarCtrl::Create(style, plat::RECT{0, 0, 0, 0}, parent, id))
        return 0;
    return SubclassWindow() ? 1 : 0;
}

bool CAlphaToolBar::SetButtons(const unsigned* ids, int count) {
    // Deleting position 0 moves the rest down, so the loop empties the bar and a second load
    // replaces the buttons instead of adding to them.
    while (GetButtonCount() > 0)
        SendMessage(plat::TB_DELETEBUTTON, 0, 0);
    std::vector<plat::TBBUTTON> buttons(static_cast<std::size_t>(count));
    // Counts real buttons only: the commands 10, 0, 11 get image 0, a separator, and image 1.
    int image = 0;
    for (int i = 0; i < count; ++i) {
        plat::TBBUTTON& button = buttons[std::size_t(i)];
        button.idCommand = int(ids[i]);
        button.iString = -1;
        if (ids[i] == 0) {
            button.fsStyle = plat::BTNS_SEP;
            button.iBitmap = 0;
        } else {
            button.fsState = plat::TBSTATE_ENABLED;
            button.iBitmap = image++;
        }
    }
    return AddButtons(count, buttons.data());
}

// The control is given pointers to lists that imageList owns. Each CAlphaImageList::Create
// replaces those lists, so this has to run again after it. At depth 4 the disabled and hot
// pointers are null.
void CAlphaToolBar::InstallLists() {
    SetDisabledImageList(imageList.GetImageList(CAlphaImageList::Disabled));
    SetHotImageList(imageList.GetImageList(CAlphaImageList::Hot));
    CToolBarCtrl::SetImageList(imageList.GetImageList(CAlphaImageList::Normal));
}

int CAlphaToolBar::LoadToolBar(unsigned resourceId, int alpha) {
    ToolBarResource resource;
    if (!LoadToolBarResource(resourceId, resource))
        return 0;
    if (!SetButtons(resource.ids.data(), int(resource.ids.size())))
        return 0;
    // Each button is 8 wider and 7 higher than its image: a 16 x 15 image gives a 24 x 22 button.
    SetButtonSize(plat::SIZE{resource.width + 8, resource.height + 7});
    SendMessage(plat::TB_SETBITMAPSIZE, 0, plat::MAKELPARAM(resource.width, resource.height));
    // The item count includes separators, so it is never smaller than the number of images the
    // buttons refer to. The strip is loaded under the same number as the description.
    if (!imageList.Create(resource.width, resource.height, alpha, int(resource.ids.size())) ||
        !imageList.AddBitmap(resourceId))
        return 0;
    InstallLists();
    return 1;
}

int CAlphaToolBar::LoadToolBar(const unsigned* ids, int count, unsigned bitmapId, int alpha) {
    if (count <= 0 || !SetButtons(ids, count))
        return 0;
    Size buttonSize;
    return SetImageList(bitmapId, alpha, count, buttonSize) ? 1 : 0;
}

// Once the count is accepted, the button size is filled in before the lists are built, so the
// caller has it even if the list step fails.
bool CAlphaToolBar::SetImageList(unsigned bitmapId, int alpha, int count, Size& buttonSize) {
    if (count < 1)
        return false;
    Bitmap strip(bitmapId);
    Size size = strip.GetSize();
    // The strip is divided evenly and a remainder is dropped: 64 pixels for 4 slots give a width
    // of 16. The count test above keeps the divisor from being zero.
    int width = size.Width() / count;
    int height = size.Height();
    buttonSize = Size(width + 8, height + 7);
    SetButtonSize(plat::SIZE{buttonSize.Width(), buttonSize.Height()});
    SendMessage(plat::TB_SETBITMAPSIZE, 0, plat::MAKELPARAM(width, height));
    if (!imageList.Create(width, height, alpha, count) || !imageList.AddBitmap(bitmapId))
        return false;
    InstallLists();
    return true;
}

// The buttons keep their image numbers, so the new strip must hold its pictures in the same order.
// An empty bar has a count of 0 and gets false from SetImageList.
bool CAlphaToolBar::ChangeButtonBitmaps(unsigned bitmapId, int alpha) {
    Size buttonSize;
    if (!SetImageList(bitmapId, alpha, GetButtonCount(), buttonSize))
        return false;
    AdaptBandToNewSize();
    return true;
}

void CAlphaToolBar::AdaptBandToNewSize() {
    // The bar may also sit in an ordinary window; then there is no band to adapt and nothing
    // happens.
    plat::HWND parent = plat::GetParent(m_hWnd);
    if (parent == nullptr || plat::GetClassName(parent) != plat::REBARCLASSNAME)
        return;
    int bands = int(plat::SendMessage(parent, plat::RB_GETBANDCOUNT, 0, 0));
    for (int band = 0; band < bands; ++band) {
        plat::REBARBANDINFOA info;
        // Asks for the child handle alone, which is enough to find the band that holds this bar.
        info.fMask = plat::RBBIM_CHILD;
        plat::SendMessage(parent, plat::RB_GETBANDINFOA, plat::WPARAM(band),
                          reinterpret_cast<plat::LPARAM>(&info));
        if (info.hwndChild != m_hWnd)
            continue;
        // The layer's rebar lays its bands out from the children's sizes: resizing the bar
        // to its fixed horizontal size is what updates the band.
        plat::SIZE size{0, 0};
        if (GetMaxSize(&size)) {
            plat::RECT r{0, 0, 0, 0};
            plat::GetWindowRect(m_hWnd, &r);
            plat::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                               plat::SWP_NOMOVE | plat::SWP_NOZORDER);
        }
        return;
    }
}

bool CAlphaToolBar::FillButton(int position, Bitmap& image, unsigned& id) {
    id = 0;
    plat::TBBUTTON button;
    if (GetImageList() == nullptr || !GetButton(position, &button))
        return false;
    // Stored before the separator test, so the caller can read the command number even when the
    // result is false because there is no image.
    id = unsigned(button.idCommand);
    if (button.iBitmap < 0 || (button.fsStyle & plat::BTNS_SEP))
        return false;
    ImageList wrapped;
    wrapped.SetAsWrap(GetImageList());
    image = wrapped.GetBitmap(button.iBitmap, nullptr);
    return true;
}

void CAlphaToolBar::OnUpdateCmdUI(plat::CCmdTarget* target, plat::BOOL) {
    // One update object serves the whole pass, so index and command number are set anew for each
    // button before DoUpdate.
    AlphaToolCmdUI update(*this);
    update.m_pOther = this;
    update.m_nIndexMax = plat::UINT(GetButtonCount());
    for (int i = 0; i < GetButtonCount(); ++i) {
        plat::TBBUTTON button;
        if (!GetButton(i, &button) || (button.fsStyle & plat::BTNS_SEP))
            continue;
        update.m_nIndex = plat::UINT(i);
        update.m_nID = plat::UINT(button.idCommand);
        update.DoUpdate(target, 0);
    }
}

void CAlphaToolBar::OnRButtonUp(plat::POINT point) {
    // The message brings client coordinates; the point is converted in place. The handler receives
    // a pointer to a local and must not keep it after the call.
    plat::ClientToScreen(m_hWnd, &point);
    Point screen(point.x, point.y);
    rightClickHdl.Call(&screen);
}

plat::BOOL CAlphaToolBar::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    if (message == plat::WM_RBUTTONUP) {
        OnRButtonUp(plat::POINT{plat::PointParamX(lParam), plat::PointParamY(lParam)});
        // Returning 0 reports the message as not handled, although the handler has already been
        // called.
        return 0;
    }
    if (message == plat::WM_NOTIFY) {
        auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
        if (header == nullptr || header->code != plat::TTN_NEEDTEXTA)
            return 0;
        // The notification header is the first member of the tip structure, so the same pointer
        // can be read as either once the code is known.
        auto* info = reinterpret_cast<plat::NMTTDISPINFOA*>(lParam);
        // The fallback text is the command number in decimal. It is kept in a member because the
        // tip receives a bare pointer, which has to stay good after this method returns.
        tipText = std::to_string(header->idFrom);
        // The bar's own question for a button's name (its chevron menu, a screen reader) goes
        // to the window that holds the bar, which knows the commands' texts.
        if (header->hwndFrom == m_hWnd && plat::GetParent(m_hWnd) != nullptr) {
            // The parent is asked with a copy, so its answer does not write into the original
            // request. With the sender cleared, the test above would fail if the question came
            // back here, so it cannot go round in a circle.
            plat::NMTTDISPINFOA asked = *info;
            asked.hdr.hwndFrom = nullptr;
            asked.szText[0] = 0;
            asked.lpszText = nullptr;
            plat::SendMessage(plat::GetParent(m_hWnd), plat::WM_NOTIFY, 0,
                              reinterpret_cast<plat::LPARAM>(&asked));
            // The parent may answer with a pointer or fill the buffer. Both were emptied first, so
            // an old text is not taken for an answer, and an empty one keeps the number.
            const char* named = asked.lpszText != nullptr ? asked.lpszText : asked.szText;
            if (named != nullptr && *named != 0)
                tipText = named;
        }
        info->lpszText = tipText.data();
        info->hinst = nullptr;
        *result = 0;
        return 1;
    }
    (void)wParam;
    return 0;
}
