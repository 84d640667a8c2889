/*
 * Connects a notation model, which lays out the moves, with a list window that shows its lines and
 * moves a cursor over them. A relayout rebuilds the lines and the current move is then marked
 * again; in the other direction, a cursor cell reaches SelectAt, which lets the model choose the
 * move and tells the owner through selectLink. Since both directions move the same list cursor,
 * selectionGuard separates a user's choice from a programmed move, and resizeGuard stops resizing
 * from nesting. Fonts, settings and design colours arrive as application events. The full pane
 * adds a title, drag and drop and merging; the partial and engine panes narrow its behaviour.
 */
#include "app/panes/notation/notationwindow.h"

#include "app/analysis/positiontutor.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/collections/dropdata.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/window/dropdataobject.h"
#include "app/dialogs/fontdialog.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/notation/materialdisplay.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/command.h"
#include "app/shell/frames/notamenus.h"
#include "app/shell/rzframewinmgr.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/base/ustring.h"
#include "framework/draw/texture.h"
#include "framework/window/dragdrop.h"
#include "framework/window/inputevent.h"
#include "framework/window/rzoledatasource.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/accessibility.h"
#include "platform/window/clipboard.h"
#include "platform/window/dragdrop.h"

#include <algorithm>

namespace {

// Application events the panes answer.
constexpr int kEventFontChanged = 24;
constexpr int kEventSettingsChanged = 25;
constexpr int kEventPositionChanged = 26;
// The design-change bit of colours and textures.
constexpr std::int32_t kDesignTextures = 0x10;
// The framework's colours of window text and window background.
constexpr int kWindowTextColor = 20;
constexpr int kWindowColor = 21;
// The piece set of the material strip.
constexpr int kStripPieceSet = 2;

// The pane's list font: the given font at weight 400, transparent, in the window text colour.
::Font ListFont(const ::Font& font) {
    ::Font list = font;
    list.ChangeWeight(400);
    list.ChangeTransparent(true);
    list.ChangeColor(Color(static_cast<ColorName>(kWindowTextColor)));
    return list;
}

// Appends the texts of the kind (before or after a move) that the annotations hold, in the
// languages the pane shows, each after a blank, their figurines as letters; nothing without
// annotations.
void AppendAnnotationTexts(std::string& text, MoveAnnoBlock* block, int kind,
                           const TextDisplaySettings& languages) {
    if (block == nullptr)
        return;
    // The texts are numbered from 0 without gaps as far as this loop is concerned: the first empty
    // one ends it.
    for (int index = 0;; ++index) {
        SString shown;
        MoveAnnoBlock::GetDisplayText(shown, *block, index, languages,
                                      static_cast<std::uint16_t>(kind), 0);
        if (shown.Len() == 0)
            return;
        if (!text.empty())
            text += ' ';
        text += NotationSymbols::FigurineToText(shown, false).GetStr();
    }
}

} // namespace

// Joins the names as "Last, First" and cuts the result to 99 characters; without a first name the
// comma is left out too.
SString PlayerTitleName(const RZPlayer& player) {
    SString name = player.GetLastName();
    if (player.GetFirstName().Len() > 0)
        name += SString(", ") + player.GetFirstName();
    return name.Len() > 99 ? SString(name, 0, 99) : name;
}

// --- NotationWindow ---

NotationWindow::NotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel,
                               std::uint32_t style, const ::Font& font)
    : ListWindow(parent, style, ListFont(font)), kernel(kernel), listFont(ListFont(font)) {
    if ((style & ListStyleTitle) != 0) {
        title = std::make_unique<NotationTitleWindow>(*this);
        title->SetLineCount(2);
        SetTitleWindow(title.get());
        title->Show();
    }
}

NotationWindow::~NotationWindow() {
    // The list window holds plain pointers to the strip and the title, so both are detached before
    // they are destroyed. The base destructor runs after the members are gone and must not find
    // them still attached.
    SetBottomWindow(nullptr, 0);
    strip.reset();
    SetTitleWindow(nullptr);
}

// With null the model keeps the cursor it had, since there is no other to give it.
void NotationWindow::SetKernel(GameDocument::MiniGameKernel* newKernel) {
    kernel = newKernel;
    if (kernel != nullptr)
        SetCursor(kernel->GetCursor());
}

void NotationWindow::SetCursor(GameCursor& cursor) {
    GetModel().SetCursor(cursor);
}

// The painter and the list must carry the same font, as one draws the lines and the other spaces
// them. The line height is read after the list has changed its font and is held at 1 or more. Line
// breaks are not renewed here; a caller that changes the size follows with RefreshLayout.
void NotationWindow::ApplyFont() {
    Painter().SetBaseFont(listFont);
    ChangeFont(listFont);
    GetModel().SetLineHeight(std::max(GetLineHeight(), 1));
    if (strip)
        strip->SetFont(listFont);
}

