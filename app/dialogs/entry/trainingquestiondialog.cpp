/*
 * Shows a training question in a modeless dialog and passes the user's input to CTrainingInput,
 * which keeps the state of the question. The constructor builds the template from the number of
 * answers, so it must run before the window is created; OnInitDialog then fills the controls and
 * starts the clock. Commands and timer ticks go to the inherited methods, and Refresh writes the
 * resulting state back to the controls. Open makes, places and shows the window, and
 * InstallTrainingQuestionWindow registers it as the opener.
 */
#include "app/dialogs/entry/trainingquestiondialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/system/messagequeue.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace {

// The countdown's timer.
constexpr plat::UINT_PTR kCountdownTimer = 1;
// The period only sets how often the clock is redrawn. The time left comes from NowSeconds at each
// tick, so late ticks add no error.
constexpr plat::UINT kCountdownPeriodMs = 1000;
// The layout in dialog units.
constexpr int kQuestionWidth = 220;
constexpr int kQuestionMargin = 7;
constexpr int kQuestionTextHeight = 70;
// The step from one answer to the next. Controls are made 2 or 4 units lower than this where a gap
// should remain.
constexpr int kQuestionRowHeight = 14;
constexpr int kQuestionButtonWidth = 70;

// Adds WS_VISIBLE to the given style, so callers pass only what is special to the control.
plat::DialogItemTemplate QuestionItem(const char* className, int id, int x, int y, int cx, int cy,
                                      plat::DWORD style) {
    plat::DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = plat::WS_VISIBLE | style;
    return item;
}

// The dialog's controls: the text, the answers (for a choice question), the countdown, the
// points of the question and of the game, Retry and the hint button.
plat::DialogTemplate QuestionLayout(int answers) {
    plat::DialogTemplate description;
    description.cx = kQuestionWidth;
    const int inner = kQuestionWidth - 2 * kQuestionMargin;
    // The top of the next control, moved down as controls are added. With two answers: text at 7,
    // answers at 84 and 98, points at 119, total at 131, countdown at 143, buttons at 157, and a
    // height of 157 + 14 + 7 = 178.
    int y = kQuestionMargin;
    description.items.push_back(QuestionItem(plat::WC_EDIT, TrainingQuestionDialog::kTextId,
                                             kQuestionMargin, y, inner, kQuestionTextHeight,
                                             plat::ES_MULTILINE | plat::ES_READONLY |
                                                 plat::ES_AUTOVSCROLL | plat::WS_VSCROLL));
    y += kQuestionTextHeight + kQuestionMargin;
    for (int i = 0; i < answers; ++i, y += kQuestionRowHeight)
        description.items.push_back(QuestionItem(
            plat::WC_BUTTON, TrainingQuestionDialog::kFirstAnswerId + i, kQuestionMargin, y, inner,
            kQuestionRowHeight - 2, plat::BS_PUSHBUTTON | plat::WS_TABSTOP));
    // Without answers the gap below the text is enough, and the points move up to 84.
    if (answers > 0)
        y += kQuestionMargin;
    const int half = inner / 2;
    // Two rows, with the label in the left half and its value in the right half, 103 units each.
    for (const auto& [label, value] :
         {std::pair{TrainingQuestionDialog::kPointsLabelId, TrainingQuestionDialog::kPointsId},
          std::pair{TrainingQuestionDialog::kTotalLabelId, TrainingQuestionDialog::kTotalId}}) {
        description.items.push_back(QuestionItem(plat::WC_STATIC, label, kQuestionMargin, y, half,
                                                 kQuestionRowHeight - 4, 0));
        description.items.push_back(QuestionItem(plat::WC_STATIC, value, kQuestionMargin + half, y,
                                                 half, kQuestionRowHeight - 4, 0));
        y += kQuestionRowHeight - 2;
    }
    description.items.push_back(QuestionItem(plat::WC_STATIC, TrainingQuestionDialog::kCountdownId,
                                             kQuestionMargin, y, inner, kQuestionRowHeight - 4, 0));
    y += kQuestionRowHeight;
    description.items.push_back(QuestionItem(
        plat::WC_BUTTON, TrainingQuestionDialog::kRetryId, kQuestionMargin, y, kQuestionButtonWidth,
        kQuestionRowHeight, plat::BS_PUSHBUTTON | plat::WS_TABSTOP));
    // Aligned to the right margin: 220 - 7 - 70 puts its left edge at 143. As the default button
    // it answers the Enter key.
    description.items.push_back(QuestionItem(
        plat::WC_BUTTON, TrainingQuestionDialog::kHintId,
        kQuestionWidth - kQuestionMargin - kQuestionButtonWidth, y, kQuestionButtonWidth,
        kQuestionRowHeight, plat::BS_DEFPUSHBUTTON | plat::WS_TABSTOP));
    description.cy = y + kQuestionRowHeight + kQuestionMargin;
    return description;
}

