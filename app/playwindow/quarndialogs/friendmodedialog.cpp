/*
 * Shows the friend-mode results and edits two settings in a modal dialog. AskFriendMode builds it
 * on references to the caller's handicap and play settings; OnInitDialog fills the controls from
 * them and OnOK writes them back. Nothing is stored while the user types, which is why Cancel has
 * nothing to undo.
 */
#include "app/playwindow/quarndialogs/friendmodedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/playwindow/quarndialogs/quarndialogtexts.h"
#include "app/settings/playingparams.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr int kFriendCaptionText = 862;
constexpr int kFriendClockText = 1035;
constexpr int kFriendGamesText = 421;
constexpr int kFriendScoreText = 179;
constexpr int kFriendHandicapText = 861;

} // namespace

CFriendModeDia::CFriendModeDia(plat::CWnd* parent, int games, int scorePercent, int& handicap,
                               PlayingParams& playing)
    : RZChessDialog(kTemplate, parent), games(games), scorePercent(scorePercent),
      handicap(handicap), playing(playing) {
    SetHelpContext(kHelpTopic);
}

plat::BOOL CFriendModeDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kFriendCaptionText).GetStr());
    SetDlgItemText(kUseClock, GetUiMessageText(kFriendClockText).GetStr());
    // The low limit travels in an unsigned WPARAM, hence the cast of -1000; the control reads it
    // back as a signed number.
    plat::SendMessage(GetDlgItem(kSpin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(kLowest),
                      kHighest);
    // The longest value in range, "-1000", needs all five characters.
    plat::SendMessage(GetDlgItem(kHandicap), plat::EM_LIMITTEXT, kMaxCharacters, 0);
    SetDlgItemText(kHandicap, std::to_string(handicap));
    SetDlgItemText(kGamesLabel, LabelText(kFriendGamesText));
    SetDlgItemText(kGames, std::to_string(games));
    SetDlgItemText(kScoreLabel, LabelText(kFriendScoreText));
    SetDlgItemText(kScore, std::to_string(scorePercent) + "%");
    SetDlgItemText(kHandicapLabel, GetUiMessageText(kFriendHandicapText).GetStr());
    CheckButton(GetDlgItem(kUseClock), playing.HandicapUseClock);
    return 1;
}

int CFriendModeDia::ParseHandicap(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long value = 0;
    // Capping at 1001 keeps a long row of digits from overflowing and still marks it as out of
    // range: "-1205" runs through 1, 12, 120 and 1001, and the clamp makes it -1000.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min(value * 10 + (text[at] - '0'), long{kHighest} + 1);
    return std::clamp(static_cast<int>(negative ? -value : value), kLowest, kHighest);
}

void CFriendModeDia::OnOK() {
    // Both controls are read before the base class ends the dialog, so the values do not depend on
    // the windows outliving it.
    const std::string typed = GetDlgItemText(kHandicap);
    const bool clock = IsButtonChecked(GetDlgItem(kUseClock));
    RZChessDialog::OnOK();
    handicap = ParseHandicap(typed);
    playing.HandicapUseClock = clock;
}

bool AskFriendMode(int games, int scorePercent, int& handicap, PlayingParams& playing) {
    // Locals are destroyed in reverse order, so these two helpers outlast the dialog and cover the
    // whole of DoModal.
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CFriendModeDia dialog(parent.Get(), games, scorePercent, handicap, playing);
    return dialog.DoModal() == plat::IDOK;
}
