#include "app/dbwindow/dblistwin.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/toolkit/lists/linewindow.h"

#include <algorithm>

namespace {

// The question for the first move of the rows.
constexpr std::int32_t kMsgFirstPly = 1710;

} // namespace

DBListWin::DBListWin(Window* parent, Database* database, const Font& font)
    : ListWindow(parent,
                 ListStyleMultiSelect | ListStyleRowCursor | ListStyleBorder | ListStyleTitle,
                 font),
      database_(database), figurineText_(GetBody()), statusText_(GetPlainMessageText(kMsgNoGames)) {
}

DBListWin::~DBListWin() = default;

void DBListWin::CreateFuncs() {
    funcs_ = MakeFuncs();
}

std::unique_ptr<DBListFuncs> DBListWin::MakeFuncs() {
    return std::make_unique<DBListFuncs>(this);
}

void DBListWin::SetDatabase(Database* database) {
    database_ = database;
    ResetContent();
    Clear();
}

std::uint8_t DBListWin::GetRowMode(int row) const {
    return row >= 0 && row < kRowModeCount ? rowMode_[static_cast<std::size_t>(row)] : kRowHeader;
}

void DBListWin::SetAllRowModes(std::uint8_t mode) {
    rowMode_.fill(mode);
}

void DBListWin::CycleRowMode(int row) {
    if (row < 0 || row >= kRowModeCount || row > GetVisibleRows() || GetLineCount() == 0)
        return;
    std::uint8_t& mode = rowMode_[static_cast<std::size_t>(row)];
    mode = static_cast<std::uint8_t>((mode + 2) % 3);
    PaintRows(row, row + 1);
}

bool DBListWin::AskFirstPly() {
    int ply = firstPly_;
    if (!AskNumber(GetPlainMessageText(kMsgFirstPly), ply, 0, kMaxFirstPly))
        return true;
    if (GetRowMode(0) == kRowHeader)
        SetAllRowModes(kRowHeaderAndMoves);
    firstPly_ = ply;
    UpdateView(1);
    return true;
}

bool DBListWin::IsRzgDatabase() const {
    return database_ && database_->AsRzgDatabase() != nullptr;
}

void DBListWin::SetRowModesFullHeader() {
    SetAllRowModes(kRowHeader);
    ResetColumnScroll();
    UpdateView(1);
}

void DBListWin::SetRowModesHeaderAndMoves() {
    SetAllRowModes(kRowHeaderAndMoves);
    UpdateView(1);
}

void DBListWin::SetRowModesMovesOnly() {
    SetAllRowModes(kRowMoves);
    UpdateView(1);
}

void DBListWin::CycleRowModes() {
    SetAllRowModes(static_cast<std::uint8_t>((rowMode_[0] + 2) % 3));
    ResetColumnScroll();
    UpdateView(1);
}

void DBListWin::ResetRowModes() {
    if (std::find(rowMode_.begin(), rowMode_.end(), kRowHeader) != rowMode_.end())
        SetAllRowModes(kRowHeader);
}

bool DBListWin::KeyInput(const KeyEvent& event) {
    const KeyCode& code = event.GetKeyCode();
    switch (code.GetCode()) {
    case KEY_ESCAPE:
        if (!searching_)
            return ListWindow::KeyInput(event);
        StopSearch();
        return true;
    case KEY_DELETE:
        ToggleDeletion();
        return true;
    case KEY_HOME:
        ResetRowModes();
        return ListWindow::KeyInput(event);
    default:
        return ListWindow::KeyInput(event);
    }
}

bool DBListWin::MouseWheel(const MouseEvent& event) {
    ScrollByWheel(event.GetWheelDelta());
    return true;
}

void DBListWin::OnAppEvent(AppEvent& event) {
    auto* change = dynamic_cast<DBChangeEvent*>(&event);
    if (!change || !database_ || change->GetDatabase() != database_)
        return;
    OnDatabaseChanged(change->kind, change->GetValue());
}

void DBListWin::OnDatabaseChanged(std::int32_t /*kind*/, std::int32_t /*value*/) {
    UpdateView(1);
}