// The text languages of the chess settings: the first and the second choice.
TextLanguages QuestionLanguages() {
    // Without bound settings the default TextLanguages are used.
    const ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return {};
    return {chess->LangChoice[0], chess->LangChoice[1]};
}

// Returns a copy, so the text outlives the temporary SString it often comes from.
std::string QuestionText(const SString& text) {
    return text.GetStr();
}

// The one placer shared by SetPopupPlacer and Open. It is made on first use, so it exists even if
// it is set during static initialization, and it starts empty.
TrainingQuestionDialog::PopupPlacer& Placer() {
    static TrainingQuestionDialog::PopupPlacer placer;
    return placer;
}

} // namespace

TrainingQuestionDialog::TrainingQuestionDialog(GameDocument::MiniGameKernel* kernel,
                                               RzgDatabase* database, TrainingItem& item,
                                               bool blackToMove, int totalPossible,
                                               int totalAchieved, TextLanguages languages)
    : CTrainingInput(kernel, database, item, blackToMove, totalPossible, totalAchieved, languages) {
    // The answer count and the title come from the base class, which is already constructed here.
    plat::DialogTemplate description = QuestionLayout(GetAnswerButtonCount());
    description.caption = QuestionText(GetTitle());
    SetTemplate(description);
}

TrainingQuestionDialog::~TrainingQuestionDialog() {
    // The handle is null if the window was never created.
    if (GetSafeHwnd())
        plat::KillTimer(GetSafeHwnd(), kCountdownTimer);
}

// The steady clock doesn't jump when the system time is changed. Its epoch is arbitrary, so only
// the difference of two values means anything. Cutting to whole seconds can make the first second
// of a countdown look shorter.
std::int64_t TrainingQuestionDialog::NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TrainingQuestionDialog::AttachAnswerButtons() {
    const SString face = GetFigurineFace();
    // Keeps the index inside answerButtons, whatever count the question reports.
    const int shown = std::min(GetAnswerButtonCount(), kAnswerButtons);
    for (int i = 0; i < shown; ++i) {
        CFontButton& button = answerButtons[std::size_t(i)];
        button.CreatePointFont(face.GetStr(), kAnswerPoints);
        button.Attach(GetDlgItem(kFirstAnswerId + i));
    }
}

plat::BOOL TrainingQuestionDialog::OnInitDialog() {
    plat::CDialog::OnInitDialog();
    AttachAnswerButtons();
    SetDlgItemText(kRetryId, QuestionText(GetUiMessageText(kMsgRetry)));
    for (int i = 0; i < GetAnswerButtonCount(); ++i)
        SetDlgItemText(kFirstAnswerId + i, QuestionText(GetAnswerButtonText(i)));
    // Start must come before Tick, which counts from it. This first Tick shows the clock at once
    // and not only after the first timer period.
    Start(NowSeconds());
    ShowCountdown(Tick(NowSeconds()));
    plat::SetTimer(GetSafeHwnd(), kCountdownTimer, kCountdownPeriodMs, nullptr);
    GotoDlgCtrl(GetDlgItem(kHintId));
    // Zero tells the dialog that the focus is already set. Otherwise it would go to the first tab
    // stop, which in a choice question is the first answer.
    return 0;
}

void TrainingQuestionDialog::ShowCountdown(int remaining) {
    char clock[16];
    // 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05". The largest
    // int needs 12 characters, which fits the buffer.
    std::snprintf(clock, sizeof clock, "%d:%02d:%02d", remaining / 3600, remaining / 60 % 60,
                  remaining % 60);
    SetDlgItemText(kCountdownId, clock);
}

