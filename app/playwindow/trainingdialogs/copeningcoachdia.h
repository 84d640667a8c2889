#pragma once
// COpeningCoachDia: the opening coach, shown by the line trainer when the user's move left the
// training line. It names the move and the line, and offers taking the move back, ignoring it
// or seeing the expected move on the board; its check box keeps the line training on.
#include "app/play/linetrainer.h"
#include "app/playwindow/trainingdialogs/coachtextdialog.h"

class COpeningCoachDia : public CoachTextDialog {
public:
    static constexpr unsigned kTemplate = 5250;
    static constexpr int kShowMove = 2385;
    static constexpr int kIgnore = 1178;
    static constexpr int kTakeBack = 1179;
    static constexpr int kTrainingEnabled = 1180;
    // The catalog texts of the controls, the note after the move and the heading of the
    // expected move. The caption is the template's.
    static constexpr std::int32_t kMsgShowMove = 50220;
    static constexpr std::int32_t kMsgIgnore = 50221;
    static constexpr std::int32_t kMsgTakeBack = 50222;
    static constexpr std::int32_t kMsgTrainingEnabled = 50223;
    static constexpr std::int32_t kMsgNotInLine = 50224;
    static constexpr std::int32_t kMsgExpectedMove = 50225;

    // The dialog over the parent on the trainer (not owned).
    COpeningCoachDia(plat::CWnd* parent, LineTrainer& trainer);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The outcome: the button that closed it, the take-back choice and the check box.
    const OpeningCoachAnswer& GetAnswer() const { return answer; }

    // The text of a move in the interface language's piece letters.
    static SString MoveText(const MoveNode& move);

private:
    void Close(bool takeBack);

    LineTrainer& trainer;
    OpeningCoachAnswer answer;
};

// Runs the opening coach over the current frame; closed by the window (or when it cannot be
// shown) the answer says so.
OpeningCoachAnswer RunOpeningCoach(LineTrainer& trainer);
