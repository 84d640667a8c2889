/*
 * Wraps the platform's tool bar control in a ToolBar window. RZToolBarCtrl receives the control's
 * messages, draws flashing and hot buttons and calls its owner back for tip texts, hot items and
 * right clicks. AddCommandIds fills the bar from a command set, and OnUpdateCmdUI later walks the
 * buttons with a CustomToolCmdUI that writes enabled and checked states back. Some methods take a
 * button's position and others its command number, and the two must not be mixed.
 */
#include "framework/window/toolbar.h"

#include "framework/draw/texture.h"
#include "framework/window/commandids.h"
#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"
#include "platform/window/window.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The tool bar's fixed platform styles: child, list, flat, tool tips, no resizing and no
// parent alignment; the bar is shown later.
constexpr unsigned long ToolBarStyle = 0x4000190C;
// The fixed child id of every tool bar.
constexpr int ToolBarChildId = 0xD888;
// The tool tip's automatic delay.
constexpr unsigned ToolTipDelay = 700;
// The capacity the tool-tip item list starts with.
constexpr int ToolTipItemCapacity = 16;
// The command number of separators and of entries beyond a set's capacity.
constexpr unsigned SeparatorCommand = 0xFFFFFFFFu;
// The room of a tool-tip text request's own buffer.
constexpr std::size_t NeedTextRoom = 80;

// Without the library globals this answers false, so the bar then draws as if visual styles were
// off.
bool VisualStylesOn() {
    const ZWData* data = GetPZWData();
    return data != nullptr && data->HasVisualStyles();
}

CRectangle Inclusive(const plat::RECT& r) {
    // A platform rectangle excludes its right and bottom edge, CRectangle includes them: 0 to 10
    // becomes 0 to 9.
    return CRectangle(r.left, r.top, r.right - 1, r.bottom - 1);
}

} // namespace

// ---- RZToolBarCtrl ----

RZToolBarCtrl::RZToolBarCtrl(ToolBar* owner) : owner(owner) {}

// Positions outside the table are ignored here and read as not flashing below, so a position of -1
// does no harm in either method.
void RZToolBarCtrl::SetFlash(int position, bool on) {
    if (position >= 0 && position < FlashCount)
        flash[std::size_t(position)] = on ? 1 : 0;
}

bool RZToolBarCtrl::IsFlashing(int position) const {
    return position >= 0 && position < FlashCount && flash[std::size_t(position)] != 0;
}

// Returning 1 means handled, with the answer in *result; 0 lets the message go on to its usual
// processing.
plat::BOOL RZToolBarCtrl::OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    // The pointer means something only for the two notify messages. For a mouse message lParam
    // holds coordinates, so the header must not be read there.
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    switch (message) {
    case plat::OCM_NOTIFY:
        // Only the bar's own reflected notifications count, not those of another window such as
        // the tool tip.
        if (header == nullptr || header->hwndFrom != m_hWnd)
            return 0;
        if (header->code == plat::NM_CUSTOMDRAW) {
            *result = OnCustomDraw(*reinterpret_cast<plat::NMTBCUSTOMDRAW*>(lParam));
            return 1;
        }
        if (header->code == plat::TBN_HOTITEMCHANGE) {
            const auto* change = reinterpret_cast<const plat::NMTBHOTITEM*>(lParam);
            // When the pointer leaves the bar there is no new hot item to report.
            if (!(change->dwFlags & plat::HICF_LEAVING) && owner != nullptr)
                owner->OnHotItemChange(static_cast<unsigned>(change->idNew));
        }
        return 0;
    case plat::WM_NOTIFY:
        if (header == nullptr ||
            (header->code != plat::TTN_NEEDTEXTA && header->code != plat::TTN_NEEDTEXTW))
            return 0;
        OnNeedText(*header);
        *result = 1;
        return 1;
    case plat::WM_RBUTTONUP:
        OnRightButtonUp(lParam);
        return 0;
    default:
        return 0;
    }
}

