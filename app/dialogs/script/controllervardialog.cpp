/*
 * Keeps slider rows and script variables in step, in both directions. Variables come and go
 * through the ControllerVarView calls: an added one gets five child windows and a change link back
 * to the dialog, and dropping it takes both away. A user's move arrives as WM_HSCROLL and is
 * written into the variable, while a change of the variable arrives through its link and moves the
 * slider. An entry's index in the vector decides its control ids and its place, so a removal
 * rebuilds the entries. Once the window exists, destroying it also ends the object.
 */
#include "app/dialogs/script/controllervardialog.h"

#include "app/dialogs/rzframedialog.h"
#include "app/game/script/commandinterpreter.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/system/messagequeue.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <cstring>
#include <string>

namespace {

// The layout of the entries, in client pixels.
constexpr int kFirstColumnX = 10;
// A group box is 340 wide, so the first column ends at 350 and 20 pixels stay free between the
// columns.
constexpr int kSecondColumnX = 370;
constexpr int kFirstRowY = 9;
constexpr int kRowHeight = 79;
constexpr int kButtonGap = 18;
// The width of the whole window including its frame, unlike the positions above, which count from
// the client area's corner.
constexpr int kDialogWidth = 720;
constexpr int kBottomMargin = 37;
constexpr int kLabelFontPoints = 8;

std::string DecimalText(std::int32_t value) {
    return std::to_string(value);
}

// The window starts with no size at the origin; it becomes visible only when LayOut gives it a
// rectangle.
plat::HWND MakeControlWindow(const char* className, const std::string& text, plat::DWORD style,
                             plat::HWND parent, int id) {
    return plat::CreateWindowEx(0, className, text, plat::WS_CHILD | plat::WS_VISIBLE | style, 0, 0,
                                0, 0, parent, static_cast<plat::UINT>(id));
}

void PlaceControlWindow(plat::HWND control, int x, int y, int width, int height) {
    plat::SetWindowPos(control, plat::HWND_TOP, x, y, width, height,
                       plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

// The face of the frame settings' dialog font.
SString DialogFontFace() {
    // Without bound frame settings, or with an empty face name in them, the fixed face is used.
    const FrameParams* frame = GetFrameSettings();
    return frame && frame->sansSerifFace.Len() > 0 ? frame->sansSerifFace
                                                   : SString("MS Sans Serif");
}

} // namespace

// The list is held by reference and called again in the destructor, so it must outlive the dialog.
ControllerVarDialog::ControllerVarDialog(ControllerVarList& list, plat::CWnd* parent)
    : RZModelessDialog(kTemplate, parent), list(list) {
    plat::LOGFONT description;
    // A negative height asks for the character height without internal leading: 8 points at 96
    // dots per inch are 10.67, rounded to 11 pixels.
    description.lfHeight = -plat::MulDiv(kLabelFontPoints, 96, 72);
    std::strncpy(description.lfFaceName, DialogFontFace().GetStr(),
                 sizeof description.lfFaceName - 1);
    font = plat::CreateFontIndirect(&description);
}

ControllerVarDialog::~ControllerVarDialog() {
    list.OnDialogGone(this);
    // DestroyEntry also clears the change links, which would otherwise go on pointing at a deleted
    // dialog. The variables must therefore still exist here.
    for (Entry& entry : entries)
        DestroyEntry(entry);
    entries.clear();
    // The labels were given this font without owning it, so it goes after them.
    if (font)
        plat::DeleteObject(font);
}

ControllerVarDialog* ControllerVarDialog::Open(ControllerVarList& list, plat::CWnd* parent) {
    // The window classes must be registered before Create and before MakeEntry makes controls of
    // them by name.
    plat::RegisterTrackBarClass();
    plat::RegisterButtonClass();
    plat::RegisterStaticClass();
    auto* dialog = new ControllerVarDialog(list, parent);
    // Must be in place before Create, which looks up the template, and stays until the function
    // returns.
    const DialogFolderSwitch library(FrameResourceFolder());
    if (!dialog->Create(kTemplate, parent)) {
        // Without a window nothing else would delete the object. After success the caller must not
        // delete it by itself, but use Close.
        delete dialog;
        return nullptr;
    }
    plat::ShowWindow(dialog->m_hWnd, plat::SW_SHOW);
    return dialog;
}

plat::BOOL ControllerVarDialog::OnInitDialog() {
    // The base's texts, without the modeless base's centring.
    RZDialog::OnInitDialog();
    // Answering 1 leaves the choice of the first focused control to the dialog manager.
    return 1;
}

// The link passes its argument as an untyped pointer, which OnVariableChanged takes to be the
// variable that changed.
Link ControllerVarDialog::ChangeLink() {
    return Link(this, static_cast<Link::Function>(&ControllerVarDialog::OnVariableChanged));
}

// The index must be the place the entry will take in the vector, since the ids follow from it:
// entry 2 gets slider 2, group box 1002 and labels 2002, 3002 and 4002. The caller still has to
// set the position and lay the controls out.
ControllerVarDialog::Entry ControllerVarDialog::MakeEntry(ControllerVariable& variable, int index) {
    Entry entry;
    entry.variable = &variable;
    // Only the first slider starts a group; the later ones belong to it.
    const plat::DWORD sliderStyle = plat::WS_TABSTOP | (index == 0 ? plat::WS_GROUP : 0);
    // The group box first, so that it lies below the controls inside it.
    entry.groupBox = MakeControlWindow("Button", variable.GetName().GetStr(), plat::BS_GROUPBOX,
                                       m_hWnd, kGroupBoxBase + index);
    entry.slider =
        MakeControlWindow(plat::TRACKBAR_CLASS, std::string(), sliderStyle, m_hWnd, index);
    // The text is a placeholder until AddVariable writes the value.
    entry.valueLabel =
        MakeControlWindow("Static", "val", plat::SS_LEFT, m_hWnd, kValueLabelBase + index);
    entry.minimumLabel = MakeControlWindow("Static", DecimalText(variable.GetMinimum()),
                                           plat::SS_LEFT, m_hWnd, kMinimumLabelBase + index);
    entry.maximumLabel = MakeControlWindow("Static", DecimalText(variable.GetMaximum()),
                                           plat::SS_LEFT, m_hWnd, kMaximumLabelBase + index);
    for (plat::HWND label : {entry.valueLabel, entry.minimumLabel, entry.maximumLabel})
        plat::SendMessage(label, plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font), 0);
    // The range must be set before a position: a trackbar starts with 0 to 100 and would cut a
    // position of 120 down to 100.
    plat::SendMessage(entry.slider, plat::TBM_SETRANGEMIN, 0, variable.GetMinimum());
    plat::SendMessage(entry.slider, plat::TBM_SETRANGEMAX, 0, variable.GetMaximum());
    return entry;
}

// Resets the entry to nulls at the end, so a second call on it does nothing.
void ControllerVarDialog::DestroyEntry(Entry& entry) {
    for (plat::HWND control :
         {entry.slider, entry.groupBox, entry.valueLabel, entry.minimumLabel, entry.maximumLabel})
        if (control)
            plat::DestroyWindow(control);
    if (entry.variable)
        entry.variable->GetChangeLink() = Link();
    entry = Entry();
}

void ControllerVarDialog::AddVariable(ControllerVariable& variable) {
    if (GetEntryCount() >= kMaxEntries)
        return;
    // The count is read before the entry is appended, so it is the new entry's index; on the next
    // line the same entry is found at count minus one.
    entries.push_back(MakeEntry(variable, GetEntryCount()));
    SetSliderPosition(GetEntryCount() - 1, variable.GetInteger());
    LayOut();
    // Bound only when the entry is in the vector, so that OnVariableChanged can find it. A
    // variable refused above keeps its link as it was.
    variable.GetChangeLink() = ChangeLink();
}

// The variable must still be alive, because DestroyEntry writes to its change link. One that is
// not shown is ignored.
void ControllerVarDialog::DropVariable(ControllerVariable& variable) {
    const int dropped = FindEntry(&variable);
    if (dropped < 0)
        return;
    // The entries after it move up: their controls are made again with the ids of their new
    // places, showing what they showed.
    std::vector<ControllerVariable*> kept;
    for (Entry& entry : entries) {
        // The pointer has to be saved before DestroyEntry, which sets it to null.
        if (entry.variable != &variable)
            kept.push_back(entry.variable);
        DestroyEntry(entry);
    }
    entries.clear();
    // AddVariable reads the current integer, so a label that still showed 40 after the script
    // assigned 64 now shows 64.
    for (ControllerVariable* shown : kept)
        AddVariable(*shown);
    // Needed when nothing was kept, as AddVariable then never ran: with no rows the buttons move
    // up to 9 + 18 = 27.
    LayOut();
}

void ControllerVarDialog::Close() {
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
    else
        delete this;
}

// Changes only what is shown, not the variable. An index out of range is ignored.
void ControllerVarDialog::SetSliderPosition(int entry, std::int32_t value) {
    if (entry < 0 || entry >= GetEntryCount())
        return;
    plat::SendMessage(entries[entry].slider, plat::TBM_SETPOS, 1, value);
    plat::SetWindowText(entries[entry].valueLabel, DecimalText(value));
}

long ControllerVarDialog::OnVariableChanged(void* variable) {
    const int found = FindEntry(static_cast<const ControllerVariable*>(variable));
    // An unknown variable falls back to the first entry, whose slider is then set to that entry's
    // own value. With no entries the test below ends the call.
    const int entry = found < 0 ? 0 : found;
    if (entry >= GetEntryCount())
        return 0;
    const InterpreterValue* value = entries[entry].variable->GetValue();
    return static_cast<long>(
        plat::SendMessage(entries[entry].slider, plat::TBM_SETPOS, 1, value->GetRaw()));
}

// The position is asked of the slider, because the one in the message has only 16 bits and is
// meaningful only for the thumb codes.
void ControllerVarDialog::OnHScroll(int code, int, plat::HWND control) {
    if (code < plat::TB_LINEUP || code > plat::TB_THUMBTRACK || entries.empty())
        return;
    const int found = FindEntryOfControl(control);
    Entry& entry = entries[found < 0 ? 0 : found];
    const auto position =
        static_cast<std::int32_t>(plat::SendMessage(entry.slider, plat::TBM_GETPOS, 0, 0));
    // A value of another type is left alone, though the label still follows the slider.
    if (auto* integer = dynamic_cast<IntegerValue*>(entry.variable->GetValue()))
        integer->Set(position);
    plat::SetWindowText(entry.valueLabel, DecimalText(position));
}

void ControllerVarDialog::OnDefaults() {
    for (int entry = 0; entry < GetEntryCount(); ++entry) {
        SetSliderPosition(entry, entries[entry].variable->GetDefault());
        entries[entry].variable->ResetToDefault();
    }
}

void ControllerVarDialog::OnOK() {
    // The base's OK destroys the window and with it this object.
    RZModelessDialog::OnOK();
    // The object is gone by now, so only the static function may be used here, no member.
    if (CommandInterpreter* script = CommandInterpreter::GetControllerStopTarget())
        script->Interrupt();
}

plat::BOOL ControllerVarDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word holds the control's id; the notification code in the high word is not looked
    // at.
    if ((wParam & 0xFFFF) == kDefaultsButton) {
        OnDefaults();
        return 1;
    }
    return RZModelessDialog::OnCommand(wParam, lParam);
}

