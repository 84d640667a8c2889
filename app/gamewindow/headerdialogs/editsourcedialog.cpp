/*
 * Edits a source record in a modal dialog, turning its packed dates into date fields and back.
 * OnInitDialog sets limits and values, ShowDate and ReadDate convert between the packed number and
 * the picker, and OnOK reads every control before it ends the dialog and fills the record. The
 * record is held by reference, so it must outlive the dialog.
 */
#include "app/gamewindow/headerdialogs/editsourcedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/system/clock.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kSourceHelp = 505;
constexpr int kSourceTitle = 1331;
constexpr int kSourceNameLimit = 25;
constexpr int kSourceSecondLimit = 16;

constexpr std::array<DialogCaption, 9> kSourceCaptions = {{
    {1053, 1332, false},
    {1051, 1333, false},
    {1048, 175, false},
    {1049, 1334, false},
    {1050, 1335, false},
    {1912, 1336, false},
    {1012, 1338, false},
    {CEditSourceDialog::kFirstChoice, 1337, false},
    {CEditSourceDialog::kSecondChoice, 216, false},
}};
constexpr std::array<SpinRange, 1> kSourceSpins = {{{1042, 1, 99}}};

// The last day that stores no date: 1 January 1970.
constexpr std::uint32_t kEpochDate = 1970 * 512 + 1 * 32 + 1;

} // namespace

CEditSourceDialog::CEditSourceDialog(plat::CWnd* parent, RZSource& source)
    : RZDialog(589, parent), source(source) {
    SetHelpContext(kSourceHelp);
}

// A packed date is year * 512 + month * 32 + day. For 14 March 2005 that is 1026670: divided by
// 512 it gives 2005, divided by 32 and taken modulo 16 it gives 3, and modulo 32 it gives 14.
void CEditSourceDialog::ShowDate(plat::HWND picker, std::uint32_t date) {
    plat::SYSTEMTIME shown = plat::GetLocalTime();
    if (date >= 512) {
        shown = plat::SYSTEMTIME{};
        // 1601 is the first year a SYSTEMTIME can stand for, so an earlier one is raised to it.
        shown.wYear = static_cast<std::uint16_t>(std::max<std::uint32_t>(date / 512, 1601));
        shown.wMonth =
            static_cast<std::uint16_t>(std::clamp<std::uint32_t>((date / 32) % 16, 1, 12));
        shown.wDay = static_cast<std::uint16_t>(std::max<std::uint32_t>(date % 32, 1));
    }
    plat::SendMessage(picker, plat::DTM_SETSYSTEMTIME, plat::GDT_VALID,
                      reinterpret_cast<plat::LPARAM>(&shown));
}

std::uint32_t CEditSourceDialog::ReadDate(plat::HWND picker) {
    plat::SYSTEMTIME read;
    // A picker whose date is switched off answers GDT_NONE and leaves no date to pack.
    if (plat::SendMessage(picker, plat::DTM_GETSYSTEMTIME, 0,
                          reinterpret_cast<plat::LPARAM>(&read)) != plat::GDT_VALID)
        return 0;
    const std::uint32_t date = read.wYear * 512u + read.wMonth * 32u + read.wDay;
    // The year fills the high bits, then month, then day, so comparing packed numbers compares
    // calendar days.
    return date <= kEpochDate ? 0 : date;
}

plat::BOOL CEditSourceDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kSourceTitle, true).GetStr());
    SetDialogCaptions(*this, kSourceCaptions);
    SetSpinRanges(*this, kSourceSpins);
    plat::SendMessage(GetDlgItem(kName), plat::EM_LIMITTEXT, kSourceNameLimit, 0);
    plat::SendMessage(GetDlgItem(kSecondText), plat::EM_LIMITTEXT, kSourceSecondLimit, 0);
    SetDlgItemText(kName, source.Name.GetStr());
    SetDlgItemText(kSecondText, source.SecondText.GetStr());
    ShowDate(GetDlgItem(kFirstDate), source.Date);
    ShowDate(GetDlgItem(kSecondDate), source.SecondDate);
    // A stored 0 shows as 1, the lowest value of the spin range.
    SetDlgItemText(kNumber, std::to_string(std::max<int>(source.Number, 1)));
    // Grade counts from 1 while the buttons count from 0: grades 0 and 1 tick the first button,
    // grade 2 the second.
    const int choice = std::max(source.Grade - 1, 0);
    CheckButton(GetDlgItem(kFirstChoice), choice == 0);
    CheckButton(GetDlgItem(kSecondChoice), choice == 1);
    plat::SetFocus(GetDlgItem(kName));
    // The focus is already set, so the dialog manager must not place it again.
    return 0;
}

void CEditSourceDialog::OnOK() {
    const std::string name = GetDlgItemText(kName);
    const std::string secondText = GetDlgItemText(kSecondText);
    const std::uint32_t firstDate = ReadDate(GetDlgItem(kFirstDate));
    const std::uint32_t secondDate = ReadDate(GetDlgItem(kSecondDate));
    const int number = NumberOfText(GetDlgItemText(kNumber));
    const int choice = IsButtonChecked(GetDlgItem(kSecondChoice)) ? 1 : 0;
    EndDialog(plat::IDOK);
    source.SetName(SString(name.c_str()));
    source.SetSecondText(SString(secondText.c_str()));
    source.Date = firstDate;
    source.SecondDate = secondDate;
    // The number is stored in one byte: a typed 300 becomes 255, where a bare cast would wrap it
    // to 44.
    source.Number = static_cast<std::uint8_t>(std::clamp(number, 0, 255));
    source.Grade = static_cast<std::uint8_t>(choice + 1);
}

bool EditSource(plat::CWnd* parent, RZSource& source) {
    // Both helpers outlive the dialog; the frame serves as parent only if the caller gave none.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CEditSourceDialog dialog(parent ? parent : frame.Get(), source);
    return dialog.DoModal() == plat::IDOK;
}
