#include "app/onlinedialogs/ratings/ratingresultssheet.h"

#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/onlinedialogs/ratings/elobandsdialogs.h"
#include "app/onlinedialogs/ratings/elochartdia.h"
#include "app/onlinedialogs/ratings/ratingdialogfont.h"
#include "app/toolkit/widgets/rzpopupmenu.h"

namespace {

// Catalog texts.
constexpr std::int32_t kOpponentsText = 1757;
constexpr std::int32_t kRankText = 3357;

// The categories in the order the sheet adds their pages.
constexpr std::uint32_t kPageOrder[] = {1, 2, 4, 9, 8, 12, 16, 34, 66, 130, 4098};
constexpr std::uint32_t kFallbackCategory = 2;

constexpr std::int32_t kSheetTitle = 1954;
constexpr std::int32_t kTacticsTitle = 3544;
constexpr std::int32_t kEloText = 738;
constexpr std::int32_t kSheetQueryText = 502;
constexpr std::int32_t kOutdatedText = 50776;
constexpr std::int32_t kSuspiciousText = 50777;
constexpr int kBoldPoints = 14;

// A label and its catalog text.
struct Label {
    int control;
    std::int32_t text;
};
constexpr Label kCategoryLabels[] = {{1221, 176},  {1222, 177},  {1223, 178}, {1225, 244},
                                     {2098, 1756}, {2100, 2107}, {1119, 62},  {5179, 2229}};
constexpr Label kTacticsLabels[] = {{5438, 3543}, {5443, 3542}, {5445, 3535}, {5179, 2229}};

constexpr int kBoldTitle = 1226;
constexpr int kCurrentRating = 2108;
constexpr int kTacticsRating = 5442;
constexpr int kTacticsRank = 5447;
constexpr int kRankLabel = 1227;

std::array<std::string, 2>& CommandTrace() {
    static std::array<std::string, 2> trace;
    return trace;
}

SString Number(std::int32_t value) {
    return SString(static_cast<int>(value));
}

// "position/ranked" of the category; empty when the member is not ranked there.
SString RankText(const RankingList& ranks, std::uint32_t flags) {
    const RankEntry* entry = ranks.Find(static_cast<std::int32_t>(flags));
    if (entry == nullptr || entry->rank == 0)
        return SString();
    return Number(entry->rank) + "/" + Number(entry->rankedPlayers);
}

void SetText(plat::HWND page, int control, const SString& text) {
    plat::SetWindowText(plat::GetDlgItem(page, control), text.GetStr());
}

void SetFont(plat::HWND page, int control, const plat::CFont& font) {
    plat::SendMessage(plat::GetDlgItem(page, control), plat::WM_SETFONT,
                      reinterpret_cast<plat::WPARAM>(font.GetSafeHandle()), 1);
}

void Hide(plat::HWND page, int control) {
    plat::ShowWindow(plat::GetDlgItem(page, control), plat::SW_HIDE);
}

RatingResultsSheet* SheetOf(plat::CPropertyPage& page) {
    return dynamic_cast<RatingResultsSheet*>(page.GetSheet());
}

} // namespace

// ---- The list control ----

EloResultListControl::EloResultListControl(Window* parent, EloResultItemList& model)
    : ItemListControl(parent, model) {}

std::unique_ptr<RZPopupMenu> EloResultListControl::CreateRowMenu(int /*column*/) {
    return std::make_unique<RZPopupMenu>();
}

bool EloResultListControl::ProcessMenuCommand(unsigned long command) {
    std::array<std::string, 2>& trace = CommandTrace();
    trace[1] = trace[0];
    trace[0] = "EloResults_" + std::to_string(command);
    return true;
}

const std::array<std::string, 2>& EloResultListControl::GetCommandTrace() {
    return CommandTrace();
}

// ---- The values of a category page ----

std::vector<std::pair<int, SString>>
CategoryValueTexts(const RatingHistory& history, const RankingList& ranks, std::uint32_t flags) {
    const std::int32_t counter = history.GetTotalGames(flags);
    const std::uint32_t date = history.GetLastDate(flags);
    SString dateText;
    if (date != 0)
        dateText = PackedDate(date).ToLocaleText();
    else if (counter > 0)
        dateText = GetMessageText(kOutdatedText);
    const SString opponents = history.IsSuspicious(flags) ? GetMessageText(kSuspiciousText)
                                                          : Number(history.OpponentCount(flags));
    return {
        {2099, Number(counter)},
        {2101, Number(history.CountGames(flags))},
        {1231, Number(history.CountResults(flags, 2))},
        {1232, Number(history.CountWhiteGames(flags))},
        {2103, Number(history.CountResults(flags, 1))},
        {1233, Number(history.CountResults(flags, 0))},
        {2106, Number(history.AverageOpponentRating(flags))},
        {kCurrentRating, Number(history.GetRating(flags))},
        {2107, history.ScoreText(flags)},
        {2111, RankText(ranks, flags)},
        {2109, opponents},
        {2110, dateText},
    };
}

