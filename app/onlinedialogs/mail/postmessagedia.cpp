/*
 * Lets the user write a mail in a modal dialog and hands the result back through the caller's
 * message. OnInitDialog fills the controls from the message, commands and notifications then keep
 * the rich text and the buttons in step, and OnOK checks the input before it stores anything. The
 * rich edit control holds the text: it goes in as RTF through ReadFrom and comes out through
 * StreamOut, as RTF for the length and the stored text, as plain text for the test for emptiness.
 * Run drives one dialog, and InstallMailDialogs makes it the lobby's compose dialog.
 */
#include "app/onlinedialogs/mail/postmessagedia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/mail/maildialogs.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/menu.h"
#include "platform/controls/richeditcontrol.h"

#include <cstring>
#include <utility>

namespace {

constexpr int kMailMsgCaption = 2231;
// The kWarning control carries the same catalog text, so the warning and OnOK's information box
// read alike.
constexpr int kMailMsgTooLong = 2473;
// The controls' texts; the subject's label is the mailbox's "Subject".
constexpr std::pair<int, int> kMailTexts[] = {{5022, 493},
                                              {5023, 495},
                                              {5021, 494},
                                              {5024, 2477},
                                              {5025, 2478},
                                              {5026, 2480},
                                              {5027, 2479},
                                              {PostMessageDia::kReceipt, 2213},
                                              {PostMessageDia::kWarning, 2473},
                                              {5006, 2475},
                                              {2263, 2524},
                                              {2264, 2511},
                                              {5028, 2523},
                                              {5031, 2212},
                                              {5029, 136}};
constexpr int kSubjectLength = 64;

// The style buttons and the effect each one switches.
constexpr std::pair<int, plat::DWORD> kMailStyles[] = {
    {PostMessageDia::kBold, plat::CFM_BOLD},
    {PostMessageDia::kItalic, plat::CFM_ITALIC},
    {PostMessageDia::kUnderline, plat::CFM_UNDERLINE}};
// The colour buttons and their colours (automatic first).
constexpr std::pair<int, plat::COLORREF> kMailColours[] = {{PostMessageDia::kAutoColour, 0},
                                                           {PostMessageDia::kRed, 0x0000FF},
                                                           {PostMessageDia::kGreen, 0x00FF00},
                                                           {PostMessageDia::kBlue, 0xFF0000}};

// The cookie behind the stream callbacks. Reading advances at through the text; writing appends
// and leaves at alone.
struct StreamBuffer {
    std::string text;
    std::size_t at = 0;
};

// Called repeatedly by the control until a call delivers nothing. With 10 characters left and a
// size of 4 the calls give 4, 4, 2 and then 0, which ends the stream.
plat::DWORD ReadFrom(plat::UINT_PTR cookie, plat::BYTE* buffer, plat::LONG size, plat::LONG* done) {
    auto* source = reinterpret_cast<StreamBuffer*>(cookie);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(size), source->text.size() - source->at);
    std::memcpy(buffer, source->text.data() + source->at, count);
    source->at += count;
    *done = static_cast<plat::LONG>(count);
    // Zero means no error; any other value would make the control stop streaming.
    return 0;
}

plat::DWORD WriteTo(plat::UINT_PTR cookie, plat::BYTE* buffer, plat::LONG size, plat::LONG* done) {
    auto* target = reinterpret_cast<StreamBuffer*>(cookie);
    target->text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    *done = size;
    return 0;
}

// The format chooses RTF or plain text. SendMessage returns after the last callback, so the cookie
// may point to a local buffer.
std::string StreamOut(plat::HWND edit, plat::WPARAM format) {
    StreamBuffer out;
    plat::EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<plat::UINT_PTR>(&out);
    stream.pfnCallback = &WriteTo;
    plat::SendMessage(edit, plat::EM_STREAMOUT, format, reinterpret_cast<plat::LPARAM>(&stream));
    return out.text;
}

} // namespace