plat::LRESULT ControllerVarDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                              plat::LPARAM lParam) {
    // A trackbar reports its moves to its parent, with its own window handle in lParam.
    if (message == plat::WM_HSCROLL) {
        OnHScroll(static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF),
                  reinterpret_cast<plat::HWND>(lParam));
        return 0;
    }
    return RZModelessDialog::WindowProc(message, wParam, lParam);
}

// Up to two entries stand in one column. From three on, the left column takes the larger half: 3
// give 2 rows, 5 give 3, 20 give 10. With 3 entries, index 2 is the first of the right column, at
// 370, 9.
void ControllerVarDialog::LayOut() {
    const int count = GetEntryCount();
    const int rows = count <= 2 ? count : (count + 1) / 2;
    for (int index = 0; index < count; ++index) {
        const Entry& entry = entries[index];
        const int x = index < rows ? kFirstColumnX : kSecondColumnX;
        const int y = kFirstRowY + kRowHeight * (index < rows ? index : index - rows);
        PlaceControlWindow(entry.groupBox, x, y, 340, 70);
        PlaceControlWindow(entry.slider, x + 68, y + 35, 204, 28);
        PlaceControlWindow(entry.valueLabel, x + 155, y + 12, 30, 16);
        PlaceControlWindow(entry.minimumLabel, x + 12, y + 33, 30, 16);
        PlaceControlWindow(entry.maximumLabel, x + 306, y + 33, 30, 16);
    }
    const int bottom = kFirstRowY + kRowHeight * rows;
    plat::RECT button{};
    // The size of the Defaults button in the template serves for both buttons.
    plat::GetWindowRect(GetDlgItem(kDefaultsButton), &button);
    const int width = button.right - button.left;
    const int height = button.bottom - button.top;
    PlaceControlWindow(GetDlgItem(plat::IDOK), kFirstColumnX, bottom + kButtonGap, width, height);
    PlaceControlWindow(GetDlgItem(kDefaultsButton), kDialogWidth - kFirstColumnX - width,
                       bottom + kButtonGap, width, height);
    // This sets the outer size, so caption and frame use up part of the width and of the bottom
    // margin. The position given is ignored.
    plat::SetWindowPos(m_hWnd, plat::HWND_TOP, 0, 0, kDialogWidth,
                       bottom + kButtonGap + height + kBottomMargin,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

int ControllerVarDialog::FindEntry(const ControllerVariable* variable) const {
    for (int index = 0; index < GetEntryCount(); ++index)
        if (entries[index].variable == variable)
            return index;
    return -1;
}

// Compares sliders only; the handle of a label or group box gives -1.
int ControllerVarDialog::FindEntryOfControl(plat::HWND control) const {
    for (int index = 0; index < GetEntryCount(); ++index)
        if (entries[index].slider == control)
            return index;
    return -1;
}