// ---- The category page ----

CEloResultExtendedPPage::CEloResultExtendedPPage(const SString& name, const RatingHistory& history,
                                                 const RankingList& ranks, std::uint32_t flags,
                                                 const EloNamesCache* names)
    : RZPropertyPage(kTemplate), name(name), history(history), ranks(ranks), flags(flags),
      names(names) {
    SetTitle(GameFlagsCategoryName(flags));
    model.doubleClickLink = [this](int row) { OnRowDoubleClick(row); };
}

CEloResultExtendedPPage::~CEloResultExtendedPPage() = default;

plat::BOOL CEloResultExtendedPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    CreateWindowWrap();
    MakeRatingDialogFont(boldFont, RatingFontFace::SansSerif, kBoldPoints, plat::FW_BOLD);
    SetFont(m_hWnd, kBoldTitle, boldFont);
    SetFont(m_hWnd, kCurrentRating, boldFont);
    if (name.Len() == 0)
        Hide(m_hWnd, kQuery);
    WriteLabels();
    WriteValues();

    const plat::HWND place = GetDlgItem(kListPlace);
    plat::RECT rect{0, 0, 0, 0};
    plat::GetWindowRect(place, &rect);
    plat::POINT corner{rect.left, rect.top};
    plat::ScreenToClient(m_hWnd, &corner);
    Hide(m_hWnd, kListPlace);
    auto control = std::make_unique<EloResultListControl>(GetWindowWrap(), model);
    control->SetPosSizePixel(Point(corner.x, corner.y),
                             Size(rect.right - rect.left, rect.bottom - rect.top));
    control->Fill();
    control->SetItemCount(model.GetItemCount());
    control->Show();
    list = std::move(control);
    return 1;
}

void CEloResultExtendedPPage::WriteLabels() {
    for (const Label& label : kCategoryLabels)
        SetText(m_hWnd, label.control, GetMessageText(label.text));
    SetText(m_hWnd, 1224, GetMessageText(kOpponentsText) + " Elo");
    SetText(m_hWnd, kRankLabel, SString("N ") + GetMessageText(kOpponentsText));
    SetText(m_hWnd, kBoldTitle, GetPlainMessageText(kEloText));
    SetText(m_hWnd, 1228, GetMessageText(kRankText) + " \xB1");
    SetText(m_hWnd, kQuery, GetMessageText(kSheetQueryText));
}

void CEloResultExtendedPPage::WriteValues() {
    for (const auto& [control, text] : CategoryValueTexts(history, ranks, flags))
        SetText(m_hWnd, control, text);
    model.Fill(history, flags, names);
}

plat::BOOL CEloResultExtendedPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    switch (id) {
    case kDistribution:
        ShowEloDistribution(name, history, flags);
        break;
    case kPerformance:
        ShowEloPerformance(name, history, flags);
        break;
    case kChart:
        RunEloChartDialog(name, history, flags);
        break;
    case kQuery:
        if (RatingResultsSheet* sheet = SheetOf(*this))
            sheet->EndWith(kQueryShownMember);
        return 1;
    default:
        return RZPropertyPage::OnCommand(wParam, lParam);
    }
    if (GetSheet() != nullptr)
        plat::BringWindowToTop(GetSheet()->m_hWnd);
    return 1;
}

void CEloResultExtendedPPage::OnRowDoubleClick(int row) {
    const EloResultListItem* item = model.GetRow(row);
    if (item == nullptr || item->result.opponentId <= 0)
        return;
    if (RatingResultsSheet* sheet = SheetOf(*this))
        sheet->EndWith(-item->result.opponentId);
}

void CEloResultExtendedPPage::OnAppEvent(AppEvent& event) {
    const auto* lobbyEvent = dynamic_cast<const LobbyEvent*>(&event);
    if (lobbyEvent && lobbyEvent->IsLobbyEvent() &&
        lobbyEvent->lobbyKind == LobbyEvent::kNamesKnown)
        OnNamesChanged();
}

void CEloResultExtendedPPage::OnNamesChanged() {
    if (names == nullptr)
        return;
    model.Rename(*names);
    if (list)
        list->Invalidate();
}

// ---- The tactics page ----

