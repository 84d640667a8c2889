#pragma once
// CSetMinRankDia: the choice of the lowest member rank that may take part in something the user
// controls (the watchers of a game he shows, the writers of a game's chat). The caller's text
// says what the rank is for; the caller applies the rank chosen.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"

#include <cstdint>

class CSetMinRankDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 5230;
    static constexpr int kRankList = 2155;
    static constexpr int kText = 2154;
    static constexpr int kRankCount = 10;

    // The dialog over the parent on the caller's rank index 0..9 (kept by the caller).
    CSetMinRankDia(plat::CWnd* parent, std::int32_t& rank, const SString& text);

    plat::BOOL OnInitDialog() override;
    // The rank index takes the list's selection.
    void OnOK() override;

private:
    std::int32_t& rank;
    SString text;
};

// Runs the dialog over the current frame; on OK the rank index takes the chosen rank and the
// answer is true; Cancel leaves it and answers false.
bool RunSetMinRankDialog(std::int32_t& rank, const SString& text);
