#pragma once
// The distribution of the ratings of a list of players (the lobby's player list): a sheet
// with one page per human rating category, each with the distribution window over the
// players' non-zero ratings of that category; it opens on the category with the most.
#include "app/dialogs/rzpropertysheet.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class EloDistributionWindow;
class PlayerItemList;
class Window;

// Appends each listed player's rating of the category, in list order, when it is not 0.
void CollectCategoryRatings(std::vector<std::int32_t>& ratings, const PlayerItemList& players,
                            std::uint32_t flags);

class CEloDistributionPPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25067;
    static constexpr int kMargin = 10;

    CEloDistributionPPage();
    ~CEloDistributionPPage() override;
    // Copies the ratings and sets the tab title.
    void Setup(const std::vector<std::int32_t>& values, const SString& title);
    plat::BOOL OnInitDialog() override;

    const std::vector<std::int32_t>& GetRatings() const { return ratings; }
    EloDistributionWindow* GetChart() const;

private:
    std::vector<std::int32_t> ratings;
    std::unique_ptr<Window> chart;
};

// The five pages' categories in order (flags 1, 2, 4, 8, 16) and the page with the most
// ratings (the first of equals).
struct PlayerDistributionPlan {
    std::vector<std::vector<std::int32_t>> ratings;
    int activePage = 0;
};
PlayerDistributionPlan PlanPlayerRatingDistribution(const PlayerItemList& players);

// Runs the sheet over the parent; true.
bool ShowPlayerRatingDistribution(plat::CWnd* parent, const PlayerItemList& players);