// Makes, updates or drops the strip according to the settings. The show flags are set before
// GetHeight is asked, because the height depends on them, and the strip is detached from the list
// before it is destroyed. The final Resize gives the list the room that the strip took or left.
void NotationWindow::UpdateMaterialStrip() {
    if (stripRemoved)
        return;
    const ChessParams* settings = GetChessSettings();
    const bool material = settings != nullptr && settings->MaterialNota;
    const bool tutor = settings != nullptr && settings->PosTutorNota && HasPositionTutor();
    if (!material && !tutor) {
        SetBottomWindow(nullptr, 0);
        strip.reset();
    } else {
        if (!strip) {
            strip = std::make_unique<MaterialDisplay>(this, kStripPieceSet);
            strip->SetFont(listFont);
            strip->Show();
        }
        strip->SetShowMaterial(material);
        strip->SetShowTutor(tutor);
        strip->tutor = [this](GameCursor& cursor) { return TutorLinesAt(cursor); };
        SetBottomWindow(strip.get(), strip->GetHeight());
        RefreshMaterialStrip();
    }
    Resize();
}

bool NotationWindow::HasPositionTutor() const {
    return kernel != nullptr && kernel->GetVariant() == Variant::kClassical;
}

// The tutor is created at the first request and then reused for later positions. The strip calls
// this through the function installed in UpdateMaterialStrip, and the favour value of a list
// serves directly as the side of its line.
std::vector<TutorLine> NotationWindow::TutorLinesAt(GameCursor& cursor) {
    std::vector<TutorLine> lines;
    if (!HasPositionTutor())
        return lines;
    if (!positionTutor)
        positionTutor = std::make_unique<PositionTutor>();
    positionTutor->SetPosition(cursor, false);
    std::vector<TutorCommentList> lists;
    positionTutor->GetCommentLists(lists);
    for (const TutorCommentList& list : lists)
        lines.push_back(TutorLine{list.summary, static_cast<int>(list.favour)});
    return lines;
}

// The flag makes this final: UpdateMaterialStrip returns at once from now on, whatever the
// settings say.
void NotationWindow::RemoveMaterialStrip() {
    stripRemoved = true;
    SetBottomWindow(nullptr, 0);
    strip.reset();
}

void NotationWindow::RefreshMaterialStrip() {
    if (strip)
        strip->Update(&GetModel().GetSourceCursor());
}

int NotationWindow::LayoutWidth() {
    // Leaves 25 pixels of the pane free but never lays out narrower than 60: a pane of 400 gives
    // 375, one of 80 gives 60 rather than 55.
    return std::max(60, GetOutputSizePixel().Width() - 25);
}

void NotationWindow::RefreshLayout() {
    GetModel().SetWidth(LayoutWidth());
    Relayout(true);
    Resize();
}

bool NotationWindow::OnAppEvent(int event, const ::Font& font) {
    switch (event) {
    case kEventSettingsChanged: {
        UpdateMaterialStrip();
        const LayoutParams* layout = GetLayoutSettings();
        // The event's font is taken unless the layout settings ask for window colours. The layout
        // is renewed in both cases, since other settings than the font may have changed.
        if (layout == nullptr || !layout->windowColors) {
            listFont = ListFont(font);
            ApplyFont();
        }
        RefreshLayout();
        Invalidate();
        return true;
    }
    case kEventPositionChanged:
        RefreshMaterialStrip();
        return true;
    case kEventFontChanged:
        listFont = ListFont(font);
        ApplyFont();
        RefreshLayout();
        Invalidate();
        return true;
    default:
        return false;
    }
}

// A design change needs no font and is handled first. Other events go on with the font that this
// kind of pane reads from the settings; when there are no settings, they are dropped.
void NotationWindow::OnAppEvent(AppEvent& event) {
    if (event.kind == DesignChangeEvent::kKind) {
        OnDesignChanged(event.word);
        return;
    }
    if (const ::Font* font = EventFont())
        OnAppEvent(event.kind, *font);
}

// Acts only when the texture bit is set. The font is taken back from the painter and at most its
// colour is changed, so the line breaks stay valid and a repaint is enough.
bool NotationWindow::OnDesignChanged(std::int32_t flags) {
    if ((flags & kDesignTextures) == 0)
        return false;
    ::Font font = Painter().GetBaseFont();
    const LayoutParams* layout = GetLayoutSettings();
    const bool windowColors = layout != nullptr && layout->windowColors;
    if (windowColors)
        SetBackgroundTexture(Texture(Color(static_cast<ColorName>(kWindowColor))));
    else if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        SetBackgroundTexture(frames->GetDesignTexture());
    if (layout != nullptr)
        font.ChangeColor(layout->DesignTextColor());
    listFont = font;
    ApplyFont();
    Invalidate();
    return true;
}

void NotationWindow::SetBackgroundTexture(const Texture& texture) {
    ApplyDesignTexture(texture);
}

// The dialog works on a copy, so a cancelled choice leaves the setting untouched. After a
// confirmed one, the caller's setting and the pane's list font are both replaced and the lines are
// broken anew.
bool NotationWindow::ChooseFont(::Font& setting) {
    ::Font chosen = setting;
    if (!PickFont(chosen, true))
        return false;
    setting = chosen;
    listFont = ListFont(chosen);
    ApplyFont();
    RefreshLayout();
    Invalidate();
    return true;
}

