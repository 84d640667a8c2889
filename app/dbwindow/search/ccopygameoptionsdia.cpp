/*
 * Lets the user choose the range of games to copy and shows how many games it holds. ClampedRange
 * is the single place where the typed texts become a valid range, used for the live count as well
 * as for the final result, so the two agree. The options receive the range only on OK; a cancelled
 * dialog leaves first and last as they were.
 */
#include "app/dbwindow/search/ccopygameoptionsdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/collections/gamecopyoptions.h"
#include "app/db/database/database.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "platform/controls/editcontrol.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// The labels whose catalog texts replace the description's.
constexpr std::array<searchpage::Label, 1> kCopyLabels = {{{1000, 117, true}}};
// "Copying games from": the title; "games" after the count.
constexpr int kCopyTitle = 488;
constexpr int kGamesText = 3620;
// The dialog's help topic.
constexpr int kCopyHelp = 138;

} // namespace

CCopyGameOptionsDia::CCopyGameOptionsDia(plat::CWnd* parent, GameCopyOptions& options)
    : RZDialog(kTemplate, parent), options(options) {
    SetHelpContext(kCopyHelp);
}

// Dots are skipped as digit grouping and the first other non-digit ends the number: "1.250" gives
// 1250, "12a5" gives 12, and an empty text or "-3" gives 0, which ClampedRange raises to 1.
std::int32_t CCopyGameOptionsDia::ReadGameNumber(const std::string& text) {
    std::int64_t value = 0;
    for (const char character : text) {
        if (character == '.')
            continue;
        if (character < '0' || character > '9')
            break;
        // The sum is formed in 64 bits and capped after each digit, so even a very long input
        // stops at INT_MAX instead of overflowing.
        value = std::min<std::int64_t>(INT_MAX, value * 10 + (character - '0'));
    }
    return static_cast<std::int32_t>(value);
}

plat::BOOL CCopyGameOptionsDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    searchpage::SetLabels(*this, kCopyLabels);
    SetDlgItemText(kSourceName, options.sourceTitle.GetStr());
    SetDlgItemText(kTargetName, options.description.GetStr());
    SetDlgItemText(kFirst, std::to_string(options.first));
    SetDlgItemText(kLast, std::to_string(options.last));
    const std::string title = GetPlainMessageText(kCopyTitle).GetStr();
    if (!title.empty())
        plat::SetWindowText(m_hWnd, title);
    const int count = options.source != nullptr ? options.source->GetGameCount() : 0;
    // Without a source, or with an empty one, the spin range is still 1 to 1 rather than an
    // inverted one.
    searchpage::SetSpinRange(*this, kFirstSpin, 1, std::max(count, 1));
    searchpage::SetSpinRange(*this, kLastSpin, 1, std::max(count, 1));
    // UpdateCount returns at once while the flag is set, so it is cleared before the first count.
    updating = false;
    UpdateCount();
    return 1;
}

void CCopyGameOptionsDia::ClampedRange(std::int32_t& first, std::int32_t& last) const {
    // The count is at least 1 because std::clamp is undefined when its upper bound lies below the
    // lower one.
    const std::int32_t count =
        std::max(options.source != nullptr ? options.source->GetGameCount() : 0, 1);
    first = std::clamp(ReadGameNumber(GetDlgItemText(kFirst)), 1, count);
    // The first game is the lower bound here, so the range never runs backwards: among 100 games,
    // 50 to 20 becomes 50 to 50, and 500 to 600 becomes 100 to 100.
    last = std::clamp(ReadGameNumber(GetDlgItemText(kLast)), first, count);
}

void CCopyGameOptionsDia::UpdateCount() {
    if (updating)
        return;
    updating = true;
    std::int32_t first = 0;
    std::int32_t last = 0;
    ClampedRange(first, last);
    // Both ends count, hence the 1: games 5 to 8 are four. Only the count is written; the typed
    // numbers stay as they are, even when they were clamped.
    SetDlgItemText(kCount, std::to_string(last - first + 1) + " " +
                               GetPlainMessageText(kGamesText).GetStr());
    updating = false;
}

plat::BOOL CCopyGameOptionsDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::EN_CHANGE && (id == kFirst || id == kLast)) {
        UpdateCount();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CCopyGameOptionsDia::OnOK() {
    // Reads the edits afresh while the window still exists, before the base class ends the dialog.
    ClampedRange(options.first, options.last);
    RZDialog::OnOK();
}

bool AskCopyGameOptions(GameCopyOptions& options) {
    // A range ending before game 1 holds nothing to copy, so no dialog appears and the answer is
    // the same false as for cancelling.
    if (options.last < 1)
        return false;
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CCopyGameOptionsDia dialog(frame.m_hWnd ? &frame : nullptr, options);
    return dialog.DoModal() == plat::IDOK;
}