plat::LRESULT RZToolBarCtrl::OnCustomDraw(plat::NMTBCUSTOMDRAW& draw) {
    // The control sends the item stages only when this first stage asks for them; without this
    // answer no button would reach the code below.
    if (draw.nmcd.dwDrawStage == plat::CDDS_PREPAINT)
        return plat::CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != (plat::CDDS_ITEM | plat::CDDS_PREPAINT))
        return plat::CDRF_DODEFAULT;
    draw.clrBtnFace = static_cast<plat::COLORREF>(static_cast<unsigned long>(faceColor));
    // The control names the item by command number, while the flash table is indexed by position.
    const int position = CommandToIndex(static_cast<int>(draw.nmcd.dwItemSpec));
    // Flashing goes first, so a hot button that flashes shows the flash colour and not the hot
    // background.
    if (IsFlashing(position)) {
        DrawFlash(draw);
    } else if (VisualStylesOn() && (draw.nmcd.uItemState & plat::CDIS_HOT)) {
        const VisualStylist stylist(m_hWnd, SString("Button"), 1, 2);
        stylist.DrawBackground(draw.nmcd.hdc, Inclusive(draw.nmcd.rc));
    }
    return plat::CDRF_DODEFAULT;
}

// Paints only the ground and a raised edge. The caller then asks for default drawing, which puts
// image and text on top.
void RZToolBarCtrl::DrawFlash(plat::NMTBCUSTOMDRAW& draw) {
    const auto color = static_cast<plat::COLORREF>(static_cast<unsigned long>(flashColor));
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(draw.nmcd.hdc, draw.nmcd.rc, brush);
    // A brush is created for each drawing and must be deleted here, or every repaint would use up
    // another one.
    plat::DeleteObject(brush);
    // DrawEdge takes a pointer and may alter the rectangle, so it gets a copy and the control's
    // own stays as it was.
    plat::RECT edge = draw.nmcd.rc;
    plat::DrawEdge(draw.nmcd.hdc, &edge, plat::EDGE_RAISED, plat::BF_RECT);
    // Opaque mode with the same colour gives the button text a ground that matches the flash.
    plat::SetBkMode(draw.nmcd.hdc, plat::OPAQUE);
    plat::SetBkColor(draw.nmcd.hdc, color);
    draw.nStringBkMode = plat::OPAQUE;
}

