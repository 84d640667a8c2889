#pragma once
// TrainingQuestionDialog: the training question window on the screen (CTrainingInput holds
// what it does). A modeless dialog beside the board: the question's text in a read-only text
// field (the rich HTML view of the texts is not built yet), the answer buttons A to G of a
// multiple-choice question, the countdown, the Retry and the hint button, and the points of
// the question and of the game.
#include "app/dialogs/entry/cfontbutton.h"
#include "app/game/kernel/traininginput.h"
#include "platform/dialogs/dialog.h"

#include <array>
#include <functional>

class TrainingQuestionDialog : public plat::CDialog, public CTrainingInput {
public:
    // The controls.
    static constexpr int kRetryId = 1675;
    static constexpr int kHintId = 1676;
    static constexpr int kTextId = 1677;
    static constexpr int kPointsLabelId = 1679;
    static constexpr int kTotalLabelId = 1680;
    static constexpr int kPointsId = 1681;
    static constexpr int kTotalId = 1682;
    static constexpr int kCountdownId = 1683;
    static constexpr int kFirstAnswerId = 5320;
    // The answers A to G.
    static constexpr int kAnswerButtons = 7;
    // The answers' font: the chess settings' figurine face at this size.
    static constexpr int kAnswerPoints = 9;

    TrainingQuestionDialog(GameDocument::MiniGameKernel* kernel, RzgDatabase* database,
                           TrainingItem& item, bool blackToMove, int totalPossible,
                           int totalAchieved, TextLanguages languages);
    ~TrainingQuestionDialog() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnCancel() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The window of the question, shown; null when it could not be made.
    static std::unique_ptr<CTrainingInput> Open(GameDocument::MiniGameKernel& kernel,
                                                RzgDatabase* database, TrainingItem& item,
                                                bool blackToMove, int totalPossible,
                                                int totalAchieved);
    // Moves a new window beside the board of the active game frame, keeping its size; the
    // frame manager installs it (none: the window stays where it was made).
    using PopupPlacer = std::function<void(plat::HWND window)>;
    static void SetPopupPlacer(PopupPlacer placer);

protected:
    void Refresh() override;
    void Beep() override;
    void CloseWindow() override;

private:
    // Seconds of the monotonic clock.
    static std::int64_t NowSeconds();
    void ShowCountdown(int remaining);
    // Each shown answer's button takes a font of the figurine face.
    void AttachAnswerButtons();

    std::array<CFontButton, kAnswerButtons> answerButtons;
};

// Makes the training question window the one the game kernels open.
void InstallTrainingQuestionWindow();
