#pragma once
// The weed dialog: the ply depth, the minimum of games and its decrease per level with which a
// position tree is weeded. It always opens with 10, 25 and 2.
#include "app/dialogs/rzdialog.h"

class CWeedTreeDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 557;
    static constexpr int kDepthLabel = 1687;
    static constexpr int kGamesLabel = 1688;
    static constexpr int kDecreaseLabel = 1689;
    static constexpr int kDepth = 1690;
    static constexpr int kGames = 1691;
    static constexpr int kDecrease = 1692;
    static constexpr int kDepthSpin = 1693;
    static constexpr int kGamesSpin = 1694;
    static constexpr int kDecreaseSpin = 1695;
    // The values every opening starts with.
    static constexpr int kStartDepth = 10;
    static constexpr int kStartGames = 25;
    static constexpr int kStartDecrease = 2;

    explicit CWeedTreeDia(plat::CWnd* parent);

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;

    int depth = kStartDepth;
    int games = kStartGames;
    int decrease = kStartDecrease;
};

// Runs the weed dialog; on OK the three values are written and the answer is true, otherwise
// nothing is written.
bool AskWeedParameters(plat::CWnd* parent, int& depth, int& games, int& decrease);