void NotationWindow::UpdateToolTips() {
    const ChessParams* settings = GetChessSettings();
    const bool on = settings != nullptr && settings->NotaToolTips;
    GetBody()->EnableToolTips(on, on ? settings->NotaToolTipsDelay : 0);
}

SString NotationWindow::OnToolTip(int, int) {
    return SString();
}

// Answers the tooltip's request for text, which comes in a narrow or a wide form. The text is
// copied into the buffer inside the request, cut to leave room for the closing zero, so a buffer
// of 80 characters holds 79. Since lpszText points to that same buffer, no string of this method
// has to outlive the call. An empty text returns false and leaves the request unanswered.
bool NotationWindow::ProcessNotifyMsg(unsigned, long lParam) {
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header == nullptr)
        return false;
    const bool narrow = header->code == static_cast<plat::UINT>(plat::TTN_NEEDTEXTA);
    if (!narrow && header->code != static_cast<plat::UINT>(plat::TTN_NEEDTEXTW))
        return false;
    const Point mouse = GetBody()->GetMousePos();
    const SString text = OnToolTip(mouse.X(), mouse.Y());
    if (text.Len() == 0)
        return false;
    if (narrow) {
        auto* info = reinterpret_cast<plat::NMTTDISPINFOA*>(header);
        const std::size_t length = std::min<std::size_t>(text.Len(), sizeof(info->szText) - 1);
        std::copy(text.GetStr(), text.GetStr() + length, info->szText);
        info->szText[length] = 0;
        info->lpszText = info->szText;
        return true;
    }
    auto* info = reinterpret_cast<plat::NMTTDISPINFOW*>(header);
    const UString wide(text);
    const std::size_t length =
        std::min<std::size_t>(wide.Len(), sizeof(info->szText) / sizeof(char16_t) - 1);
    std::copy(wide.GetStr(), wide.GetStr() + length, info->szText);
    info->szText[length] = 0;
    info->lpszText = info->szText;
    return true;
}

// Returns 1 for a line past the end of the layout, where nothing is drawn, and 0 after drawing.
int NotationWindow::PaintLine(int line, const Point& origin, int firstColumn) {
    if (line >= GetModel().GetLineCount())
        return 1;
    GetModel().DrawLine(line, origin.X(), origin.Y(), firstColumn);
    return 0;
}

// A call that arrives while one is running returns at once, because changing the list's size can
// lead back here. The model gets its width before the list is resized, and the line height is read
// from the list afterwards.
void NotationWindow::Resize() {
    if (resizeGuard)
        return;
    resizeGuard = true;
    GetModel().SetWidth(LayoutWidth());
    ListWindow::Resize();
    GetModel().SetLineHeight(std::max(GetLineHeight(), 1));
    resizeGuard = false;
}

// Does the plain resize first and then lays out for the new width. When called from within a
// running resize, the plain part returns at once and resizeGuard is still set, so the method stops
// there. Otherwise it sets the guard itself, since showing or hiding the tab strip can resize the
// pane again.
void NotationWindow::ResizePane(int titleRows) {
    if (GetOutputSizePixel().Width() <= 0)
        return;
    if (title)
        title->SetLineCount(titleRows);
    NotationWindow::Resize();
    if (resizeGuard)
        return;
    resizeGuard = true;
    FitTabRow();
    Relayout(true);
    ShowCurrentMove();
    resizeGuard = false;
}

// Gives the tab strip's room to the notation when the tab window is too low. A hidden pane leaves
// the strip alone, so the pane on show decides.
void NotationWindow::FitTabRow() {
    auto* tabs = dynamic_cast<TabWindow*>(GetParent());
    if (tabs == nullptr || !IsVisible())
        return;
    const bool high = tabs->GetOutputSizePixel().Height() >= kTabRowHeight;
    if (high && !tabs->IsTabStripShown())
        tabs->ShowTabStrip();
    else if (!high && tabs->IsTabStripShown())
        tabs->HideTabStrip();
}

// --- the full pane ---

ListWinFullNota::ListWinFullNota(LineWindow& body, GameCursor& cursor)
    : FullNotation(std::make_unique<FigurinePainter>(&body), cursor) {}

FullNotationWindow::FullNotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel,
                                       bool tall, const ::Font& font)
    : FullNotationWindow(parent, kernel, tall, font, nullptr, true) {}

// Without a cursor the pane follows the kernel's, so the kernel must not be null then; such a pane
// also takes drops and hides its mark at the start of the game. A given cursor turns both off.
// Leaving out the title clears the bits 0x30 of the style: 52 (0x34) becomes 4 and 116 (0x74)
// becomes 0x44.
FullNotationWindow::FullNotationWindow(Window* parent, GameDocument::MiniGameKernel* kernel,
                                       bool tall, const ::Font& font, GameCursor* cursor,
                                       bool withTitle)
    : NotationWindow(parent, kernel, (tall ? 116u : 52u) & (withTitle ? ~0u : ~0x30u), font),
      model(*GetBody(), cursor != nullptr ? *cursor : kernel->GetCursor()),
      takesDrops(cursor == nullptr), marksOnlyMoves(cursor == nullptr) {
    *model.GetScrollStep() = 1;
    // Holding the mouse button down on the list starts a drag of the moves, but only in panes that
    // take part in drag and drop.
    if (takesDrops)
        static_cast<LineWindow*>(GetBody())->GetPressTimer().ChangeTimeoutHdl(
            Link(this, static_cast<Link::Function>(&FullNotationWindow::OnPressHeld)));
    TakeNotationSettings();
    ApplyFont();
    UpdateToolTips();
}

