#pragma once
// StringChessClockWindow: both times on one line of bold text, White's in the left half and
// Black's in the right; the small clocks of the level bar and the multi-board view use it.
#include "app/clocks/windows/chessclockwindow.h"

class StringChessClockWindow : public ChessClockWindow {
public:
    explicit StringChessClockWindow(Window* parent);

    bool HasTextDisplay() override { return true; }
    void ShowWhiteTime(const Time& time) override;
    void ShowBlackTime(const Time& time) override;
    void ShowWhiteMoveTime(const Time&) override {}
    void ShowBlackMoveTime(const Time&) override {}
    void ShowBlackDifference(const Time& time, bool negative) override;
    void ShowWhiteDifference(const Time& time, bool negative) override;
    void ShowWhiteElapsed(const Time& time) override;
    void ShowBlackElapsed(const Time& time) override;
    void SetSideToMove(int side) override;
    void ShowTextBoth(const SString& text, int color) override;
    void ShowText(const SString&, int, int) override {}
    void SetBackground(const Texture&) override {}
    void FitSize(Size& out, const Size& offered) override { out = offered; }

    void Paint(const CRectangle& area) override;

    const SString& WhiteText() const { return whiteText; }
    const SString& BlackText() const { return blackText; }

private:
    void SetWhite(const Time& time, bool remaining);
    void SetBlack(const Time& time, bool remaining);
    int TextColor(int side, bool outOfTime) const;

    SString whiteText;
    SString blackText;
    bool whiteOut = false;
    bool blackOut = false;
};