void TrainingQuestionDialog::Refresh() {
    // Without a window there is nothing to update; OnInitDialog and later calls read the state
    // afresh.
    if (!GetSafeHwnd())
        return;
    SetDlgItemText(kTextId, QuestionText(GetText()));
    // GetHintCaption returns a message id, as the button changes its role: hint, solution, then
    // close.
    SetDlgItemText(kHintId, QuestionText(GetUiMessageText(GetHintCaption())));
    plat::EnableWindow(GetDlgItem(kRetryId), IsRetryEnabled() ? 1 : 0);
    for (int i = 0; i < GetAnswerButtonCount(); ++i)
        plat::EnableWindow(GetDlgItem(kFirstAnswerId + i), AreAnswersEnabled() ? 1 : 0);
    SetDlgItemText(kPointsLabelId, QuestionText(GetPointsLabel()));
    SetDlgItemText(kPointsId, QuestionText(GetPointsValue()));
    SetDlgItemText(kTotalLabelId, QuestionText(GetTotalLabel()));
    SetDlgItemText(kTotalId, QuestionText(GetTotalValue()));
}

void TrainingQuestionDialog::Beep() {
    plat::MessageBeep(plat::MB_ICONWARNING);
}

// Hides the window but doesn't destroy it, so the owner of the object still decides when it ends.
// Stopping the timer keeps a hidden question from running on to its time-up beep.
void TrainingQuestionDialog::CloseWindow() {
    if (GetSafeHwnd()) {
        plat::KillTimer(GetSafeHwnd(), kCountdownTimer);
        plat::ShowWindow(GetSafeHwnd(), plat::SW_HIDE);
    }
}

plat::BOOL TrainingQuestionDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // The low word is the control's id; the notification code in the high word is not looked at.
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (id == kRetryId) {
        Retry();
        return 1;
    }
    if (id == kHintId) {
        PressHintButton();
        return 1;
    }
    // With seven answers the offsets 0 to 6 are accepted; with none the range is empty. Other ids,
    // such as IDCANCEL, go on to the base class.
    if (id >= kFirstAnswerId && id < kFirstAnswerId + GetAnswerButtonCount()) {
        ChooseAnswer(id - kFirstAnswerId);
        return 1;
    }
    return plat::CDialog::OnCommand(wParam, lParam);
}

// Doesn't call the base version: the window stays in existence, hidden, and Finish marks the
// question as ended.
void TrainingQuestionDialog::OnCancel() {
    CloseWindow();
    Finish();
}

plat::LRESULT TrainingQuestionDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                 plat::LPARAM lParam) {
    // Only the countdown's own timer is handled here; a timer with another id goes to the base
    // class.
    if (message == plat::WM_TIMER && wParam == kCountdownTimer) {
        const int remaining = Tick(NowSeconds());
        ShowCountdown(remaining);
        if (remaining == 0)
            plat::KillTimer(GetSafeHwnd(), kCountdownTimer);
        return 0;
    }
    return plat::CDialog::WindowProc(message, wParam, lParam);
}

// The caller owns the returned window. The result is null if the window can't be created.
std::unique_ptr<CTrainingInput> TrainingQuestionDialog::Open(GameDocument::MiniGameKernel& kernel,
                                                             RzgDatabase* database,
                                                             TrainingItem& item, bool blackToMove,
                                                             int totalPossible, int totalAchieved) {
    auto window = std::make_unique<TrainingQuestionDialog>(
        &kernel, database, item, blackToMove, totalPossible, totalAchieved, QuestionLanguages());
    // The question stays in front of the game it asks about: its window is owned by the game's.
    GameKernelWinLink* link = kernel.GetWinLink();
    // Without a link, or with a null parent, the window is created without an owner.
    plat::CWnd owner(link ? link->GetDialogParent() : nullptr);
    if (!window->CreateIndirect(window->GetTemplate(), owner.m_hWnd ? &owner : nullptr))
        return nullptr;
    // Placing comes before showing, so the window doesn't appear in one place and jump to another.
    if (Placer())
        Placer()(window->GetSafeHwnd());
    plat::ShowWindow(window->GetSafeHwnd(), plat::SW_SHOWNORMAL);
    return window;
}

// An empty placer turns placing off, as Open tests it before the call.
void TrainingQuestionDialog::SetPopupPlacer(PopupPlacer placer) {
    Placer() = std::move(placer);
}

void InstallTrainingQuestionWindow() {
    CTrainingInput::SetOpener(&TrainingQuestionDialog::Open);
}