::Font* FullNotationWindow::EventFont() const {
    ChessParams* settings = GetChessSettings();
    return settings != nullptr ? &settings->NotaFnt : nullptr;
}

::Font* PartialNotationWindow::EventFont() const {
    ChessParams* settings = GetChessSettings();
    return settings != nullptr ? &settings->FootNotaFnt : nullptr;
}

FullNotationWindow::~FullNotationWindow() = default;

// Copies the settings into the model without laying out; the new values show after the next
// Relayout. Labelled variations are the opposite of the RZ6 format setting.
void FullNotationWindow::TakeNotationSettings() {
    const ChessParams* settings = GetChessSettings();
    if (settings == nullptr)
        return;
    model.justifyLines = settings->NotaJustify;
    model.labelledVariations = !settings->NotaRZ6Format;
    model.indentVariations = settings->NotaParagraphs;
}

bool FullNotationWindow::OnAppEvent(int event, const ::Font& font) {
    // Event 25 is the settings change. The model has to take the new values before the base class
    // handles the event, because that lays the lines out again.
    if (event == 25)
        TakeNotationSettings();
    return NotationWindow::OnAppEvent(event, font);
}

bool NotationWindow::DescribeAccessible(plat::AccessibleQuery& query) {
    query.role = plat::AccessibleRole::EditableText;
    query.name = "Notation";
    query.hasText = true;
    query.multiLine = true;
    // Builds one running text in the order of the screen: for each move the text before it, the
    // move, then the text after it, parted by blanks. The caret is an offset into that text.
    GameCursor& cursor = GetModel().GetSourceCursor();
    const int played = cursor.GetPly();
    const int length = cursor.GetLineLength();
    // The panes of the full notation show the texts of the moves around them, and the whole
    // game's pane the game's text before them and its result after them; the score sheet
    // shows moves alone.
    auto* full = dynamic_cast<FullNotation*>(&GetModel());
    const auto texts = [&](MoveAnnoBlock* block, int kind) {
        if (full != nullptr)
            AppendAnnotationTexts(query.text, block, kind, full->textSettings);
    };
    RZGame* game = cursor.game;
    const bool wholeGame = full != nullptr && game != nullptr && ShowsWholeGame();
    if (wholeGame)
        texts(game->body.gameAnnotations, FullNotation::kAfterMove);
    for (int ply = 0; ply < length; ++ply) {
        MoveAnnoBlock* annotations = cursor.GetMove(ply).annotations;
        texts(annotations, FullNotation::kBeforeMove);
        if (!query.text.empty())
            query.text += ' ';
        // Figurines read as the letters of the pieces.
        query.text += NotationSymbols::FigurineToText(cursor.GetMoveText(ply), false).GetStr();
        // The caret stands right behind the current move and before its following text. With the
        // moves e4 and e5, no annotations and one move played, the text is "e4 e5" and the caret
        // is 2.
        if (ply + 1 == played)
            query.caret = static_cast<int>(query.text.size());
        texts(annotations, FullNotation::kAfterMove);
    }
    if (wholeGame && full->showResult && game->header.GetResult() != 3) {
        if (!query.text.empty())
            query.text += ' ';
        query.text += game->header.GetResultValue().GetResultText().GetStr();
    }
    // Before the first move the loop never meets the current ply, so the caret is put at the
    // start.
    if (played == 0)
        query.caret = 0;
    return true;
}

bool FullNotationWindow::DescribeAccessible(plat::AccessibleQuery& query) {
    NotationWindow::DescribeAccessible(query);
    // The header's rows, both of them even where the pane is too low to show the second.
    if (!HasTitleRow())
        return true;
    for (int row = 0; row < 2; ++row) {
        const SString text = TitleRow(row);
        if (text.Len() == 0)
            continue;
        if (!query.description.empty())
            query.description += '\n';
        query.description += text.GetStr();
    }
    return true;
}

void FullNotationWindow::Relayout(bool updateView) {
    // Clearing and drawing the lines show the list's cursor again, on a cell of the old
    // layout; that is no choice of a move.
    const bool guarded = selectionGuard;
    selectionGuard = true;
    Clear();
    model.Clear();
    // While the pane is not idle it stays empty, and a later Relayout fills it. The old lines are
    // cleared in either case, as they may no longer match the game.
    if (IsIdle())
        model.Layout(false);
    if (updateView)
        UpdateView(3);
    // The former value is put back rather than false, so a relayout inside a guarded step does not
    // end the outer guard.
    selectionGuard = guarded;
    plat::NotifyWinEvent(plat::EVENT_OBJECT_TEXTCHANGE, GetHWND(), plat::OBJID_CLIENT,
                         plat::CHILDID_SELF);
}