// The text's right-button press opens the dialog's context menu instead of reaching the text.
class ComposeTextMenuHook : public plat::CWnd {
public:
    // The dialog is held by reference; it owns this hook, so it outlives it.
    ComposeTextMenuHook(plat::HWND text, PostMessageDia& dialog)
        : plat::CWnd(text), dialog_(dialog) {}
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM,
                        plat::LRESULT* result) override {
        if (message != plat::WM_RBUTTONDOWN)
            return 0;
        // The control does not see the press, so the focus it would have taken is set here.
        plat::SetFocus(m_hWnd);
        dialog_.ShowTextMenu();
        *result = 0;
        // Reports the message as handled, which keeps it from the control.
        return 1;
    }

private:
    PostMessageDia& dialog_;
};

// The item is kept by reference and must outlive the dialog, while the friends' names are the
// dialog's own copy.
PostMessageDia::PostMessageDia(plat::CWnd* parent, MessagingItem& item,
                               std::vector<SString> friendNames)
    : RZDialog(kTemplate, parent), item_(item), friendNames_(std::move(friendNames)) {
    SetHelpContext(kHelpTopic);
    // The rich edit window class has to exist before the template's controls are created, or the
    // text control could not be made.
    plat::RegisterRichEditClass();
}

// Defined here, where ComposeTextMenuHook is complete, because the unique_ptr in the header knows
// the class by its forward declaration alone.
PostMessageDia::~PostMessageDia() = default;