void RZToolBarCtrl::OnNeedText(plat::NMHDR& header) {
    auto id = static_cast<unsigned>(header.idFrom);
    const auto& ansi = reinterpret_cast<plat::NMTTDISPINFOA&>(header);
    // With this flag idFrom is a window handle and not a command number, so the number is fetched
    // from that window.
    if (ansi.uFlags & plat::TTF_IDISHWND)
        id = static_cast<unsigned>(plat::GetDlgCtrlID(reinterpret_cast<plat::HWND>(header.idFrom)));
    textBuffer = owner != nullptr ? owner->GetToolTipText(id) : SString();
    // One place is kept for the closing zero, so at most 79 characters are copied and longer texts
    // are cut.
    const std::size_t length = std::min<std::size_t>(textBuffer.Len(), NeedTextRoom - 1);
    if (header.code == plat::TTN_NEEDTEXTA) {
        auto& info = reinterpret_cast<plat::NMTTDISPINFOA&>(header);
        std::copy_n(textBuffer.GetStr(), length, info.szText);
        info.szText[length] = 0;
        info.lpszText = info.szText;
    } else {
        auto& info = reinterpret_cast<plat::NMTTDISPINFOW&>(header);
        char16_t* wide = textBuffer.CreateWCHARArr(0);
        std::size_t n = 0;
        // The wide text is measured by itself, up to its zero, since its length need not equal the
        // byte length computed above.
        while (n < NeedTextRoom - 1 && wide[n] != 0) {
            info.szText[n] = wide[n];
            ++n;
        }
        info.szText[n] = 0;
        // The converted array belongs to this method, and its text has been copied into the
        // request's buffer by now.
        delete[] wide;
        info.lpszText = info.szText;
    }
    // Only the stacking order changes: the flags make the call ignore the zero position and size
    // and keep the tip from being activated.
    plat::SetWindowPos(header.hwndFrom, plat::HWND_TOP, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
}

void RZToolBarCtrl::OnRightButtonUp(plat::LPARAM point) {
    plat::CPoint screen;
    screen.x = plat::PointParamX(point);
    screen.y = plat::PointParamY(point);
    // Mouse messages carry client coordinates, but the handler gets screen coordinates.
    plat::ClientToScreen(m_hWnd, &screen);
    if (owner != nullptr)
        owner->GetRightClickHdl().Call(&screen);
}

// ---- CustomToolCmdUI ----

void CustomToolCmdUI::Enable(plat::BOOL on) {
    // Tells DoUpdate that the state has been decided, so it does not disable the button for want
    // of a handler.
    m_bEnableChanged = 1;
    static_cast<ToolBar*>(m_pOther)->EnableButton(static_cast<int>(m_nIndex), on != 0);
}

void CustomToolCmdUI::SetCheck(int check) {
    auto* bar = static_cast<ToolBar*>(m_pOther);
    const unsigned current = bar->GetButtonStyle(static_cast<int>(m_nIndex));
    // The state sits in bits 16 to 23. Only the two check bits are cleared, so others, such as
    // enabled, survive. An enabled autosize button, 0x00040010, becomes 0x00050012 with check 1.
    unsigned state =
        (current >> 16) & ~unsigned(plat::TBSTATE_CHECKED | plat::TBSTATE_INDETERMINATE);
    if (check == 1)
        state |= plat::TBSTATE_CHECKED;
    else if (check == 2)
        state |= plat::TBSTATE_INDETERMINATE;
    // The check style is added even for check 0, so a button that has been through here stays a
    // check button.
    const unsigned style = (current & 0xFFu) | plat::BTNS_CHECK;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style | (state << 16));
}

void CustomToolCmdUI::SetText(const char*) {}

// ---- ToolBar: construction ----

ToolBar::ToolBar(Window* parentWindow, int style) {
    // Attaching to the parent comes first because it yields the number passed on to the creation.
    const int number = AttachToParent(parentWindow);
    InitToolBar(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, number);
}

ToolBar::ToolBar(CWnd* parentWnd, int style) {
    InitWindowBeforeCreate();
    InitToolBar(parentWnd, style, 0);
}

ToolBar::~ToolBar() {
    delete toolTipCtrl;
    toolTipCtrl = nullptr;
    delete toolTipItems;
    toolTipItems = nullptr;
}

void ToolBar::InitToolBar(CWnd* parentWnd, int style, int number) {
    CreateToolBar(parentWnd, style, number);
    FinishControlCreate();
    // The tip lookups use this list without a null test, so no tip text may be set or asked for
    // before this point.
    toolTipItems = new PointerList<ToolTipItem>(ToolTipItemCapacity, true);
}

void ToolBar::CreateToolBar(CWnd* parentWnd, int style, int) {
    unsigned long platformStyle = 0;
    TranslateControlStyles(platformStyle, style);
    // The fixed styles are added after the translation, so they hold whatever style the caller
    // passed.
    platformStyle |= ToolBarStyle;
    // The window class has to be known to the platform before a window of that class can be
    // created.
    plat::RegisterToolBarClass();
    toolBarCtrl = new RZToolBarCtrl(this);
    // The control starts with an empty rectangle, so it has no size until it is laid out.
    CreateNativeControl(toolBarCtrl, plat::TOOLBARCLASSNAME, platformStyle, 0, plat::RECT{},
                        parentWnd, ToolBarChildId);
}

// ---- Buttons ----

