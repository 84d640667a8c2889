/*
 * Connects menu commands to the table frame they act on. Each command first resolves its bound
 * frame to a table frame and answers false when there is none; the table work itself is left to
 * the frame's methods.
 */
#include "app/shell/frames/tablecommands.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/frames/tableframewnd.h"

namespace {

// The font sizes the font-size question allows.
constexpr int kSmallestFontSize = 6;
constexpr int kLargestFontSize = 128;
// The message that asks the font size.
constexpr std::int32_t kMsgFontSize = 2068;
// Answers of the copy question.
constexpr int kAnswerPlain = 6;
// Any answer besides these two counts as cancelling.
constexpr int kAnswerTabbed = 7;

// Null both for a missing frame and for a frame of another type.
TableFrameWnd* BoundTable(RZFrameWnd* frame) {
    return dynamic_cast<TableFrameWnd*>(frame);
}

} // namespace

bool TableCommand::Bind() {
    return Command::Bind() && BoundTable(frame) != nullptr;
}

TableFrameWnd* TableCommand::GetTableFrame() {
    return Bind() ? BoundTable(frame) : nullptr;
}

bool NextTableCmd::IsEnabled() const {
    // GetTableFrame binds the command and so is not const, while this query is; hence the cast,
    // here and in the queries below.
    auto* self = const_cast<NextTableCmd*>(this);
    const TableFrameWnd* table = self->GetTableFrame();
    // Tests that games are shown, not that a later tournament exists; at the last one the command
    // stays enabled and Execute answers false.
    return table && !table->GetGames().empty();
}

bool NextTableCmd::Execute() {
    TableFrameWnd* table = GetTableFrame();
    return table && table->ShowNextTournament(true);
}

bool PrevTableCmd::IsEnabled() const {
    auto* self = const_cast<PrevTableCmd*>(this);
    const TableFrameWnd* table = self->GetTableFrame();
    return table && table->GetFirstGame() > 0;
}

bool PrevTableCmd::Execute() {
    TableFrameWnd* table = GetTableFrame();
    return table && table->ShowNextTournament(false);
}

bool ForceRoundRobinCmd::IsChecked() const {
    auto* self = const_cast<ForceRoundRobinCmd*>(this);
    const TableFrameWnd* table = self->GetTableFrame();
    return table && table->GetTolerance() == TableStyle::kForcedTolerance;
}

bool ForceRoundRobinCmd::Execute() {
    TableFrameWnd* table = GetTableFrame();
    if (!table)
        return false;
    // This toggles: a second call returns to the default tolerance, which also clears the check
    // mark.
    table->ForceRoundRobin();
    return true;
}

bool ClipTableCmd::IsEnabled() const {
    auto* self = const_cast<ClipTableCmd*>(this);
    const TableFrameWnd* table = self->GetTableFrame();
    return table && table->IsTableShown();
}

bool ClipTableCmd::Execute() {
    TableFrameWnd* table = GetTableFrame();
    if (!table)
        return false;
    const int answer = AskYesNoCancel(
        SString("Copy the table as plain text (Yes) or with tabs for a spreadsheet (No)?"),
        GetText(), 1);
    if (answer != kAnswerPlain && answer != kAnswerTabbed)
        return false;
    // Yes (6) copies with tabbed false, No (7) with tabbed true.
    return table->CopyTableText(answer == kAnswerTabbed);
}

bool FormatTableCmd::Execute() {
    TableFrameWnd* table = GetTableFrame();
    if (!table)
        return false;
    // Carries the current size into the question and the chosen size out of it.
    int size = table->GetFontSize();
    if (!AskNumber(GetPlainMessageText(kMsgFontSize), size, kSmallestFontSize, kLargestFontSize))
        return false;
    table->SetFontSize(size);
    return true;
}

TableCommandMgr::TableCommandMgr() {
    AddCommand(std::make_unique<NextTableCmd>());
    AddCommand(std::make_unique<PrevTableCmd>());
    AddCommand(std::make_unique<ForceRoundRobinCmd>());
    AddCommand(std::make_unique<ClipTableCmd>());
    AddCommand(std::make_unique<FormatTableCmd>());
}