CTacticsResultPPage::CTacticsResultPPage(const SString& name, const TacticsRating& rating,
                                         const RankingList& ranks, std::uint32_t flags)
    : RZPropertyPage(kTemplate), name(name), rating(rating), ranks(ranks), flags(flags) {
    SetTitle(GetPlainMessageText(kTacticsTitle));
}

plat::BOOL CTacticsResultPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    MakeRatingDialogFont(boldFont, RatingFontFace::SansSerif, kBoldPoints, plat::FW_BOLD);
    SetFont(m_hWnd, kTacticsRating, boldFont);
    SetFont(m_hWnd, kBoldTitle, boldFont);
    if (name.Len() == 0)
        Hide(m_hWnd, kQuery);
    for (const Label& label : kTacticsLabels)
        SetText(m_hWnd, label.control, GetMessageText(label.text) + ":");
    SetText(m_hWnd, kBoldTitle, GetPlainMessageText(kEloText) + ":");
    SetText(m_hWnd, kRankLabel, GetMessageText(kRankText));
    SetText(m_hWnd, kQuery, GetMessageText(kSheetQueryText));
    SetText(m_hWnd, 5439, Number(rating.sampleCount));
    SetText(m_hWnd, 5444, Number(rating.triedCount));
    SetText(m_hWnd, 5446, Number(rating.solvedCount));
    SetText(m_hWnd, kTacticsRating, Number(static_cast<std::int32_t>(rating.rating)));
    SetText(m_hWnd, 5440,
            rating.lastDate != 0
                ? PackedDate(static_cast<std::uint32_t>(rating.lastDate)).ToLocaleText()
                : SString());
    SetText(m_hWnd, kTacticsRank, RankText(ranks, flags));
    Hide(m_hWnd, kRankLabel);
    Hide(m_hWnd, kTacticsRank);
    return 1;
}

plat::BOOL CTacticsResultPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (static_cast<int>(wParam & 0xFFFF) == kQuery) {
        if (RatingResultsSheet* sheet = SheetOf(*this))
            sheet->EndWith(kQueryShownMember);
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// ---- The sheet ----

RatingSheetPlan PlanRatingResultsSheet(const RatingHistory& history,
                                       const SpecialRatingList& specials) {
    RatingSheetPlan plan;
    for (const std::uint32_t flags : kPageOrder)
        if (history.CountGames(flags) > 0)
            plan.pages.push_back(flags);
    const TacticsRating* tactics = specials.GetTacticsRating();
    if (tactics != nullptr && tactics->sampleCount > 0)
        plan.pages.push_back(kTacticsCategory);
    if (plan.pages.empty())
        plan.pages.push_back(kFallbackCategory);
    std::uint32_t active = history.LatestCategory();
    if (active == 0)
        active = kFallbackCategory;
    for (std::size_t k = 0; k < plan.pages.size(); ++k)
        if (plan.pages[k] == active)
            plan.activePage = static_cast<int>(k);
    return plan;
}

RatingResultsSheet::RatingResultsSheet(plat::CWnd* parent, int startPage)
    : RZPropertySheet(parent), startPage(startPage) {
    m_psh.dwFlags |= plat::PSH_NOAPPLYNOW;
}

plat::BOOL RatingResultsSheet::OnInitDialog() {
    const plat::BOOL done = RZPropertySheet::OnInitDialog();
    SetActivePage(startPage);
    return done;
}

void RatingResultsSheet::EndWith(int value) {
    result = value;
    DestroyWindow();
}

int ShowRatingResultsSheet(const SString& name, const RatingHistory& history,
                           const RankingList& ranks, const SpecialRatingList& specials,
                           const EloNamesCache* names) {
    const RatingSheetPlan plan = PlanRatingResultsSheet(history, specials);
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    RatingResultsSheet sheet(parent.Get(), plan.activePage);
    sheet.m_psh.pszCaption = (GetPlainMessageText(kSheetTitle) + ": " + name).GetStr();
    std::vector<std::unique_ptr<plat::CPropertyPage>> pages;
    for (const std::uint32_t flags : plan.pages) {
        if (flags == kTacticsCategory)
            pages.push_back(std::make_unique<CTacticsResultPPage>(
                name, *specials.GetTacticsRating(), ranks, kTacticsCategory));
        else
            pages.push_back(
                std::make_unique<CEloResultExtendedPPage>(name, history, ranks, flags, names));
        sheet.AddPage(pages.back().get());
    }
    const auto answer = sheet.DoModal();
    return sheet.GetResult() != 0 ? sheet.GetResult() : static_cast<int>(answer);
}
