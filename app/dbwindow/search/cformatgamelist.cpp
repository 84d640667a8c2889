/*
 * Lets the user edit a game list format in place. OnInitDialog copies the record into the controls
 * and OnOK copies it back, both walking the table kSwitches, so a switch's check box and field are
 * paired in one spot. The record is not touched before OK, and leaving the dialog any other way
 * keeps it unchanged.
 */
#include "app/dbwindow/search/cformatgamelist.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dbwindow/search/searchpagecontrols.h"

#include <algorithm>
#include <array>

namespace {

// The catalog texts of the switches and the length's label (the wide title row keeps the
// description's caption).
constexpr std::array<searchpage::Label, 5> kFormatLabels = {
    {{CFormatGameList::kSwitchA, 1074, false},
     {CFormatGameList::kSwitchB, 1073, false},
     {CFormatGameList::kSwitchD, 1313, false},
     {CFormatGameList::kSwitchE, 1314, false},
     {CFormatGameList::kLengthLabel, 1315, false}}};
constexpr int kFormatTitle = 737;
constexpr int kFormatHelp = 501;

// The record's switches and their check boxes.
struct SwitchBox {
    int control;
    // A pointer to member names the field without a record; "format.*box.field" applies it to the
    // one being edited.
    std::uint8_t GameListFormat::*field;
};
constexpr std::array<SwitchBox, 5> kSwitches = {
    {{CFormatGameList::kSwitchA, &GameListFormat::switchA},
     {CFormatGameList::kSwitchB, &GameListFormat::switchB},
     {CFormatGameList::kSwitchC, &GameListFormat::switchC},
     {CFormatGameList::kSwitchD, &GameListFormat::switchD},
     {CFormatGameList::kSwitchE, &GameListFormat::switchE}}};

} // namespace

CFormatGameList::CFormatGameList(plat::CWnd* parent, GameListFormat& format)
    : RZDialog(kTemplate, parent), format(format) {
    SetHelpContext(kFormatHelp);
}

std::int16_t CFormatGameList::ReadLength(const std::string& text) {
    int value = 0;
    for (const char character : text) {
        if (character < '0' || character > '9')
            break;
        // Holding the value at every digit keeps the int from overflowing: it never exceeds 32767
        // * 10 + 9 before the cut. "12a" gives 12 and "-5" gives 0.
        value = std::min(32767, value * 10 + (character - '0'));
    }
    return static_cast<std::int16_t>(value);
}

plat::BOOL CFormatGameList::OnInitDialog() {
    RZDialog::OnInitDialog();
    searchpage::SetLabels(*this, kFormatLabels);
    SetDlgItemText(kLength, std::to_string(format.firstNameLength));
    searchpage::SetSpinRange(*this, kLengthSpin, 0, kMaxLength);
    for (const SwitchBox& box : kSwitches)
        searchpage::SetChecked(*this, box.control, format.*box.field != 0);
    const std::string title = GetPlainMessageText(kFormatTitle).GetStr();
    // Without a catalog text the caption of the template stays.
    if (!title.empty())
        plat::SetWindowText(m_hWnd, title);
    return 1;
}

void CFormatGameList::OnOK() {
    // The limit of 99 binds only the spinner; a typed 500 is stored as 500.
    format.firstNameLength = ReadLength(GetDlgItemText(kLength));
    for (const SwitchBox& box : kSwitches)
        format.*box.field = searchpage::IsChecked(*this, box.control) ? 1 : 0;
    RZDialog::OnOK();
}

bool AskGameListFormat(GameListFormat& format) {
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CFormatGameList dialog(frame.m_hWnd ? &frame : nullptr, format);
    return dialog.DoModal() == plat::IDOK;
}