void ToolBar::AddCommandIds(CommandIds& ids) {
    SetImageList(ids.GetImageList());
    SetDisabledImageList(ids.GetImageList());
    // The strings go in before the buttons, which refer to them by index through iString.
    if (ids.HasTexts())
        toolBarCtrl->AddStrings(ids.GetPWinStringList());
    const int count = ids.Count();
    // A negative count would turn into a huge size here, so it is raised to 0.
    std::vector<plat::TBBUTTON> buttons(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        plat::TBBUTTON& button = buttons[std::size_t(i)];
        // The capacity is tested first, so GetCommandId is not called for an entry beyond it. With
        // a capacity of 5 and a count of 6, entry 5 becomes a separator.
        if (i >= ids.GetCapacity() || ids.GetCommandId(i) == SeparatorCommand) {
            button.fsStyle = plat::BTNS_SEP | plat::BTNS_AUTOSIZE;
            continue;
        }
        button.idCommand = static_cast<int>(ids.GetCommandId(i));
        button.iBitmap = ids.GetBitmapId(i);
        button.fsState = plat::TBSTATE_ENABLED;
        button.fsStyle = plat::BTNS_AUTOSIZE;
        button.iString = i;
    }
    // The buttons must be in the bar before EnableToolTips, which reads their number and
    // rectangles from the control.
    toolBarCtrl->AddButtons(count, buttons.data());
    if (!ids.HasToolTips())
        return;
    EnableToolTips();
    for (int i = 0; i < count; ++i) {
        // Separators and entries beyond the capacity share one command number, so they also share
        // one tip item, and the last text set for it stays.
        const unsigned command = i >= ids.GetCapacity() ? SeparatorCommand : ids.GetCommandId(i);
        SetToolTipText(command, ids.GetToolTipText(i));
    }
}

void ToolBar::EnableCommand(int id, bool enable) {
    toolBarCtrl->EnableButton(id, enable);
}

void ToolBar::EnableButton(int position, bool enable) {
    plat::TBBUTTON button;
    // The control enables by command number, so the position is translated first; a position
    // without a button changes nothing.
    if (toolBarCtrl->GetButton(position, &button))
        toolBarCtrl->EnableButton(button.idCommand, enable);
}

void ToolBar::PressButton(unsigned id, bool pressed) {
    toolBarCtrl->PressButton(static_cast<int>(id), pressed);
}

void ToolBar::FlashBtn(int position, bool on) {
    // Repeats the range test of SetFlash so that a position which cannot flash causes no repaint
    // either.
    if (position < 0 || position >= RZToolBarCtrl::FlashCount)
        return;
    toolBarCtrl->SetFlash(position, on);
    plat::RECT rect;
    // Only this button's area is redrawn; OnCustomDraw reads the new flag when the paint arrives.
    if (toolBarCtrl->GetItemRect(position, &rect))
        plat::InvalidateRect(GetHWND(), &rect, 1);
}

void ToolBar::ChangeButtonText(unsigned id, const SString& text) {
    // The info structure wants a writable string, so the text is copied. When memory runs out the
    // old text stays.
    char* buffer = new (std::nothrow) char[text.Len() + 1];
    if (buffer == nullptr)
        return;
    // The extra character is the closing zero.
    std::copy_n(text.GetStr(), text.Len() + 1, buffer);
    plat::TBBUTTONINFOA info;
    info.dwMask = plat::TBIF_TEXT | plat::TBIF_COMMAND;
    info.idCommand = static_cast<int>(id);
    info.pszText = buffer;
    toolBarCtrl->SetButtonInfo(static_cast<int>(id), &info);
    delete[] buffer;
}

void ToolBar::ChangeImageIndex(unsigned id, int image) {
    plat::TBBUTTONINFOA info;
    info.dwMask = plat::TBIF_IMAGE;
    info.iImage = image;
    toolBarCtrl->SetButtonInfo(static_cast<int>(id), &info);
}

