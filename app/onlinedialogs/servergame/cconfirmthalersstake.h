#pragma once
// CConfirmThalersStake: before the user accepts a challenge that carries a thalers stake, the
// amounts he would win, draw or lose are shown and must be confirmed. The amounts are seen
// from the accepting side: the base amount counts the other way.
#include "app/dialogs/rzdialog.h"
#include "app/online/ratingstakes.h"
#include "framework/base/sstring.h"
#include "platform/window/font.h"

#include <memory>

class CConfirmThalersStake : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25069;
    static constexpr int kWinLabel = 5191;
    static constexpr int kDrawLabel = 5192;
    static constexpr int kLossLabel = 5193;
    static constexpr int kWinValue = 5194;
    static constexpr int kDrawValue = 5195;
    static constexpr int kLossValue = 5196;
    static constexpr int kPicture = 5197;
    static constexpr int kText = 5198;
    static constexpr std::int32_t kMsgTitle = 569;
    static constexpr std::int32_t kMsgWin = 2512;
    static constexpr std::int32_t kMsgDraw = 13;
    static constexpr std::int32_t kMsgLoss = 2513;
    static constexpr std::int32_t kMsgText = 2673;

    CConfirmThalersStake(plat::CWnd* parent, const RatingStakes& stake, const SString& name);
    ~CConfirmThalersStake() override;

    plat::BOOL OnInitDialog() override;
    // The three amounts as the dialog shows them: "+3", "-2", "-7"; " 0" for nothing.
    static void FormatAmounts(const RatingStakes& stake, SString& win, SString& draw,
                              SString& loss);

private:
    RatingStakes stake_;
    SString name_;
    std::unique_ptr<plat::CFont> bold_;
};

// Runs the dialog modally; true when it ended with OK.
bool ConfirmThalersStake(plat::CWnd* parent, const RatingStakes& stake, const SString& name);
