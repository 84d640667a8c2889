#pragma once
// CBroadcastDia: the start data of a broadcast the user starts from the lobby: the two names,
// the tournament, the two ratings (0 to 4000), the round and the option (bit 0x400 of the
// flags) that only members above rank 2 may set. InstallLobbyDialogs makes the lobby's
// broadcast commands run it.
#include "app/dialogs/rzdialog.h"

#include <cstdint>

class RZStartBroadcastData;

class CBroadcastDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5047;
    static constexpr int kFirstName = 2051;
    static constexpr int kSecondName = 2052;
    static constexpr int kFirstRating = 2053;
    static constexpr int kSecondRating = 2054;
    static constexpr int kTournament = 2055;
    static constexpr int kRound = 2056;
    static constexpr int kFirstRatingSpin = 5372;
    static constexpr int kSecondRatingSpin = 5373;
    static constexpr int kRoundSpin = 5374;
    // The labels of the rows: the names, the tournament, the ratings and the round.
    static constexpr int kFirstNameLabel = 1119;
    static constexpr int kSecondNameLabel = 1120;
    static constexpr int kTournamentLabel = 1123;
    static constexpr int kFirstRatingLabel = 1121;
    static constexpr int kSecondRatingLabel = 1122;
    static constexpr int kRoundLabel = 1124;
    static constexpr int kOption = 5127;
    static constexpr std::uint32_t kOptionFlag = 0x400;
    static constexpr int kHighestRating = 4000;
    static constexpr int kHighestSpunRound = 99;

    CBroadcastDia(plat::CWnd* parent, RZStartBroadcastData& start, bool optionEnabled);
    plat::BOOL OnInitDialog() override;
    // The ratings must lie in 0 to 4000; the round is taken as typed.
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // The record takes the texts, ratings, round and the option's bit.
    void OnOK() override;

private:
    RZStartBroadcastData& start;
    bool optionEnabled;
    std::string firstName;
    std::string secondName;
    std::string tournament;
    int firstRating = 0;
    int secondRating = 0;
    int round = 0;
    int option = 0;
};

// Runs the dialog over the current frame; true on OK, after the record took the fields.
bool RunBroadcastDialog(RZStartBroadcastData& start, bool optionEnabled);

// The lobby commands' broadcast dialog and the product lobby's watch list dialog become these.
void InstallLobbyDialogs();