void ToolBar::SetButtonStyle(int position, unsigned style) {
    plat::TBBUTTONINFOA info;
    // TBIF_BYINDEX makes the first argument of SetButtonInfo a position; without it the control
    // would take it for a command number.
    info.dwMask = plat::TBIF_STYLE | plat::TBIF_STATE | plat::TBIF_BYINDEX;
    // The packed value has the style in bits 0 to 7 and the state in bits 16 to 23, as
    // GetButtonStyle returns it: 0x00050012 is style 0x12 and state 5.
    info.fsStyle = static_cast<plat::BYTE>(style & 0xFF);
    info.fsState = static_cast<plat::BYTE>((style >> 16) & 0xFF);
    toolBarCtrl->SetButtonInfo(position, &info);
}

unsigned ToolBar::GetButtonStyle(int position) {
    plat::TBBUTTONINFOA info;
    info.dwMask = plat::TBIF_STYLE | plat::TBIF_STATE | plat::TBIF_BYINDEX;
    // A position without a button answers 0, which cannot be told from a button with neither style
    // nor state bits.
    if (toolBarCtrl->GetButtonInfo(position, &info) < 0)
        return 0;
    return unsigned(info.fsStyle) | (unsigned(info.fsState) << 16);
}

// ---- Images ----

namespace {

// The list a value holds, or none when it holds no created list.
plat::CImageList* InstalledList(ImageList& value) {
    plat::CImageList* list = value.GetPCImageList();
    return list != nullptr && list->IsCreated() ? list : nullptr;
}

} // namespace

void ToolBar::SetImageList(const ImageList& list) {
    // The copy is stored first because the control is given a pointer into this member, which
    // lives as long as the bar, and not into the caller's object.
    imageList = list;
    toolBarCtrl->SetImageList(InstalledList(imageList));
}

void ToolBar::SetDisabledImageList(const ImageList& list) {
    disabledImageList = list;
    toolBarCtrl->SetDisabledImageList(InstalledList(disabledImageList));
}

int ToolBar::AddReserveBitmap(const Bitmap& bitmap) {
    plat::CImageList* list = toolBarCtrl->GetImageList();
    // Without an installed list there is nothing to extend, and the answer is 0.
    if (list == nullptr)
        return 0;
    ImageList wrapper;
    wrapper.SetAsWrap(list);
    // Magenta pixels of the bitmap are the ones treated as transparent.
    wrapper.Add(bitmap, Color(ColorMagenta));
    toolBarCtrl->SetImageList(list);
    // This is the number of images after adding, not the index of the new one: one image added to
    // five answers 6.
    return list->GetImageCount();
}

// ---- Sizes ----

Size ToolBar::GetMaxSize() {
    plat::SIZE size{0, 0};
    toolBarCtrl->GetMaxSize(&size);
    return Size(size.cx, size.cy);
}

Size ToolBar::GetDesiredSize() {
    // The control packs the height into the high word, so 0x00160017 gives 22. The width stays 0,
    // so callers get only a height from here.
    return Size(0, static_cast<int>((toolBarCtrl->GetButtonSize() >> 16) & 0xFFFF));
}

void ToolBar::EnableChevron() {
    // The current extended styles are read and kept, since setting the new one alone would drop
    // them.
    toolBarCtrl->SetExtendedStyle(toolBarCtrl->GetExtendedStyle() | plat::TBSTYLE_EX_CHEVRON);
}

// ---- Tool tips ----

void ToolBar::EnableToolTips() {
    // The tip control is created at the first call and kept until the destructor deletes it.
    if (toolTipCtrl == nullptr) {
        toolTipCtrl = new plat::CToolTipCtrl;
        toolTipCtrl->Create(toolBarCtrl, plat::TTS_NOPREFIX);
    }
    for (int i = 0; i < toolBarCtrl->GetButtonCount(); ++i) {
        plat::TBBUTTON button;
        plat::RECT rect;
        toolBarCtrl->GetButton(i, &button);
        toolBarCtrl->GetItemRect(i, &rect);
        // No text is stored with the tool. The tip asks for it when it is shown, which leads
        // through OnNeedText to GetToolTipText, so a text changed later needs no new registration.
        toolTipCtrl->AddTool(toolBarCtrl, plat::LPSTR_TEXTCALLBACK, &rect,
                             static_cast<unsigned>(button.idCommand));
    }
    toolTipCtrl->SetDelayTime(ToolTipDelay);
    toolBarCtrl->SetToolTips(toolTipCtrl);
}

