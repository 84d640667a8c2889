/*
 * Serves as the opening-tree pane of a play window: the pane turns Up and Down keys into weight
 * changes or selection moves on its list, and the list turns menu commands into changes of the
 * position tree. The list reaches the tree, its moves and their marks through the pane it was
 * built with. Changes made to weights are flushed into the tree before a weight is edited in a
 * dialog, and the pane is refreshed after an edit or a weeding. The factories at the end give the
 * base pane its header, list and result children.
 */
#include "app/playwindow/quarnwin/quarnplaytreewindow.h"

#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/treeweeder.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/game/tree/notastatistic.h"
#include "app/panes/bookdialogs/editweightdialog.h"
#include "app/panes/bookdialogs/weedtreedialog.h"
#include "app/panes/tree/quarntreenotawindow.h"
#include "app/settings/treeparams.h"
#include "framework/window/inputevent.h"

#include <algorithm>

namespace {

// The weight the keys set or add.
constexpr int kSmallStep = 5;
constexpr int kLargeStep = 125;

// The wait cursor for the life of the object.
class HourGlass {
public:
    HourGlass() { Show(true); }
    ~HourGlass() { Show(false); }
    // Not copyable, because the end of a copy would switch the cursor off while the first object
    // still lives.
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    static void Show(bool on) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowHourGlass(on);
    }
};

// The entry of the list that holds the move; -1 when none does.
int FindMove(const BookMoveList& list, const MoveNode& move) {
    // The first match wins, and an empty list falls through to -1.
    for (int i = 0; i < list.count; ++i)
        if (SameTreeMove(list.moves[static_cast<std::size_t>(i)], move))
            return i;
    return -1;
}

} // namespace

// ---- QuarnPlayTreeListWindow ----

QuarnPlayTreeListWindow::QuarnPlayTreeListWindow(QuarnPlayTreeWindow* pane)
    : TreeListWindow(pane), treePane(pane) {}

// True means that the command belongs to this list, not that it changed something: a cancelled
// dialog also answers true.
bool QuarnPlayTreeListWindow::ProcessCommand(unsigned long command) {
    switch (command) {
    case kEditWeightCommand:
        EditWeight(GetClickedRow());
        return true;
    case kWeedCommand:
        WeedTree();
        return true;
    case kKeepGoodSymbolsCommand:
        if (PositionTree* tree = treePane->GetPositionTree())
            tree->KeepGoodMoveSymbols();
        Invalidate();
        return true;
    default:
        return false;
    }
}

// Both columns get the same share. A book weight of 375 gives 375, shown as 37.5 percent; 1200 is
// cut to 1000 and a negative weight to 0.
void QuarnPlayTreeListWindow::ComputeWeights(NotaStatistic& list) {
    for (int row = 0; row < list.count; ++row) {
        const std::int32_t share = std::clamp(list.bookWeights[row], 0, 1000);
        list.probabilities[row] = share;
        list.percentages[row] = share;
    }
}

void QuarnPlayTreeListWindow::UpdateColumns() {
    // With the fact edge at 200, the first column appears from a width of 199 and the second from
    // 251.
    const int width = GetOutputSizePixel().Width();
    const int factEdge = treePane->GetColumns().fact;
    SetColumnsShown(width > factEdge - 2, width > factEdge + kProbWidth);
}

bool QuarnPlayTreeListWindow::EditWeight(int row) {
    const NotaStatisticEx& moves = treePane->GetTreeMoves();
    PositionTree* tree = treePane->GetPositionTree();
    if (row < 0 || row >= moves.count || tree == nullptr)
        return false;
    // Pending weight changes are written before the dialog opens, so they are kept even if the
    // user then cancels, and the weight read next starts from them.
    FlushWeights();
    int weight = GetEditWeight(row);
    const bool classes = (tree->GetBookFlags() & kFlagFrequencyClasses) != 0;
    if (classes) {
        // The marks are changed in this local list and reach the pane only through WriteMoveMarks
        // below.
        BookMoveList marks(treePane->GetMoveMarks());
        const int index = FindMove(marks, moves.moves[row]);
        // The floor of 0 keeps -1 from becoming a huge subscript in the cast; both uses of the
        // subscript are guarded by index >= 0 as well.
        const auto at = static_cast<std::size_t>(std::max(index, 0));
        std::uint8_t frequency = index >= 0 ? marks.secondSymbols[at] : 0;
        if (!EditBookMoveWeight(nullptr, weight, frequency))
            return false;
        // A move that the marks do not hold was shown with class 0, and only its weight is stored.
        if (index >= 0) {
            marks.secondSymbols[at] = frequency;
            treePane->WriteMoveMarks(marks);
        }
    } else {
        long value = weight;
        if (!AskNumberInPlace(GetMessageText(kMsgWeight), value, kMinWeight, kMaxWeight))
            return false;
        weight = static_cast<int>(value);
    }
    // The move's existing item is taken as the base, so fields other than the flag and the weight
    // go back unchanged.
    QuarnItem item = treePane->GetTreeMoves().weights[row];
    item.userFlags &= static_cast<std::uint8_t>(~QuarnItem::kStar);
    // The tree holds the weight with its sign turned: 25 is stored as -25. The clamp comes first,
    // so the limits apply to the weight as the user sees it.
    item.weight = static_cast<std::int8_t>(-std::clamp(weight, kMinWeight, kMaxWeight));
    const bool written = treePane->WriteWeightItem(treePane->GetTreeMoves().moves[row], item);
    // Created only after the dialogs, so the wait cursor covers the refresh and not the time the
    // user spends typing.
    HourGlass wait;
    // Both calls run even when the write failed; a failure is reported only through the return
    // value.
    treePane->Refresh();
    ResetWeights();
    return written;
}