void FullNotationWindow::ShowCurrentMove() {
    if (!IsIdle() || selectionGuard)
        return;
    GoToCurrentMove();
    RefreshMaterialStrip();
    plat::NotifyWinEvent(plat::EVENT_OBJECT_LOCATIONCHANGE, GetHWND(), plat::OBJID_CARET,
                         plat::CHILDID_SELF);
}

void FullNotationWindow::GoToCurrentMove() {
    int line = 0;
    int x = 0;
    // Without a current move, line and x stay 0 and the cursor goes to the first cell. Panes with
    // marksOnlyMoves hide the mark there, so that it does not seem to stand on the first move.
    HideMark(!model.FindCurrentMove(line, x) && marksOnlyMoves);
    const bool guarded = selectionGuard;
    selectionGuard = true;
    GoToLine(line, x);
    selectionGuard = guarded;
}

// Turns a cursor cell into a choice of a move. It stops at once when the pane may not choose moves
// or the cell is the one handled last. Under selectionGuard the cell is still remembered, but
// neither the model nor the owner hears of it, so lastLine and lastX follow programmed moves as
// well.
void FullNotationWindow::SelectAt(int line, int x, bool allowToggle) {
    if ((displayFlags & kFlagChooseMoves) == 0 || (line == lastLine && x == lastX))
        return;
    bool forgotten = false;
    if (!selectionGuard) {
        if (model.ClickAt(line, x, allowToggle)) {
            Relayout(true);
            GoToCurrentMove();
            // The click changed the layout, so the old cell no longer names the same item.
            // Forgetting it lets a second click on the same spot work. It has to come after
            // GoToCurrentMove, which can store a cell of its own.
            lastLine = lastX = -1;
            forgotten = true;
        }
        // The owner usually refreshes the notation in answer to the link. The guard makes
        // ShowCurrentMove return then, so the list's cursor stays on the cell that was chosen.
        selectionGuard = true;
        selectLink.Call(this);
        // The chosen move gets the mark that the start of the game did not show.
        int chosenLine = 0;
        int chosenX = 0;
        if (markHidden && model.FindCurrentMove(chosenLine, chosenX)) {
            HideMark(false);
            ShowCursor(0);
        }
        selectionGuard = false;
    }
    if (!forgotten) {
        lastLine = line;
        lastX = x;
    }
    RefreshMaterialStrip();
}

void FullNotationWindow::HideMark(bool hide) {
    if (hide == markHidden)
        return;
    // The mark comes off under the old rule: the inversion taken away is the one drawn.
    HideCursor();
    markHidden = hide;
}

CRectangle FullNotationWindow::GetItemRect(int line, int x) {
    if (markHidden)
        return CRectangle();
    const NotationRect rect = model.GetItemRect(line, x);
    if (rect.IsEmpty())
        return CRectangle();
    return CRectangle(rect.left, 0, rect.right - 1, GetLineHeight() - 1);
}

// The model counts x from the start of the line, the list from its first visible column, so the
// scroll offset is added. GoToLine runs unguarded here, which makes the new cell count as a choice
// of that move. With no next move the cursor stays.
int FullNotationWindow::MoveCursorRight() {
    int line = GetCursorLine();
    int x = GetCursorX() + GetFirstVisibleColumn();
    if (model.StepToNextMove(line, x))
        GoToLine(line, x);
    return 0;
}

int FullNotationWindow::MoveCursorLeft() {
    int line = GetCursorLine();
    int x = GetCursorX() + GetFirstVisibleColumn();
    if (model.StepToPreviousMove(line, x))
        GoToLine(line, x);
    return 0;
}

void FullNotationWindow::OnCursorCell(int line, int column, int flag) {
    SelectAt(line, column, flag != 0);
}

void FullNotationWindow::Resize() {
    ResizePane(GetOutputSizePixel().Height() < kTwoTitleRowsHeight ? 1 : 2);
}