ToolTipItem* ToolBar::FindToolTipItem(unsigned id) const {
    for (int i = 0; i < toolTipItems->GetCount(); ++i) {
        if ((*toolTipItems)[i]->command == id)
            return (*toolTipItems)[i];
    }
    return nullptr;
}

void ToolBar::SetToolTipText(unsigned id, const SString& text) {
    // An existing item is overwritten, which keeps one item per command, as the first-match search
    // expects.
    if (ToolTipItem* item = FindToolTipItem(id)) {
        item->text = text;
        return;
    }
    auto* item = new ToolTipItem{text, id};
    const int before = toolTipItems->GetCount();
    toolTipItems->Append(item);
    // An unchanged count is the sign that the list did not take the item, so it still belongs to
    // this method and is deleted here.
    if (toolTipItems->GetCount() == before)
        delete item;
}

SString ToolBar::GetToolTipText(unsigned id) {
    const ToolTipItem* item = FindToolTipItem(id);
    // An unknown command gives an empty text, so OnNeedText needs no case of its own for it.
    return item != nullptr ? item->text : SString();
}

void ToolBar::DumpToolTips() {}

// ---- Update pass and framework operations ----

void ToolBar::OnUpdateCmdUI(plat::CCmdTarget* target, plat::BOOL disableIfNoHandler) {
    CustomToolCmdUI update;
    update.m_pOther = this;
    update.m_nIndexMax = static_cast<plat::UINT>(toolBarCtrl->GetButtonCount());
    // The count is read again on each pass because an update handler may add or remove buttons.
    for (int i = 0; i < toolBarCtrl->GetButtonCount(); ++i) {
        plat::TBBUTTON button;
        // Separators carry no command to update, and a button that cannot be read is passed over.
        if (!toolBarCtrl->GetButton(i, &button) || (button.fsStyle & plat::BTNS_SEP))
            continue;
        update.m_nIndex = static_cast<plat::UINT>(i);
        update.m_nID = static_cast<plat::UINT>(button.idCommand);
        const bool enabled = (button.fsState & plat::TBSTATE_ENABLED) != 0;
        // Only an enabled button can be disabled for want of a handler; one that is already
        // disabled is left as it is unless a handler acts.
        update.DoUpdate(target, enabled ? disableIfNoHandler : 0);
    }
}

void ToolBar::OnHotItemChange(unsigned) {}

void ToolBar::ChangeBackgroundTexture(const Texture& texture) {
    Texture copy(texture);
    // With visual styles on, the face colour that OnCustomDraw hands to the control keeps its
    // earlier value.
    if (!VisualStylesOn())
        toolBarCtrl->SetFaceColor(copy.GetColor(this));
    // The base class gets a texture made from the colour alone, so any pattern in the given
    // texture is not passed on.
    OutputDevice::ChangeBackgroundTexture(Texture(copy.GetColor()));
}

bool ToolBar::ProcessCommandMsg(unsigned long command) {
    // The bar handles no command itself: the parent decides, and without a parent the command
    // counts as not handled.
    return parent != nullptr && parent->ProcessCommandMsg(command);
}

bool ToolBar::ProcessNotifyMsg(unsigned, long) {
    // The bar's notifications are dealt with in RZToolBarCtrl::OnWndMsg, so nothing is claimed as
    // handled here.
    return false;
}

bool ToolBar::OwnPaintingAllowed() const {
    // The platform control paints the bar, with OnCustomDraw adding to it.
    return false;
}
