#include "app/onlinedialogs/ratings/elobandsdialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/ratings/ratinghistory.h"

namespace {

constexpr std::int32_t kBandsTitleText = 738;
constexpr std::int32_t kDistributionText = 2557;
constexpr std::int32_t kWinsText = 176;
constexpr std::int32_t kDrawsText = 177;
constexpr std::int32_t kLossesText = 178;

// The layout in pixels: dialog, chart, OK button and caption.
constexpr int kDialogWidth = 750;
constexpr int kDialogHeight = 550;
constexpr plat::RECT kChartPlace{16, 52, 16 + 718, 52 + 404};
constexpr plat::RECT kOkPlace{310, 482, 310 + 130, 482 + 30};
constexpr plat::RECT kCaptionPlace{16, 16, 16 + 518, 16 + 20};

void Place(plat::HWND control, const plat::RECT& rect) {
    plat::MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     1);
}

} // namespace

CEloBandsDialog::CEloBandsDialog(plat::CWnd* parent, const SString& name,
                                 const RatingHistory& history, std::uint32_t flags,
                                 EloBandsChartWin::Kind kind)
    : RZChessDialog(kTemplate, parent), history(history), flags(flags), name(name), kind(kind),
      bands(history, flags) {}

CEloBandsDialog::~CEloBandsDialog() = default;

EloBandsChartWin* CEloBandsDialog::GetChart() const {
    return static_cast<EloBandsChartWin*>(chart.get());
}

plat::BOOL CEloBandsDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    CreateWindowWrap();
    plat::SetWindowText(m_hWnd, (GetPlainMessageText(kBandsTitleText) + " " + name).GetStr());
    SetDlgItemText(kCaption, CaptionText().GetStr());
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, kDialogWidth, kDialogHeight,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    CenterWindow();
    Place(GetDlgItem(plat::IDOK), kOkPlace);
    Place(GetDlgItem(kCaption), kCaptionPlace);
    chart = std::make_unique<EloBandsChartWin>(GetWindowWrap(), bands, kind);
    chart->SetPosSizePixel(
        Point(kChartPlace.left, kChartPlace.top),
        Size(kChartPlace.right - kChartPlace.left, kChartPlace.bottom - kChartPlace.top));
    chart->Show();
    return 1;
}

CEloDistributionDialog::CEloDistributionDialog(plat::CWnd* parent, const SString& name,
                                               const RatingHistory& history, std::uint32_t flags)
    : CEloBandsDialog(parent, name, history, flags, EloBandsChartWin::Kind::Distribution) {}

SString CEloDistributionDialog::CaptionText() const {
    return GetMessageText(kDistributionText);
}

CEloPerformanceDialog::CEloPerformanceDialog(plat::CWnd* parent, const SString& name,
                                             const RatingHistory& history, std::uint32_t flags)
    : CEloBandsDialog(parent, name, history, flags, EloBandsChartWin::Kind::Performance) {}

SString CEloPerformanceDialog::CaptionText() const {
    SString text = GetMessageText(kWinsText);
    text += ": ";
    text += static_cast<int>(history.CountResults(flags, 2));
    text += ", ";
    text += GetMessageText(kDrawsText);
    text += ": ";
    text += static_cast<int>(history.CountResults(flags, 1));
    text += ", ";
    text += GetMessageText(kLossesText);
    text += ": ";
    text += static_cast<int>(history.CountResults(flags, 0));
    text += ", Opp Elo-\xD8: ";
    text += static_cast<int>(history.AverageOpponentRating(flags));
    return text;
}

bool ShowEloDistribution(const SString& name, const RatingHistory& history, std::uint32_t flags) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CEloDistributionDialog dialog(parent.Get(), name, history, flags);
    dialog.DoModal();
    return true;
}

bool ShowEloPerformance(const SString& name, const RatingHistory& history, std::uint32_t flags) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CEloPerformanceDialog dialog(parent.Get(), name, history, flags);
    dialog.DoModal();
    return true;
}
