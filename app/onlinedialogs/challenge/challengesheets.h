#pragma once
// The challenge and seek sheets: a main page (the challenge's or the seek's clock, colour and
// rated choice) and, for members, the thalers page with the stake. The pages write into the
// item only on OK; the stake reaches it through the sheet's runner.
#include "app/dialogs/rzpropertysheet.h"
#include "app/online/memberrank.h"
#include "app/online/models/challengeitem.h"
#include "app/onlinedialogs/challenge/challengesheetrules.h"

class CChallengeMainPPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25058;
    static constexpr int kMinutes = 1952, kMinutesSpin = 1958;
    static constexpr int kIncrement = 1953, kIncrementSpin = 1959;
    static constexpr int kRated = 1954, kWithClock = 1957, kOption = 1961;
    static constexpr int kEither = 1974, kWhite = 1194, kBlack = 1195;
    static constexpr int kName = 1218, kHidden = 2207;

    CChallengeMainPPage(ChallengeItem& item, bool guest);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    // Fills the controls from the item, and writes them back.
    void LoadData();
    void StoreData();

private:
    challengesheet::ChallengePage Read() const;
    void Show(const challengesheet::ChallengePage& page);
    void OnRated();

    ChallengeItem& item_;
    bool guest_;
    bool ready_ = false;
};

class CSeekMainPPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25104;
    static constexpr int kLowestMinutes = 1952, kLowestMinutesSpin = 1958;
    static constexpr int kLowestIncrement = 1953, kLowestIncrementSpin = 1959;
    static constexpr int kHighestMinutes = 1955, kHighestMinutesSpin = 1960;
    static constexpr int kHighestIncrement = 1961, kHighestIncrementSpin = 1963;
    static constexpr int kRated = 1954, kWithClock = 1957;
    static constexpr int kEither = 1974, kWhite = 1194, kBlack = 1195;

    CSeekMainPPage(ChallengeItem& item, bool guest);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void LoadData();
    void StoreData();

private:
    challengesheet::SeekPage Read() const;
    void Show(const challengesheet::SeekPage& page);
    void OnRated();

    ChallengeItem& item_;
    bool guest_;
    bool ready_ = false;
};

class CChallengeMoneyPPage : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 25057;
    static constexpr int kBase = 5161, kBaseSpin = 5162;
    static constexpr int kStake = 5164, kStakeSpin = 5165;
    static constexpr int kWin = 5187, kDraw = 5188, kLoss = 5189;

    explicit CChallengeMoneyPPage(RatingStakes& stakes);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    void LoadData();
    void StoreData();

private:
    void ShowAmounts();

    RatingStakes& stakes_;
    bool ready_ = false;
};

// The sheets over the parent on the item, for the own rank; true on OK.
bool ShowChallengeSheet(plat::CWnd* parent, ChallengeItem& item, const MemberRank& ownRank);
bool ShowSeekSheet(plat::CWnd* parent, ChallengeItem& item, const MemberRank& ownRank);
// The shared half: the thalers page for members, the sheet run, the stake applied on OK.
bool RunChallengeSheet(RZPropertySheet& sheet, ChallengeItem& item, const MemberRank& ownRank);