// Builds one header row. Row 0 has the players, their ratings and the result; any other row has
// the opening code, tournament, teams, round, date and annotator, each left out when empty.
// Without a game both are empty.
SString FullNotationWindow::TitleRow(int row) {
    RZGame* game = model.GetSourceCursor().game;
    if (game == nullptr)
        return SString();
    const GameHeader& header = game->header;
    SString text;
    if (row == 0) {
        GameDocument::MiniGameKernel* gameKernel = GetKernel();
        // When the kernel says that the header names no players, White's name is dropped, and with
        // it the rating and the dash. The text in Black's name then stands alone.
        const bool nobody = gameKernel != nullptr && gameKernel->NamesNoPlayers(header);
        const SString white = nobody ? SString() : PlayerTitleName(header.whitePlayer);
        const SString black = PlayerTitleName(header.blackPlayer);
        text = white;
        if (white.Len() > 0 && header.GetWhiteElo() > 0)
            text += SString(" ") + SString(static_cast<int>(header.GetWhiteElo()));
        if (white.Len() > 0 && black.Len() > 0)
            text += " - ";
        text += black;
        if (black.Len() > 0 && header.GetBlackElo() > 0)
            text += SString(" ") + SString(static_cast<int>(header.GetBlackElo()));
        // In training mode a game with the content flag 0x200 does not show its result, which
        // would give away the outcome. The result value 3 is not shown in any mode.
        const bool hidden = model.trainingMode && (header.GetContentFlags() & 0x200) != 0;
        if (header.GetResult() != 3 && !hidden)
            text += SString("  ") + header.GetResultValue().GetResultText();
        return text;
    }
    const SString eco = header.GetEcoText();
    if (eco.Len() > 0)
        text = eco + " ";
    text += header.tournament.GetDisplayName();
    const SString whiteTeam = header.whiteTeam.GetDisplayName(true);
    const SString blackTeam = header.blackTeam.GetDisplayName(true);
    if (whiteTeam.Len() > 0 && blackTeam.Len() > 0)
        text += SString(" [") + whiteTeam + "-" + blackTeam + "]";
    std::uint8_t round = 0;
    std::uint8_t subRound = 0;
    header.GetRoundAndSubRound(round, subRound);
    // Round 3 with sub-round 2 reads "(3.2)", round 3 alone "(3)", and sub-round 2 without a round
    // "[2]".
    if (round != 0) {
        text += SString(" (") + SString(static_cast<int>(round));
        if (subRound != 0)
            text += SString(".") + SString(static_cast<int>(subRound));
        text += ")";
    } else if (subRound != 0) {
        text += SString(" [") + SString(static_cast<int>(subRound)) + "]";
    }
    // A tournament named after its place and year ("Sarajevo 1972") already shows a date of
    // that year alone.
    if (header.GetDate() != 0) {
        const std::string date =
            PackedDate(static_cast<std::uint32_t>(header.GetDate())).ToText().GetStr();
        const std::string tournament = header.tournament.GetDisplayName().GetStr();
        if (!tournament.ends_with(" " + date) && tournament != date)
            text += SString(" ") + SString(date.c_str());
    }
    if (header.annotator.GetDisplayName().Len() > 0)
        text += SString(" [") + header.annotator.GetDisplayName() + "]";
    return text;
}

void FullNotationWindow::PaintTitle(const Point& origin, int firstColumn) {
    if (!title)
        return;
    const int rows = title->GetLineCount();
    const int width = title->GetOutputSizePixel().Width();
    // The header holds names and places, never moves: it is drawn in the text face beside the
    // figurine face, whose symbols stand where the letters of other alphabets are.
    title->ChangeFont(Painter().GetFonts().GetSlotTextFont(0));
    for (int row = 0; row < rows; ++row) {
        const SString text = TitleRow(row);
        const int textWidth = title->GetTextSize(text, 0, text.Len()).Width();
        // Centres the row: a text of 200 in a title of 300 starts at 50. A text wider than the
        // title starts at 0, so that its beginning stays readable, and scrolls with the first
        // column.
        const int x = std::max(0, (width - textWidth) / 2) + origin.X() - firstColumn;
        title->DrawTextA(Point(x, origin.Y() + row * GetLineHeight()), text, 0, text.Len());
    }
}

// Handles the commands of the pane itself and returns false for them; the rest go to the kernel,
// whose answer is returned. The toggles write the shared settings first, because the update
// methods read their state from there.
bool NotationWindow::ProcessMenuCommand(unsigned long id) {
    // Panes with a key record the command and choose their own font; the others hand the
    // font command on like any other.
    if (CommandKey().Len() > 0) {
        Command::SetCurrentText(CommandKey() + "=" + SString(static_cast<long>(id)));
        if (id == NotaChooseFontCmd) {
            if (::Font* setting = EventFont())
                ChooseFont(*setting);
            return false;
        }
    }
    ChessParams* settings = GetChessSettings();
    switch (id) {
    case NotaShowMaterialCmd:
        if (settings != nullptr)
            settings->MaterialNota = !settings->MaterialNota;
        UpdateMaterialStrip();
        // The strip has changed the height of the list, so the current move is brought back into
        // view.
        ShowCurrentMove();
        return false;
    case NotaShowPosTutorCmd:
        if (settings != nullptr)
            settings->PosTutorNota = !settings->PosTutorNota;
        UpdateMaterialStrip();
        ShowCurrentMove();
        return false;
    case NotaShowToolTipsCmd:
        if (settings != nullptr)
            settings->NotaToolTips = !settings->NotaToolTips;
        UpdateToolTips();
        return false;
    case 1:
    case NotaCloseWindowCmd:
        closeLink.Call(this);
        return false;
    default:
        return kernel != nullptr && kernel->ExecuteCommand(static_cast<int>(id));
    }
}

