#pragma once
// Game list format: how many first-name characters a database window's game list shows, and
// five switches (source, annotator, wide title row, full date, footer). The dialog edits the
// record in place only on OK.
#include "app/dialogs/rzdialog.h"

#include <cstdint>
#include <string>

// The format of a game list as the dialog edits it.
struct GameListFormat {
    std::int16_t firstNameLength = 1;
    std::uint8_t switchA = 0; // the source column
    std::uint8_t switchB = 1; // the annotator
    std::uint8_t switchC = 1; // the wide title row
    std::uint8_t switchD = 1; // the full date
    std::uint8_t switchE = 1; // the footer
};

class CFormatGameList : public RZDialog {
public:
    static constexpr unsigned kTemplate = 886;
    static constexpr int kLength = 1226, kLengthSpin = 1227, kSwitchA = 1222, kSwitchB = 1221,
                         kSwitchC = 1223, kSwitchD = 1224, kSwitchE = 1225, kLengthLabel = 1888;
    // The highest length the spinner offers.
    static constexpr int kMaxLength = 99;

    // The dialog over the parent on the record (borrowed; written on OK only).
    CFormatGameList(plat::CWnd* parent, GameListFormat& format);

    // The length, the five switches, the spinner 0..99, the captions and the title.
    plat::BOOL OnInitDialog() override;
    // The typed length (a text that is no number reads 0) and the switches go into the record.
    void OnOK() override;

    // A typed length as a 16-bit number: its leading digits, 0 without any, held at 32767.
    static std::int16_t ReadLength(const std::string& text);

private:
    GameListFormat& format;
};

// Runs the dialog over the active frame on the record; true when it ended with OK.
bool AskGameListFormat(GameListFormat& format);
