#pragma once
// The program's own progress displays: one bar, or a step bar above a position bar. They show
// through the platform's user-interface service.
#include "app/core/feedback/feedbackdevice.h"
#include "platform/messagequeue.h"
#include "platform/uiservice.h"

#include <vector>

// What the two own displays share: the service display, showing and hiding, the hide-and-
// reshow timer (a timer of the user-interface thread's message queue) and the cancel button
// (control 1830).
class FeedBackDialog : public FeedBackDevice {
public:
    // The cancel button's control number.
    static constexpr int CancelButton = 1830;
    // How long a hidden display waits before it shows again.
    static constexpr std::uint32_t ReshowDelay = 1000;

    // Makes the hidden service display for the template with one or two bars.
    FeedBackDialog(int templateId, int bars);
    // Destroys the service display.
    ~FeedBackDialog() override;

    // Shows or hides the display; stops a pending re-show.
    void Show(bool show);
    // Hides the display and shows it again after ReshowDelay unless Show comes first.
    void HideAndReshow();
    // Whether the display is shown.
    bool IsVisible() const { return visible_; }
    // Shows or hides the cancel button.
    void ShowCancelButton(bool show);
    // The service display's id.
    plat::ProgressId GetDisplayId() const { return id_; }

    void Start(std::int64_t range, std::int64_t position) override;
    void SetPosition(std::int64_t position) override;
    void StepTo(std::int64_t value, std::int32_t ignored) override;
    void SetFull() override;
    void SetFirstFlag(std::int32_t value) override;
    void SetFoundCount(std::int32_t n) override;
    void SetSecondFlag(std::int32_t value) override;
    void SetFirstLine(const SString& text) override;
    void SetSecondLine(const SString& text) override;
    void SetOneStepTop(bool on) override;
    void SetCaption(const SString& text) override;
    void SetClosing(bool on) override;
    void Close() override;
    void BringToTop() override;
    void PopLevel() override;
    void PushLevel() override;

protected:
    // The bar that Start and SetPosition move.
    int PositionBar() const { return bars_ - 1; }

    plat::ProgressId id_ = 0;
    int bars_ = 1;

private:
    static void OnReshowTimer(plat::HWND, plat::UINT, plat::UINT_PTR timer, plat::DWORD);
    void StopReshow();
    void OnCancel();

    bool visible_ = false;
    std::int64_t range_ = 0;
    plat::UINT_PTR reshowTimer_ = 0;
};

// The single-bar display (dialog template 384).
class CFeedBackDialog : public FeedBackDialog {
public:
    // Dialog template of the single-bar display.
    static constexpr int Template = 384;
    CFeedBackDialog() : FeedBackDialog(Template, 1) {}
};

// The two-bar display (dialog template 25083): a step bar of steps × 100 above the position
// bar.
class DoubleFeedBackDialog : public FeedBackDialog {
public:
    // Dialog template of the two-bar display.
    static constexpr int Template = 25083;
    DoubleFeedBackDialog() : FeedBackDialog(Template, 2) {}

    // Shows steps × 100 as the range of the step bar.
    void SetSteps(std::int32_t steps);
    void SetFirstFlag(std::int32_t value) override;
    void PopLevel() override;
    void PushLevel() override;

private:
    struct StepBar {
        std::int64_t range = 0;
        std::int64_t position = 0;
    };
    StepBar stepBar_;
    std::vector<StepBar> saved_;
};