plat::BOOL PostMessageDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMailMsgCaption).GetStr());
    for (const auto& [id, text] : kMailTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    // Hidden until ShowWarning finds the text too long.
    plat::ShowWindow(GetDlgItem(kWarning), plat::SW_HIDE);
    const plat::HWND recipients = GetDlgItem(kRecipient);
    auto add = [recipients](const SString& name) {
        plat::SendMessage(recipients, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    };
    // The message's own recipient goes in first, so it has index 0 for the selection below. The
    // loop then leaves out a friend of the same name, which would otherwise appear twice.
    if (item_.recipient.Len() != 0)
        add(item_.recipient);
    for (const SString& name : friendNames_)
        if (name != item_.recipient)
            add(name);
    // The limit applies to what the user types; a longer subject set by the program is not
    // shortened.
    plat::SendMessage(GetDlgItem(kSubject), plat::EM_LIMITTEXT, kSubjectLength, 0);
    SetDlgItemText(kSubject, item_.subject.GetStr());
    StreamBuffer in{item_.text.GetStr(), 0};
    plat::EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<plat::UINT_PTR>(&in);
    stream.pfnCallback = &ReadFrom;
    const plat::HWND text = GetDlgItem(kText);
    // Streamed in before the event mask is set, so that loading the text raises no change
    // notification.
    plat::SendMessage(text, plat::EM_STREAMIN, plat::SF_RTF,
                      reinterpret_cast<plat::LPARAM>(&stream));
    // Without this mask the control sends neither EN_CHANGE, which drives the length warning, nor
    // EN_SELCHANGE, which drives the buttons.
    plat::SendMessage(text, plat::EM_SETEVENTMASK, 0, plat::ENM_CHANGE | plat::ENM_SELCHANGE);
    textMenuHook_ = std::make_unique<ComposeTextMenuHook>(text, *this);
    plat::SubclassWindowObject(*textMenuHook_);
    CheckColourButton(kAutoColour);
    // With a recipient given the user starts in the text, otherwise in the recipient field.
    if (item_.recipient.Len() != 0) {
        // The message's own recipient, exactly, not a friend's name that it begins.
        plat::SendMessage(recipients, plat::CB_SETCURSEL, 0, 0);
        GotoDlgCtrl(text);
    } else {
        GotoDlgCtrl(recipients);
    }
    // Zero tells the dialog manager that the focus is already set; otherwise it would move it to
    // the first control.
    return 0;
}

std::vector<std::pair<unsigned, SString>> PostMessageDia::TextMenuItems(plat::HWND text) {
    std::vector<std::pair<unsigned, SString>> items;
    // A zero format asks whether anything on the clipboard can be pasted.
    if (plat::SendMessage(text, plat::EM_CANPASTE, 0, 0) != 0)
        items.emplace_back(kCmdPaste, GetUiMessageText(kMsgPaste));
    plat::CHARRANGE selection{0, 0};
    plat::SendMessage(text, plat::EM_EXGETSEL, 0, reinterpret_cast<plat::LPARAM>(&selection));
    // A bare caret has cpMin equal to cpMax, so there is nothing to copy or cut.
    if (selection.cpMax > selection.cpMin) {
        items.emplace_back(kCmdCopy, GetUiMessageText(kMsgCopy));
        items.emplace_back(kCmdCut, GetUiMessageText(kMsgCut));
    }
    return items;
}

void PostMessageDia::ShowTextMenu() {
    const std::vector<std::pair<unsigned, SString>> items = TextMenuItems(GetDlgItem(kText));
    if (items.empty())
        return;
    plat::CMenu menu;
    for (const auto& [command, text] : items)
        menu.AppendMenu(plat::MF_STRING, command, text.GetStr());
    plat::POINT cursor;
    plat::GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is closed without
    // a choice.
    const int chosen = plat::TrackMenu(&menu, plat::TPM_RIGHTBUTTON | plat::TPM_RETURNCMD, cursor.x,
                                       cursor.y, m_hWnd);
    // Posted rather than sent, so the command reaches OnCommand after the right-button press has
    // been dealt with.
    if (chosen != 0)
        plat::PostMessage(m_hWnd, plat::WM_COMMAND, static_cast<plat::WPARAM>(chosen), 0);
}

std::string PostMessageDia::GetRtf() const {
    return StreamOut(GetDlgItem(kText), plat::SF_RTF);
}

std::string PostMessageDia::GetPlainText() const {
    return StreamOut(GetDlgItem(kText), plat::SF_TEXT);
}

// Measures the RTF, not the visible characters, because OnOK applies its limit to the same string.
// Exactly kMaxRtf characters still pass: 1024 hides the warning, 1025 shows it.
void PostMessageDia::ShowWarning() {
    plat::ShowWindow(GetDlgItem(kWarning),
                     GetRtf().size() > kMaxRtf ? plat::SW_SHOW : plat::SW_HIDE);
}

plat::BOOL PostMessageDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word holds the control or command id and the high word the notification code. The
    // menu's copy command arrives as id 43001 with code 0.
    const int id = static_cast<int>(wParam & 0xFFFF);
    const unsigned code = static_cast<unsigned>((wParam >> 16) & 0xFFFF);
    if (id == kText && code == plat::EN_CHANGE) {
        ShowWarning();
        return 1;
    }
    // The text's context menu: the command goes to the text.
    constexpr std::pair<unsigned, plat::UINT> kTextCommands[] = {
        {kCmdPaste, plat::WM_PASTE}, {kCmdCopy, plat::WM_COPY}, {kCmdCut, plat::WM_CUT}};
    for (const auto& [command, message] : kTextCommands)
        if (static_cast<unsigned>(id) == command) {
            plat::SendMessage(GetDlgItem(kText), message, 0, 0);
            return 1;
        }
    // BN_CLICKED is 0, the same code a menu command carries, so the ids decide which of the two it
    // was.
    if (code == plat::BN_CLICKED) {
        for (const auto& [button, effect] : kMailStyles)
            if (id == button) {
                ApplyStyle(button);
                return 1;
            }
        for (const auto& [button, colour] : kMailColours)
            if (id == button) {
                ApplyColour(button);
                return 1;
            }
    }
    // What is not matched above, OK and Cancel included, goes to the base class.
    return RZDialog::OnCommand(wParam, lParam);
}

plat::BOOL PostMessageDia::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* result) {
    const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == kText && header->code == plat::EN_SELCHANGE) {
        const auto* change = reinterpret_cast<const plat::SELCHANGE*>(lParam);
        // A caret that merely moves is ignored. A style or colour chosen for the next typed text
        // therefore keeps its button while typing moves the caret.
        if (change->chrg.cpMax > change->chrg.cpMin)
            ShowSelectionStyles();
        return 1;
    }
    return RZDialog::OnNotify(wParam, lParam, result);
}

// Reads the button's state after the click, so a second click takes the effect away again. With
// nothing selected, the format applies to what is typed next at the caret.
void PostMessageDia::ApplyStyle(int button) {
    plat::CHARFORMAT format;
    for (const auto& [id, effect] : kMailStyles)
        if (id == button) {
            // The mask names this one effect, so the other styles and the colour of the selection
            // stay as they are.
            format.dwMask = effect;
            format.dwEffects = IsButtonChecked(GetDlgItem(button)) ? effect : 0;
        }
    const plat::HWND text = GetDlgItem(kText);
    plat::SendMessage(text, plat::EM_SETCHARFORMAT, plat::SCF_SELECTION,
                      reinterpret_cast<plat::LPARAM>(&format));
    // The click moved the focus to the button; it goes back so that the user can type on.
    plat::SetFocus(text);
}

