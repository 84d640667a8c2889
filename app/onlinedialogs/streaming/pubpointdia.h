#pragma once
// PubPointDia: the publishing point the server offers a broadcaster: its streams (at least
// one), price (0 to 10000 thalers), duration (0 to 1000 minutes), language, lowest member
// rank, largest number of players (0 to 2000) and author. The point's name is shown only.
#include "app/dialogs/rzdialog.h"
#include "app/online/pubpointdata.h"

#include <string>

class PubPointDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25024;
    static constexpr int kPointName = 2502;
    static constexpr int kAudio = 2504;
    static constexpr int kVideo = 2505;
    static constexpr int kGameEvents = 2506;
    static constexpr int kPrice = 2510;
    static constexpr int kDuration = 1003;
    static constexpr int kPlayers = 2514;
    static constexpr int kLanguage = 2509;
    static constexpr int kRank = 2512;
    static constexpr int kAuthor = 5294;
    static constexpr int kHighestPrice = 10000;
    static constexpr int kLongestDuration = 1000;
    static constexpr int kMostPlayers = 2000;
    static constexpr int kRanks = 10;
    // The languages of the list, in their order.
    static constexpr int kLanguageTexts[] = {917,  918,  919,  920,  921,  922, 923,
                                             1084, 1085, 1086, 1088, 1087, 2660};
    static constexpr int kLanguages = 13;
    static constexpr const char* kNoStream = "At least one stream must be specified";

    PubPointDia(plat::CWnd* parent, RZPubPointData& point);
    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    // Refuses a point without a stream; else the record takes the fields but the name.
    void OnOK() override;

private:
    RZPubPointData& point;
    int audio = 0;
    int video = 0;
    int gameEvents = 0;
    int price = 0;
    int duration = 0;
    int players = 0;
    std::string author;
};

// Runs the dialog over the current frame; true on OK, after the record took the fields.
bool RunPubPointDialog(RZPubPointData& point);
