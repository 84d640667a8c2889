/*
 * Builds a dialog whose slot fields are created at run time, because their number is asked first,
 * and turns what they hold into the event's player order. CreateManualPairingDialog asks and
 * creates, OnInitDialog lays the fields out through MakeSlots, and callers fill them with
 * SetSlotName or AssignEntry. The edit fields are the only store of the names, so they must be
 * read before the window goes. OK and Cancel both end in Conclude, which stores the pairing on OK,
 * detaches from the assistant, tells it the outcome and closes the window, in that order.
 */
#include "app/onlinedialogs/events/manualpairingdialog.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/online/events/servertournament.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/messagequeue.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
constexpr int kHelpButton = 9;
// Pixels between two rows of slots beyond a field's height.
constexpr int kSlotRowGap = 4;

// The control's rectangle in the dialog's client coordinates.
plat::RECT ClientRectOf(plat::HWND dialog, plat::HWND control) {
    plat::RECT rect{};
    plat::GetWindowRect(control, &rect);
    plat::POINT topLeft{rect.left, rect.top};
    plat::POINT bottomRight{rect.right, rect.bottom};
    plat::ScreenToClient(dialog, &topLeft);
    plat::ScreenToClient(dialog, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Each slot takes two consecutive control ids, the number field first and the name field after it:
// slot 0 has 100 and 101, slot 3 has 106 and 107. With at most 50 slots the ids end at 199; the
// controls from the template must stay outside that range.
int NameControl(int slot) {
    return CManualPairingDia::kFirstSlotControl + 2 * slot + 1;
}

bool HoldsText(const std::string& text) {
    return !text.empty();
}

} // namespace

CManualPairingDia::CManualPairingDia(HostingAssistant& assistant, plat::CWnd* parent, int slots)
    : RZModelessDialog(kTemplate, parent), assistant_(&assistant), slots_(slots) {}

// Reports the closing only if Conclude or ForgetAssistant has not already cleared the pointer, so
// the assistant is not told twice and is not called once it has been forgotten.
CManualPairingDia::~CManualPairingDia() {
    if (assistant_)
        assistant_->OnManualPairingDialogClosed();
}

plat::BOOL CManualPairingDia::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    MakeSlots();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCaption).GetStr());
    return 1;
}

// The template's model label and name field serve as measures for one slot: their positions give
// the margins, sizes and distances of all the created fields. They are hidden at the end and never
// hold a player.
void CManualPairingDia::MakeSlots() {
    const plat::RECT label = ClientRectOf(m_hWnd, GetDlgItem(kModelLabel));
    const plat::RECT field = ClientRectOf(m_hWnd, GetDlgItem(kModelName));
    const plat::RECT ok = ClientRectOf(m_hWnd, GetDlgItem(kOkButton));
    const int left = label.left;
    const int top = field.top;
    const int right = field.right;
    const int height = field.bottom - field.top;
    const int pitch = height + kSlotRowGap;
    const int labelWidth = label.right - label.left;
    const int fieldWidth = field.right - field.left;
    const int fieldOffset = field.left - label.left;
    const plat::LRESULT font = plat::SendMessage(m_hWnd, plat::WM_GETFONT, 0, 0);
    for (int i = 0; i < slots_; ++i) {
        // Even indexes go into the left column and odd ones into the right, shifted by the model
        // field's right edge; i / 2 is the row. Indexes 4 and 5, shown as slots 5 and 6, therefore
        // share the third row and form a pair.
        const int x = left + (i % 2 == 1 ? right : 0);
        const int y = top + (i / 2) * pitch;
        // The number is a disabled edit field, so the user can neither change it nor tab into it.
        plat::HWND number = plat::CreateWindowEx(
            0, plat::WC_EDIT, std::to_string(i + 1),
            plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_DISABLED | plat::ES_RIGHT, x, y,
            labelWidth, height, m_hWnd, static_cast<plat::UINT>(kFirstSlotControl + 2 * i));
        plat::HWND name = plat::CreateWindowEx(
            0, plat::WC_EDIT, "",
            plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::WS_TABSTOP, x + fieldOffset,
            y, fieldWidth, height, m_hWnd, static_cast<plat::UINT>(NameControl(i)));
        // Controls made with CreateWindowEx do not take over the dialog's font by themselves;
        // without this message they would show the system font.
        for (plat::HWND control : {number, name})
            plat::SendMessage(control, plat::WM_SETFONT, static_cast<plat::WPARAM>(font), 1);
    }
    const int buttonWidth = ok.right - ok.left;
    const int buttonHeight = ok.bottom - ok.top;
    // Half the slots rounded up gives the rows, so an odd last slot still gets one. With 5 slots,
    // a pitch of 24 and a top of 10 the buttons start at 3 * 24 + 20 = 92, below a last row that
    // starts at 58.
    const int row = ((slots_ + 1) / 2) * pitch + 2 * top;
    // The gap spreads three buttons from the left margin to the right column's outer edge, which
    // lies at 2 * right. With left 10, right 200 and buttons 60 wide it is (400 - 180 - 10) / 2 =
    // 105, so they start at 10, 175 and 340, and the last ends at 400.
    const int gap = (2 * right - 3 * buttonWidth - left) / 2;
    const int buttons[] = {kOkButton, kHelpButton, kCancelButton};
    for (int b = 0; b < 3; ++b)
        plat::MoveWindow(GetDlgItem(buttons[b]), left + b * (buttonWidth + gap), row, buttonWidth,
                         buttonHeight, 1);
    // The client area as wide as Cancel's right edge plus the left margin and as high as the
    // buttons' row plus the top margin; the frame keeps its own size around it.
    plat::RECT place{};
    plat::RECT inside{};
    plat::GetWindowRect(m_hWnd, &place);
    plat::GetClientRect(m_hWnd, &inside);
    const int frameWidth = (place.right - place.left) - (inside.right - inside.left);
    const int frameHeight = (place.bottom - place.top) - (inside.bottom - inside.top);
    plat::MoveWindow(m_hWnd, place.left, place.top,
                     left + 3 * buttonWidth + 2 * gap + left + frameWidth,
                     row + buttonHeight + top + frameHeight, 1);
    plat::ShowWindow(GetDlgItem(kModelLabel), plat::SW_HIDE);
    plat::ShowWindow(GetDlgItem(kModelName), plat::SW_HIDE);
}

