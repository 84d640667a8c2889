#pragma once
// OpponentRecordDia: the user's own rated server games against one opponent, per rating
// category: one line a game with the game's number, the opponent's rating, the user's colour,
// the result and the user's rating after it, and the wins, losses and draws of the category.
// It follows the lobby's own rating data: when they arrive while it is open, it shows them.
#include "app/core/events/appeventbus.h"
#include "app/dialogs/rzframedialog.h"
#include "app/online/ratings/ratinghistory.h"
#include "platform/window/font.h"

#include <functional>

class OpponentInfoDia;
class SocketsMessage;

class OpponentRecordDia : public RZChessDialog, public AppEventBusDevice {
public:
    static constexpr unsigned kTemplate = 25126;
    static constexpr int kCategories = 2283;
    static constexpr int kGames = 2179;
    static constexpr int kWins = 1231;
    static constexpr int kLosses = 1233;
    static constexpr int kDraws = 2103;
    static constexpr int kName = 1219;
    // The lobby's event of new own rating data.
    static constexpr std::int32_t kRatingDataEvent = 34;

    // The own rating data as the lobby holds them now (none before they arrived).
    using RatingSource = std::function<const SocketsMessage*()>;

    OpponentRecordDia(plat::CWnd* parent, const SString& name, std::int32_t opponentId,
                      RatingSource source);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnAppEvent(AppEvent& event) override;

    // One game's line of the list (for the tests): the game's number in its category, the
    // opponent's rating, the user's colour, the result and the user's rating after it.
    static SString GameLine(std::int32_t number, const GameResultItem& game,
                            std::int32_t ratingAfter);

private:
    // Reads the history from the lobby's data; an empty one when there are none.
    void ReadHistory();
    void FillCategories();
    void FillGames();

    SString name_;
    std::int32_t opponentId_;
    RatingSource source_;
    RatingHistory history_{0};
    bool initialised_ = false;
    plat::CFont font_;
};

// Runs the record of the lobby's opponent over the current frame.
void RunOpponentInfoDialog(OpponentInfoDia& opponent);
