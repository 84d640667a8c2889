#pragma once
// CLayoutDialog: the options page of the clock display and the move notation: the clock's
// style with its time difference and logo, figurines or letters, short or long algebraic
// notation, and the time, evaluation and expected move recorded with each move. It writes the
// chess settings and the product's layout settings and hands the notation to the move writer.
#include "app/optionssheet/optionspage.h"

#include <array>

class ChessParams;
class QuarnLayoutParams;

class CLayoutDialog : public OptionsPage {
public:
    static constexpr unsigned kTemplate = 106;
    static constexpr int kHelpContext = 64;
    // Change bits: the clock's look changed; the notation changed.
    static constexpr std::uint32_t kClockBit = 0x200;
    static constexpr std::uint32_t kNotationBit = 0x400;
    // The application event that follows the design change when the notation changed.
    static constexpr std::int32_t kSettingsEvent = 25;
    // Clock styles, in the order of "ClockType" 0, 1, 2.
    static constexpr std::array<int, 3> kClockTypes = {1215, 1216, 1219};
    static constexpr int kTimeDifference = 2627;
    static constexpr int kLogo = 1052;
    // Figurines, then letters.
    static constexpr std::array<int, 2> kNotationStyles = {1305, 1306};
    // Short, then long algebraic notation.
    static constexpr std::array<int, 2> kNotationLengths = {1309, 1310};
    static constexpr int kRecordTime = 1307;
    static constexpr int kRecordEvaluations = 1308;
    static constexpr int kRecordExpected = 1311;

    // The page over the settings (not owned), which outlive it; its fields are loaded.
    CLayoutDialog(ChessParams& chess, QuarnLayoutParams& layout);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the fields as they stand, then takes the controls' values into them.
    void OnLeavePage() override;
    // Stores the controls' values; with changes, broadcasts the design change (and the
    // settings event after a change of the notation) and clears the bits.
    bool Apply() override;
    void StoreOnOk() override;

    // The page's values between the settings and the controls.
    struct Fields {
        int clockType = -1;
        int notationStyle = -1;
        int notationLength = -1;
        bool timeDifference = false;
        bool logo = false;
        bool recordTime = false;
        bool recordEvaluations = false;
        bool recordExpected = false;
    };
    const Fields& GetFields() const { return fields; }

private:
    void Load();
    void Store();
    void WriteControls();
    void ReadControls();
    // The time difference is offered for the digital clocks only.
    void EnableTimeDifference();

    ChessParams& chess;
    QuarnLayoutParams& layout;
    Fields fields;
    // The radio buttons the clock, style and length groups show; the fields keep the values
    // last read back until the page is left.
    std::array<int, 3> shownRadios = {-1, -1, -1};
};