bool QuarnPlayTreeListWindow::WeedTree() {
    PositionTree* tree = treePane->GetPositionTree();
    int depth = 0;
    int games = 0;
    int decrease = 0;
    // The tree is tested first, so without one the question is not asked at all.
    if (tree == nullptr || !AskWeedParameters(nullptr, depth, games, decrease))
        return false;
    TreeWeeder weeder(*tree);
    HourGlass wait;
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr || !feedback->BeginOperation(GetMessageText(kMsgWeed)))
        return false;
    // Negative numbers are raised to 0 before the cast, since -1 would turn into 4294967295.
    weeder.Weed(depth, static_cast<std::uint32_t>(std::max(games, 0)),
                static_cast<std::uint32_t>(std::max(decrease, 0)));
    // The refresh still belongs to the operation. Once BeginOperation has succeeded, no path may
    // leave before EndOperation.
    treePane->Refresh();
    feedback->EndOperation();
    return true;
}

// ---- QuarnPlayTreeWindow ----

QuarnPlayTreeWindow::QuarnPlayTreeWindow(Window* parent, GameCursor* cursor, RtgBook* book,
                                         TreeParams& params, const Font& font)
    : TreeNotaWindow(parent, cursor, book, params), shownBook(book) {
    // Called here and not left to the base constructor, because virtual calls reach this class's
    // factories only after the base part is built.
    Init(font);
}

QuarnPlayTreeWindow::~QuarnPlayTreeWindow() = default;

// The cast holds because CreateList makes this very type; a null list stays null, which KeyInput
// checks for.
QuarnPlayTreeListWindow* QuarnPlayTreeWindow::GetPlayList() const {
    return static_cast<QuarnPlayTreeListWindow*>(GetList());
}

bool QuarnPlayTreeWindow::KeyInput(const KeyEvent& event) {
    const KeyCode& key = event.GetKeyCode();
    const std::uint16_t code = key.GetCode();
    QuarnPlayTreeListWindow* list = GetPlayList();
    if ((code != KEY_DOWN && code != KEY_UP) || list == nullptr)
        return TreeNotaWindow::KeyInput(event);
    const std::uint16_t modifier = key.GetModifier();
    const bool ctrl = (modifier & KeyMod1) != 0;
    const bool alt = (modifier & KeyMod2) != 0;
    const bool shift = (modifier & KeyShift) != 0;
    // Ctrl with Shift has to be tested before Ctrl alone, which would otherwise take it. That pair
    // sets the weight to 0, the other pairs change it by a step, and Ctrl wins over Alt when both
    // are held.
    if (code == KEY_DOWN) {
        if (ctrl && shift)
            list->ChangeWeight(0, false);
        else if (ctrl)
            list->ChangeWeight(-kSmallStep, true);
        else if (alt)
            list->ChangeWeight(-kLargeStep, true);
        else
            list->MoveSelection(1);
    } else {
        // Shift makes no difference here: Ctrl with Shift and Up also adds the small step.
        if (ctrl)
            list->ChangeWeight(kSmallStep, true);
        else if (alt)
            list->ChangeWeight(kLargeStep, true);
        else
            list->MoveSelection(-1);
    }
    return true;
}

std::unique_ptr<QuarnTreeTopWindow> QuarnPlayTreeWindow::CreateTopPane() {
    return std::make_unique<QuarnTreeTopWindow>(this);
}

// The pane passes itself twice over: as the parent window and as the list's way to the tree and
// its moves.
std::unique_ptr<QuarnPlayTreeListWindow> QuarnPlayTreeWindow::CreateListPane() {
    return std::make_unique<QuarnPlayTreeListWindow>(this);
}

std::unique_ptr<QuarnTreeBottomWindow> QuarnPlayTreeWindow::CreateBottomPane() {
    return std::make_unique<QuarnTreeBottomWindow>(this);
}

// A unique_ptr return type cannot be narrowed in an override, so each pane has a typed factory and
// an override that converts its result to the base type.
std::unique_ptr<TreeTopWindow> QuarnPlayTreeWindow::CreateTop() {
    return CreateTopPane();
}

std::unique_ptr<TreeListWindow> QuarnPlayTreeWindow::CreateList() {
    return CreateListPane();
}

std::unique_ptr<TreeBottomWindow> QuarnPlayTreeWindow::CreateBottom() {
    return CreateBottomPane();
}
