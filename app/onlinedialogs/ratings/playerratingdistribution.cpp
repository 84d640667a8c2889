#include "app/onlinedialogs/ratings/playerratingdistribution.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/onlinedialogs/ratings/ratingresultssheet.h"
#include "app/onlinewin/ratings/elodistributionwindow.h"

namespace {

constexpr int kHumanCategories = 5;
constexpr std::int32_t kDistributionTitle = 2557;
constexpr std::int32_t kPlayersText = 67;

} // namespace

void CollectCategoryRatings(std::vector<std::int32_t>& ratings, const PlayerItemList& players,
                            std::uint32_t flags) {
    for (std::int32_t row = 0; row < players.GetCount(); ++row) {
        const PlayerItem* player = players.GetItem(row);
        if (player == nullptr)
            continue;
        const std::int32_t rating = player->data.ratings.GetForGameFlags(flags);
        if (rating != 0)
            ratings.push_back(rating);
    }
}

CEloDistributionPPage::CEloDistributionPPage() : RZPropertyPage(kTemplate) {}

CEloDistributionPPage::~CEloDistributionPPage() = default;

void CEloDistributionPPage::Setup(const std::vector<std::int32_t>& values, const SString& title) {
    ratings = values;
    SetTitle(title);
}

EloDistributionWindow* CEloDistributionPPage::GetChart() const {
    return static_cast<EloDistributionWindow*>(chart.get());
}

plat::BOOL CEloDistributionPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    CreateWindowWrap();
    plat::RECT client{0, 0, 0, 0};
    plat::GetClientRect(m_hWnd, &client);
    chart = std::make_unique<EloDistributionWindow>(GetWindowWrap(), ratings);
    chart->SetPosSizePixel(Point(kMargin, kMargin),
                           Size(client.right - 2 * kMargin, client.bottom - 2 * kMargin));
    chart->Show();
    return 1;
}

PlayerDistributionPlan PlanPlayerRatingDistribution(const PlayerItemList& players) {
    PlayerDistributionPlan plan;
    std::size_t most = 0;
    for (int category = 0; category < kHumanCategories; ++category) {
        std::vector<std::int32_t> ratings;
        CollectCategoryRatings(ratings, players, CategoryToGameFlags(category));
        if (ratings.size() > most) {
            most = ratings.size();
            plan.activePage = category;
        }
        plan.ratings.push_back(std::move(ratings));
    }
    return plan;
}

bool ShowPlayerRatingDistribution(plat::CWnd* parent, const PlayerItemList& players) {
    const PlayerDistributionPlan plan = PlanPlayerRatingDistribution(players);
    ResourceHandleSwitch resources;
    RatingResultsSheet sheet(parent, plan.activePage);
    SString title = GetPlainMessageText(kDistributionTitle);
    title += ",  ";
    title += static_cast<int>(players.GetCount());
    title += " ";
    title += GetMessageText(kPlayersText);
    title += ", avPing = ";
    title += static_cast<int>(players.GetAveragePing());
    title += "ms";
    sheet.m_psh.pszCaption = title.GetStr();
    std::vector<std::unique_ptr<CEloDistributionPPage>> pages;
    for (int category = 0; category < kHumanCategories; ++category) {
        pages.push_back(std::make_unique<CEloDistributionPPage>());
        pages.back()->Setup(plan.ratings[static_cast<std::size_t>(category)],
                            GameFlagsCategoryName(CategoryToGameFlags(category)));
        sheet.AddPage(pages.back().get());
    }
    sheet.DoModal();
    return true;
}