// Greys and ticks the entries to suit the current game, going down into submenus by calling
// itself. Flags are only added to an entry's state and never removed, which works because
// OnContextMenu builds a fresh menu for each click.
void NotationWindow::PrepareContextMenu(plat::CMenu& menu) {
    GameCursor& cursor = GetModel().GetSourceCursor();
    const bool mainLine = cursor.GetDepth() == 0;
    const bool noMoves = cursor.GetLineLength() == 0;
    const ChessParams* settings = GetChessSettings();
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (plat::CMenu* sub = menu.GetSubMenu(position)) {
            PrepareContextMenu(*sub);
            continue;
        }
        const auto id = static_cast<unsigned long>(menu.GetMenuItemID(position));
        plat::UINT flags =
            menu.GetMenuState(static_cast<plat::UINT>(position), plat::MF_BYPOSITION);
        // On the main line, depth 0, there is no variation to delete or promote, and a line
        // without moves has nothing to cut off or clear.
        if ((mainLine && (id == kDeleteVariationCmd || id == kPromoteVariationCmd)) ||
            (noMoves && (id == DeleteRemainingMovesCmd || id == DeletePreviousMovesCmd ||
                         id == kDeleteCommentaryCmd)) ||
            (id == NotaShowPosTutorCmd && !HasPositionTutor()))
            flags |= plat::MF_GRAYED;
        if ((id == NotaShowToolTipsCmd && settings != nullptr && settings->NotaToolTips) ||
            (id == NotaShowMaterialCmd && strip && strip->ShowsMaterial()) ||
            (id == NotaShowPosTutorCmd && strip && strip->ShowsTutor()))
            flags |= plat::MF_CHECKED;
        menu.SetItemFlags(position, flags);
    }
}

void NotationWindow::TrackContextMenu(RZPopupMenu& menu, const Point& point) {
    PrepareContextMenu(menu);
    // The point is relative to the list's body, while the menu is placed in screen coordinates.
    const Point screen = GetBody()->OutputToScreenPixel(point);
    menu.Track(GetHWND(), screen);
}

void NotationWindow::OnContextMenu(const Point& point) {
    if (kernel == nullptr)
        return;
    std::unique_ptr<RZPopupMenu> menu;
    // A pane whose flags allow editing offers the menu with the changing commands, any other the
    // one for navigation.
    if ((displayFlags & kFlagEdit) != 0)
        menu = std::make_unique<ChangeNotaMenu>();
    else
        menu = std::make_unique<NavigateNotaMenu>();
    TrackContextMenu(*menu, point);
}

void NotationWindow::OnRightButtonDown(const MouseEvent& event) {
    OnContextMenu(event.GetPosPixel());
}

SString FullNotationWindow::OnToolTip(int x, int y) {
    if (x < 0 || y < 0 || GetLineHeight() <= 0)
        return SString();
    const int line = y / GetLineHeight() + GetTopLine();
    const SString text = model.GetToolTip(line, x + GetFirstVisibleColumn());
    return text.Len() > kMaxToolTip ? SString(text, 0, kMaxToolTip) : text;
}

unsigned long FullNotationWindow::QueryDrop(const DropEvent& event) {
    if (!takesDrops)
        return 0;
    for (const char* format :
         {GamesDropData::kFormat, LibItemDropData::kFormat, MovesDropData::kFormat}) {
        if (event.HasClipboardFormat(static_cast<int>(plat::RegisterClipboardFormat(format))))
            return plat::DROPEFFECT_COPY;
    }
    return 0;
}

// Moves are looked for first, and data in that format ends the drop even when it yields no cursor;
// only otherwise are games read. While this pane's own drag is running, dragRunning keeps it from
// taking its moves back. The result is true in every case, also when nothing was merged.
bool FullNotationWindow::Drop(const DropEvent& event) {
    plat::DataObject* data = event.GetDataObject();
    if (!takesDrops || dragRunning || data == nullptr)
        return true;
    std::vector<std::uint8_t> bytes;
    if (DropReaderOf(*data)(MovesDropData::kFormat, bytes)) {
        if (GameCursor* moves = GetDragDropServer().GetDroppedMoves(MovesDropData(bytes))) {
            DropMoves(*moves);
            if (kernel != nullptr && kernel->GetWinLink() != nullptr)
                kernel->GetWinLink()->BringToTop();
        }
        return true;
    }
    if (const std::unique_ptr<GameCollection> games = ReadDroppedGames(event))
        DropGames(*games);
    return true;
}

void FullNotationWindow::StartMovesDrag() {
    // The feedback manager's display flag, on by default, lets drags start.
    const FeedBackManager* feedback = GetFeedBackManager();
    if (!takesDrops || model.GetSourceCursor().GetLineLength() == 0 ||
        (feedback != nullptr && !feedback->GetDisplayFlag()))
        return;
    // The flag covers the whole drag, as ExecuteDrag returns only when it is over. Resetting
    // dragRequested makes the first request for data hand over the cursor anew.
    dragRunning = true;
    dragRequested = false;
    ExecuteDrag(static_cast<unsigned short>(plat::RegisterClipboardFormat(MovesDropData::kFormat)),
                Link(this, static_cast<Link::Function>(&FullNotationWindow::OnRenderMoves)));
    dragRunning = false;
}

long FullNotationWindow::OnPressHeld(void*) {
    StartMovesDrag();
    return 0;
}

// A target may ask for the data several times during one drag. The server gets the cursor at the
// first request only; each request then has it fill the given memory. The result is 1 on success,
// otherwise 0.
long FullNotationWindow::OnRenderMoves(void* request) {
    auto* render = static_cast<RenderRequest*>(request);
    if (render == nullptr || render->global == nullptr)
        return 0;
    DragDropServer& server = GetDragDropServer();
    if (!dragRequested) {
        server.SetMovesCursor(&model.GetSourceCursor());
        dragRequested = true;
    }
    return server.RenderMoves(*render->global) ? 1 : 0;
}

