#include "app/onlinedialogs/ratings/elochartdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/onlinewin/ratings/elohistogramwin.h"

namespace {

constexpr std::int32_t kChartTitleText = 738;
constexpr std::int32_t kLastGamesText = 83;
constexpr std::int32_t kAllGamesText = 997;

} // namespace

CEloChartDia::CEloChartDia(plat::CWnd* parent, const SString& name, const RatingHistory& history,
                           std::uint32_t flags)
    : RZChessDialog(kTemplate, parent), name(name), history(history), flags(flags) {}

CEloChartDia::~CEloChartDia() = default;

EloHistogramWin* CEloChartDia::GetChart() const {
    return static_cast<EloHistogramWin*>(chart.get());
}

plat::BOOL CEloChartDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    CreateWindowWrap();
    chart = std::make_unique<EloHistogramWin>(GetWindowWrap(), history, flags);
    ReplaceControlByWindow(GetDlgItem(kChartPlace), chart);
    chart->Show();
    const SString title = GetPlainMessageText(kChartTitleText) + " " + name;
    plat::SetWindowText(m_hWnd, title.GetStr());
    SetDlgItemText(kSwitch, GetPlainMessageText(kLastGamesText).GetStr());
    return 1;
}

plat::BOOL CEloChartDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (static_cast<int>(wParam & 0xFFFF) == kSwitch) {
        Switch();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CEloChartDia::Switch() {
    EloHistogramWin* window = GetChart();
    if (window == nullptr)
        return;
    if (allGames) {
        window->SetGamesWindow(EloHistogramWin::kLastGames);
        window->SetDotWidth(EloHistogramWin::kLastGamesDot);
        SetDlgItemText(kSwitch, GetPlainMessageText(kLastGamesText).GetStr());
    } else {
        window->SetGamesWindow(history.CountGames(flags));
        window->SetDotWidth(EloHistogramWin::kAllGamesDot);
        SetDlgItemText(kSwitch, GetPlainMessageText(kAllGamesText).GetStr());
    }
    window->Invalidate();
    allGames = !allGames;
}

bool RunEloChartDialog(const SString& name, const RatingHistory& history, std::uint32_t flags) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CEloChartDia dialog(parent.Get(), name, history, flags);
    dialog.DoModal();
    return true;
}
