#pragma once
// A member's rating results sheet: one page per rating category with rated results (the
// category's totals, his rank, the list of his recent rated games and the buttons of the
// charts) and a last page with his tactics rating. The sheet's result tells the lobby what to
// do next: 99 query the shown member, -id query the opponent of user id id.
#include "app/core/events/appeventbus.h"
#include "app/dialogs/rzpropertysheet.h"
#include "app/online/ratings/rankinglist.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/ratings/tacticsratinglist.h"
#include "app/onlinewin/ratings/eloresultlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "framework/base/sstring.h"
#include "platform/window/font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The sheet's result that asks for the shown member.
inline constexpr int kQueryShownMember = 99;
// The category flags of the tactics page.
inline constexpr std::uint32_t kTacticsCategory = 0x10000;

// The list control of a category page: no row menu, and every command only noted in the trace.
class EloResultListControl : public ItemListControl {
public:
    EloResultListControl(Window* parent, EloResultItemList& model);
    std::unique_ptr<RZPopupMenu> CreateRowMenu(int column) override;
    // Notes "EloResults_" and the command as the newest of the two traced list commands.
    bool ProcessMenuCommand(unsigned long command) override;
    // The traced list commands, newest first.
    static const std::array<std::string, 2>& GetCommandTrace();
};

// The texts of a category page's values, by control id.
std::vector<std::pair<int, SString>>
CategoryValueTexts(const RatingHistory& history, const RankingList& ranks, std::uint32_t flags);

class CEloResultExtendedPPage : public RZPropertyPage, public AppEventBusDevice {
public:
    static constexpr unsigned kTemplate = 5234;
    static constexpr int kListPlace = 5032;
    static constexpr int kDistribution = 5109;
    static constexpr int kPerformance = 2186;
    static constexpr int kChart = 2184;
    static constexpr int kQuery = 2185;

    CEloResultExtendedPPage(const SString& name, const RatingHistory& history,
                            const RankingList& ranks, std::uint32_t flags,
                            const EloNamesCache* names);
    ~CEloResultExtendedPPage() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    std::uint32_t GetCategoryFlags() const { return flags; }
    EloResultItemList& GetList() { return model; }
    // A double-clicked row of an opponent above user id 0 ends the sheet with -id.
    void OnRowDoubleClick(int row);
    // New names in the cache: the rows take their names and places again.
    void OnNamesChanged();
    // The lobby's news that the names cache has new names (kNamesKnown) renames the rows.
    void OnAppEvent(AppEvent& event) override;

private:
    void WriteLabels();
    void WriteValues();

    SString name;
    const RatingHistory& history;
    const RankingList& ranks;
    std::uint32_t flags;
    const EloNamesCache* names;
    plat::CFont boldFont;
    EloResultItemList model;
    std::unique_ptr<Window> list;
};

class CTacticsResultPPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25133;
    static constexpr int kQuery = 2185;

    CTacticsResultPPage(const SString& name, const TacticsRating& rating, const RankingList& ranks,
                        std::uint32_t flags);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    SString name;
    TacticsRating rating;
    const RankingList& ranks;
    std::uint32_t flags;
    plat::CFont boldFont;
};

// Which pages the sheet shows: the category flags of each page in order (kTacticsCategory for
// the tactics page) and the page it opens on.
struct RatingSheetPlan {
    std::vector<std::uint32_t> pages;
    int activePage = 0;
};
RatingSheetPlan PlanRatingResultsSheet(const RatingHistory& history,
                                       const SpecialRatingList& specials);

// The sheet over the parent; it ends with a result its pages set.
class RatingResultsSheet : public RZPropertySheet {
public:
    RatingResultsSheet(plat::CWnd* parent, int startPage);
    plat::BOOL OnInitDialog() override;
    // Ends the sheet with the result.
    void EndWith(int value);
    int GetResult() const { return result; }

private:
    int startPage;
    int result = 0;
};

// Builds and runs the sheet over the current frame and answers its result.
int ShowRatingResultsSheet(const SString& name, const RatingHistory& history,
                           const RankingList& ranks, const SpecialRatingList& specials,
                           const EloNamesCache* names);