bool FullNotationWindow::DropMoves(GameCursor& dropped) {
    // Moves of the game already shown are not merged into it.
    if (&dropped == &model.GetSourceCursor() || dropped.game == model.GetSourceCursor().game)
        return true;
    MergeGame(dropped, dropped.GetDepth() > 0);
    return true;
}

// The dropped games are first combined into a local game, which is then merged as a whole, so the
// kernel's game changes in a single step with one undo snapshot. Nothing is merged when the
// combining reports an error or leaves no moves. There is no return between the start and the end
// of the long operation, so the two stay paired.
bool FullNotationWindow::DropGames(const GameCollection& games) {
    GameKernelWinLink* link = kernel != nullptr ? kernel->GetWinLink() : nullptr;
    if (link != nullptr)
        link->LongOperationStarts();
    RZGame combined;
    GameCursor cursor(&combined);
    if (GetDBManager()->MergeDroppedGames(games, &cursor) == 0 &&
        combined.body.mainLine.count > 0) {
        cursor.GotoStart();
        MergeGame(cursor, true);
    }
    if (link != nullptr) {
        link->LongOperationEnds();
        link->BringToTop();
    }
    Invalidate();
    return true;
}

void FullNotationWindow::MergeGame(GameCursor& dropped, bool fromVariation) {
    if (kernel == nullptr)
        return;
    (void)fromVariation;
    // The dropped cursor steps back one move so that the merge begins before its current move.
    // Saving and restoring leaves the caller's cursor where it was.
    dropped.SavePosition();
    if (!dropped.IsAtVariationStart())
        dropped.Back(false);
    GameCursor& target = kernel->GetCursor();
    // The place is noted before the merge, because merging and the return to the start move the
    // target cursor. The position is cloned, as the cursor's own object changes with it. The undo
    // snapshot must also be taken before the merge to hold the game as it was.
    const std::unique_ptr<Position> place(target.position->Clone());
    const int depth = target.GetDepth();
    const int ply = target.GetPly();
    kernel->PushUndoSnapshot();
    {
        GameMerge merge(&target);
        merge.MergeFromCurrent(dropped);
    }
    dropped.RestorePosition();
    target.GotoStart();
    kernel->Refresh(true, false);
    // On the main line the ply number is enough to find the way back. Inside a variation it would
    // not tell which line is meant, so the position is searched for instead.
    if (depth > 0)
        kernel->GotoPosition(*place, true);
    else
        kernel->GotoMove(ply);
}

void FullNotationWindow::OnDoubleClick() {
    if (kernel == nullptr || (displayFlags & kFlagEdit) == 0)
        return;
    // The item is read before ShowCurrentMove, which can move the cursor and so overwrite lastLine
    // and lastX. A training mark or an icon above 5 opens no text editor; elsewhere the item's
    // flag decides between the text before and after the move.
    const std::uint32_t flags = model.ItemAt(lastLine, lastX);
    ShowCurrentMove();
    if ((flags & NotationFlags::kTrainingMark) != 0 || NotationFlags::IconOf(flags) > 5)
        return;
    kernel->EditAnnotationText((flags & NotationFlags::kTextBefore) != 0
                                   ? FullNotation::kBeforeMove
                                   : FullNotation::kAfterMove);
}

// --- the partial and engine panes ---

PartialNotationWindow::PartialNotationWindow(Window* parent, GameCursor& cursor, bool tall,
                                             const ::Font& font)
    : FullNotationWindow(parent, nullptr, tall, font, &cursor, false) {
    // The base class got a null kernel and a cursor, so this pane takes no drops, opens no context
    // menu and has no position tutor.
    model.numberMargin = false;
}

void PartialNotationWindow::Relayout(bool updateView) {
    // The guarded GoToLine below can lead back here, and a second relayout would clear the lines
    // just made. Unlike the full pane, this one therefore does nothing at all under the guard.
    if (selectionGuard)
        return;
    Clear();
    // The model's own cursor is set to the source cursor's place before the layout, so the two
    // must not have drifted apart when the lines are made.
    model.GetOwnCursor().Assign(model.GetSourceCursor());
    model.Clear();
    if (!IsIdle())
        return;
    model.Layout(true);
    if (updateView)
        UpdateView(3);
    selectionGuard = true;
    GoToLine(0, 0);
    selectionGuard = false;
    RefreshMaterialStrip();
}

void PartialNotationWindow::ShowCurrentMove() {
    if (!selectionGuard)
        FullNotationWindow::ShowCurrentMove();
}

EngineNotationWindow::EngineNotationWindow(Window* parent, GameCursor& cursor, const ::Font& font)
    : PartialNotationWindow(parent, cursor, false, font) {
    // These values are set after the base constructors, which have already copied the user's
    // indentation setting into the model. With displayFlags at 0, SelectAt returns at once, so
    // clicking a move of an engine line chooses nothing.
    model.longEvalForm = true;
    model.indentVariations = false;
    displayFlags = 0;
    SetCursorVisible(false);
}