void CManualPairingDia::SetSlotName(const SString& name, int slot) {
    if (slot >= 0 && slot < slots_)
        SetDlgItemText(NameControl(slot), name.GetStr());
}

SString CManualPairingDia::GetSlotText(int slot) const {
    return slot >= 0 && slot < slots_ ? SString(GetDlgItemText(NameControl(slot)).c_str())
                                      : SString();
}

// Reads the fields afresh at each call, so an answer is a snapshot and does not follow later
// typing.
std::vector<EventDirector::Entry> CManualPairingDia::GetEntries() const {
    std::vector<EventDirector::Entry> entries;
    for (int i = 0; i < slots_; ++i)
        entries.push_back(
            {SString(std::to_string(i + 1).c_str()), !HoldsText(GetDlgItemText(NameControl(i)))});
    return entries;
}

std::unique_ptr<RZPopupMenu> CManualPairingDia::BuildSlotMenu(unsigned firstCommand) const {
    const std::vector<EventDirector::Entry> entries = GetEntries();
    if (entries.empty())
        return nullptr;
    auto menu = std::make_unique<RZPopupMenu>();
    // Entry and slot share the index, so the chosen command minus firstCommand is the slot for
    // SetSlotName: with 1000 as the first command, 1002 is slot 2, shown as 3.
    for (std::size_t i = 0; i < entries.size(); ++i)
        menu->AppendMenu(entries[i].free ? plat::MF_STRING : plat::MF_GRAYED | plat::MF_DISABLED,
                         firstCommand + static_cast<unsigned>(i), entries[i].text.GetStr());
    return menu;
}

// Replaces the event's whole player list. It needs both the assistant and the living edit fields,
// which is why Conclude calls it before it clears the pointer.
void CManualPairingDia::StorePairing() {
    InvitedEvent* event = assistant_ ? assistant_->GetCurrentEvent() : nullptr;
    if (!event)
        return;
    PlayerCollector& players = event->GetPlayers();
    players.Clear();
    for (int i = 0; i < slots_; ++i) {
        SString name = GetSlotText(i);
        // The place in the list decides the pairing, so an empty slot must still fill its place.
        // Anna, nothing, Ben and Carl become Anna, EMPTY002, Ben and Carl; if the gap were
        // skipped, Ben would move up and meet Anna.
        if (name.Len() == 0) {
            char empty[16];
            std::snprintf(empty, sizeof empty, "EMPTY%03d", i + 1);
            name = SString(empty);
        }
        players.FindOrAdd(name, 0, 1);
    }
}

void CManualPairingDia::OnOK() {
    Conclude(true);
}

void CManualPairingDia::OnCancel() {
    Conclude(false);
}

void CManualPairingDia::Conclude(bool finish) {
    // If the user declines the question, nothing has been stored or reported yet and the dialog
    // stays open.
    if (!AskOkCancel(GetUiMessageText(finish ? kMsgFinishQuestion : kMsgCancelQuestion)))
        return;
    HostingAssistant* assistant = assistant_;
    if (finish)
        StorePairing();
    // Cleared before the calls below, which use the local copy, so a destructor that runs later
    // does not report the closing again.
    assistant_ = nullptr;
    if (assistant) {
        assistant->OnManualPairingDialogClosed();
        if (finish)
            assistant->FinishRegistration();
        else
            assistant->CancelTournamentSetup();
    }
    EndWindow();
}

void CManualPairingDia::EndWindow() {
    if (m_hWnd)
        plat::DestroyWindow(m_hWnd);
}

CManualPairingDia* CreateManualPairingDialog(HostingAssistant& assistant, plat::CWnd* parent) {
    // Both the first value offered and, after the question, the director's answer; it is asked
    // before anything is created, so cancelling leaves nothing to undo.
    long slots = CManualPairingDia::kDefaultSlots;
    if (!AskNumberInPlace(GetUiMessageText(CManualPairingDia::kMsgSlotsPrompt), slots,
                          CManualPairingDia::kMinSlots, CManualPairingDia::kMaxSlots))
        return nullptr;
    auto* dialog = new CManualPairingDia(assistant, parent, static_cast<int>(slots));
    if (!dialog->Create(CManualPairingDia::kTemplate, parent)) {
        // The object still has its assistant here, so its destructor reports the dialog as closed
        // even though no window appeared.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
