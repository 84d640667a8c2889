#pragma once
// The weight dialog of a book move: its weight (-125 to 125) and its frequency class, shown as
// 0 to 6 and stored as 1 to 7.
#include "app/dialogs/rzdialog.h"

#include <cstdint>

class CEditWeight : public RZDialog {
public:
    static constexpr unsigned kTemplate = 591;
    static constexpr int kWeightLabel = 1739;
    static constexpr int kWeight = 1740;
    static constexpr int kWeightSpin = 1741;
    static constexpr int kFrequencyLabel = 1742;
    static constexpr int kFrequency = 1743;
    static constexpr int kFrequencySpin = 1744;
    static constexpr int kMinWeight = -125;
    static constexpr int kMaxWeight = 125;
    static constexpr int kMaxFrequency = 6;

    // The dialog on the weight and the shown frequency.
    CEditWeight(plat::CWnd* parent, int weight, int frequency);

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;

    int weight;
    int frequency;
};

// Runs the weight dialog on a move's weight and frequency class byte (shown as byte - 1, 0
// for 0); on OK both take the entered values (the byte as frequency + 1) and the answer is
// true, otherwise nothing changes.
bool EditBookMoveWeight(plat::CWnd* parent, int& weight, std::uint8_t& frequencyByte);