void PostMessageDia::ApplyColour(int button) {
    plat::CHARFORMAT format;
    format.dwMask = plat::CFM_COLOR;
    for (const auto& [id, colour] : kMailColours)
        if (id == button) {
            format.crTextColor = colour;
            // Colour 0 stands for automatic: with CFE_AUTOCOLOR set the control uses the system's
            // text colour and ignores crTextColor.
            format.dwEffects = colour == 0 ? plat::CFE_AUTOCOLOR : 0;
        }
    CheckColourButton(button);
    const plat::HWND text = GetDlgItem(kText);
    plat::SendMessage(text, plat::EM_SETCHARFORMAT, plat::SCF_SELECTION,
                      reinterpret_cast<plat::LPARAM>(&format));
    plat::SetFocus(text);
}

// Sets one button and clears the other three. It changes the buttons alone; the text's colour is
// ApplyColour's work.
void PostMessageDia::CheckColourButton(int button) {
    for (const auto& [id, colour] : kMailColours)
        CheckButton(GetDlgItem(id), id == button);
}

void PostMessageDia::ShowSelectionStyles() {
    plat::CHARFORMAT format;
    // The control returns in dwMask the attributes that are the same throughout the selection.
    plat::SendMessage(GetDlgItem(kText), plat::EM_GETCHARFORMAT, plat::SCF_SELECTION,
                      reinterpret_cast<plat::LPARAM>(&format));
    // A style shows as set when the whole selection has it. With "bold" half bold, the mask lacks
    // CFM_BOLD and the button is cleared.
    for (const auto& [id, effect] : kMailStyles)
        CheckButton(GetDlgItem(id), (format.dwMask & effect) && (format.dwEffects & effect));
    // A selection of several colours has no single button to show, so the buttons keep their last
    // state.
    if (!(format.dwMask & plat::CFM_COLOR))
        return;
    // Black is the automatic colour; a colour without a button leaves the buttons as they are.
    const plat::COLORREF shown = (format.dwEffects & plat::CFE_AUTOCOLOR) ? 0 : format.crTextColor;
    for (const auto& [id, colour] : kMailColours)
        if (colour == shown)
            CheckColourButton(id);
}

// All checks come before the first assignment, so a refused OK leaves the message as it was.
void PostMessageDia::OnOK() {
    const std::string rtf = GetRtf();
    if (rtf.size() > kMaxRtf) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(GetUiMessageText(kMailMsgTooLong));
        return;
    }
    const std::string recipient = GetDlgItemText(kRecipient);
    std::string plain = GetPlainText();
    // Drops leading white space to see whether anything is left. For a text of blanks and line
    // ends the search gives npos, and the erase empties the string. The stored RTF keeps its white
    // space.
    plain.erase(0, plain.find_first_not_of(" \r\n\t"));
    if (plain.empty() || recipient.empty())
        return;
    item_.recipient = SString(recipient.c_str());
    item_.text = SString(rtf.c_str());
    item_.date = PackedDate();
    item_.time.SetNow();
    item_.receiptRequested = IsButtonChecked(GetDlgItem(kReceipt)) ? 1 : 0;
    item_.subject = SString(GetDlgItemText(kSubject).c_str());
    item_.userWritten = 1;
    EndDialog(plat::IDOK);
}

// True only for OK, and only then has the item changed. The resource switch is declared first, so
// it covers the dialog's whole life, destruction included.
bool PostMessageDia::Run(plat::CWnd* parent, MessagingItem& item,
                         const std::vector<SString>& friendNames) {
    ResourceHandleSwitch resources;
    PostMessageDia dialog(parent, item, friendNames);
    return dialog.DoModal() == plat::IDOK;
}

void InstallMailDialogs() {
    MailDialogs::Get().compose = [](MessagingItem& item, const std::vector<SString>& friends) {
        // A local, so that the parent lasts until the modal dialog has returned.
        CurrentFrameParent parent;
        return PostMessageDia::Run(parent.Get(), item, friends);
    };
}
