/*
 * Builds a flat vector of row entries for one classification key and paints, opens, filters and
 * navigates from it. An entry is 0 for the ".." row, a key number with kSubKeyBit for a sub-key,
 * or a plain game number, and depths_ runs parallel to it. ShowKey and ShowKeyTree refill both
 * vectors from the key file and set currentKey_, on which titles, searches and going up then
 * depend. Row actions turn a line into its entry and either list another key or pass the game to
 * the list's DBListFuncs. Without a key file the listing methods return at once and the rows stay
 * empty.
 */
#include "app/dbwindow/keylistwindow.h"

#include "app/chess/ecocode.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/openingnametable.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/keys/ckoio.h"
#include "app/db/keys/cpoio.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/gametitlewindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/notation/model/movetextletters.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"

#include <algorithm>

namespace {

// Sub-key rows start at least this far right.
constexpr int kMinNameX = 70;
// A sub-key row of a tree is indented by this many scroll units per level.
constexpr int kTreeIndent = 5;
// Keys with at least this many classified games start without counts.
constexpr std::int32_t kCountLimit = 5000;
// Key kinds and sub-kinds whose filter ends when the list goes up.
constexpr std::uint64_t kThemeKinds = 0x1E00000;
// Tested against the high half of the key kind, while kThemeKinds is tested against the low half.
// Any one of the four bits is enough.
constexpr std::uint64_t kThemeSubKinds = 0xF00;
// The key-name font's slot: bold.
constexpr int kKeyNameSlot = 1;
// The colours of the tree's levels.
constexpr ColorName kDepthColours[] = {ColorBlack, ColorDarkBlue, ColorDarkRed};

// Entries must pass this test before they are used as game numbers, because a sub-key entry is
// also a positive number.
bool IsSubKey(std::int32_t entry) {
    return (entry & KeyListWindow::kSubKeyBit) != 0;
}

// Strips the marker bit, so entry 0x40000007 gives key 7. The key file's calls take the bare
// number, while a search in rows_ needs the bit put back.
std::int32_t KeyOf(std::int32_t entry) {
    return entry & ~KeyListWindow::kSubKeyBit;
}

} // namespace

// The title row, footer and key file must be in place before the first listing at the end, since
// ShowKey and ShowKeyTree write to the title row and read the key file. The key number passed in
// may be zero or negative, which both treat as the root.
KeyListWindow::KeyListWindow(Window* parent, Database* database, std::uint64_t kind,
                             std::int32_t startKey, bool treeMode, const Font& font)
    : DBListWin(parent, database, font, ListStyleTallTitle), kind_(kind), treeMode_(treeMode),
      rememberedTreeMode_(treeMode), titleRow(std::make_unique<GameTitleWindow>(*this)),
      keyText(GetBody()) {
    keyText.SetFont(font);
    titleRow->MeasureFont(*GetBody());
    SetTitleWindow(titleRow.get());
    titleRow->Show();
    CreateFooter(font);
    if (kind_ == kKeyKindOpenings)
        SetAllRowModes(kRowHeaderAndMoves);
    RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
    // Only a kind whose high half is zero gets a key file. With a sub-kind, or a database that is
    // not native, keyFile_ stays null and every method that reads it has to check first.
    if (native && (kind_ >> 32) == 0)
        keyFile_ = native->GetKeyFile(kind_);
    std::int32_t classified = 0;
    // Counts start switched on only if the classified total can be read and is small: 4999 games
    // show them, 5000 do not. Each painted sub-key row asks the key file for its count again, so
    // the cost grows with the rows on screen.
    if (keyFile_ && keyFile_->GetClassifiedCount(&classified) == 0)
        showCounts_ = classified < kCountLimit;
    if (treeMode_)
        ShowKeyTree(startKey);
    else
        ShowKey(startKey);
    // The number passed never falls below 99999: a database of 300 games passes 99999, one of
    // 250000 passes 250000.
    if (database)
        titleRow->SetLargestGameNumber(std::max(database->GetGameCount(), 99999));
}

// Defined here because the header only forward-declares GameTitleWindow, and the unique_ptr that
// owns it needs the complete type to delete it.
KeyListWindow::~KeyListWindow() = default;

// ---- Listing ----

void KeyListWindow::AppendValues(std::int32_t key, std::int32_t flags) {
    // Only a starting size. A full buffer cannot show whether more values follow, so the loop
    // doubles it and reads again from the beginning. A key with 2500 values is read with room for
    // 1000, then 2000, then 4000; one with exactly 1000 is read twice.
    std::vector<std::int32_t> values(1000);
    for (;;) {
        std::int32_t skip = 0;
        std::int32_t count = 0;
        const std::int32_t maximum = static_cast<std::int32_t>(values.size());
        const std::int32_t result =
            keyFile_->CollectValues(key, values.data(), maximum, 0, &skip, &count, flags);
        // A partly filled buffer means the key is complete. An error also ends the loop, and the
        // values collected up to then are still listed.
        if (count < maximum || result != 0) {
            rows_.insert(rows_.end(), values.begin(), values.begin() + count);
            // Keeps depths_ as long as rows_, with depth 0 for the new rows. AppendTree replaces
            // these zeros with the real depths.
            depths_.resize(rows_.size(), 0);
            return;
        }
        values.resize(values.size() * 2);
    }
}

// Adds the sub-keys in depth-first order, each directly followed by its own descendants. If key 1
// holds 2 and 3, and 2 holds 4, the rows are 2, 4, 3 with depths 0, 1, 0. The depth limit gives
// levels 0 to 5 and also ends the recursion should keys ever refer to each other in a circle.
void KeyListWindow::AppendTree(std::int32_t key, int depth) {
    if (depth >= kTreeDepth)
        return;
    const std::size_t first = rows_.size();
    AppendValues(key, CkoIO::CollectReferencesFlag);
    // The children are copied out and the two vectors cut back to their old length, because each
    // child must be added again with its subtree behind it. Iterating over rows_ itself would
    // fail, as the recursion grows it and can move its storage.
    std::vector<std::int32_t> children(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                                       rows_.end());
    rows_.resize(first);
    depths_.resize(first);
    for (std::int32_t child : children) {
        rows_.push_back(child);
        depths_.push_back(depth);
        AppendTree(KeyOf(child), depth + 1);
    }
}

void KeyListWindow::ShowKey(std::int32_t key) {
    if (!keyFile_)
        return;
    rows_.clear();
    depths_.clear();
    if (key >= 1)
        rows_.push_back(0);
    depths_.assign(rows_.size(), 0);
    AppendValues(std::max(key, 0), CkoIO::CollectGamesFlag | CkoIO::CollectReferencesFlag);
    // A root of a single key opens that key, but only when the list first shows.
    if (key <= 0 && currentKey_ < 0 && rows_.size() == 1 && IsSubKey(rows_[0])) {
        // Must be set before the nested call: with currentKey_ no longer negative, the single-key
        // test cannot succeed again. It also lets the user go up to the root later and see it
        // listed as it is.
        currentKey_ = 0;
        ShowKey(KeyOf(rows_[0]));
        return;
    }
    // Set before the search below, because RunSearch rebuilds the rows from currentKey_ and not
    // from an argument.
    currentKey_ = std::max(key, 0);
    // A filter stays in force when another key is opened, so the new key's games are searched at
    // once. The root is listed unfiltered, and the IsSearching test keeps a listing made during a
    // search from starting a second one.
    if (IsFilterOn() && !IsSearching() && currentKey_ != 0) {
        // A copy, because RunSearch assigns its argument to the list's own mask and would
        // otherwise be handed a reference to that same object.
        GameSearchMask mask = GetOwnMask();
        RunSearch(mask);
        return;
    }
    if (!IsFilterOn() && currentKey_ != 0)
        GetOwnMask() = *GetKeySearchMask();
    ShowKeyTitle();
    Clear();
    UpdateView(1);
}

void KeyListWindow::ShowKeyTree(std::int32_t key) {
    if (!keyFile_)
        return;
    rows_.clear();
    depths_.clear();
    if (key >= 1) {
        rows_.push_back(0);
        depths_.push_back(0);
    }
    // Unlike ShowKey, this collects references only, so a tree has no game rows, and it neither
    // runs the filter nor touches the own mask.
    AppendTree(std::max(key, 0), 0);
    currentKey_ = std::max(key, 0);
    ShowKeyTitle();
    Clear();
    UpdateView(1);
}

void KeyListWindow::ShowKeyTitle() {
    // While the constructor is still running, this virtual call reaches this class's own version
    // even when a derived list is being built.
    UpdateFrameTitle();
    if (kind_ == kKeyKindOpenings) {
        // Once the user has chosen a first move for the rows, the opening title is left as it is,
        // because ShowOpeningTitle would set the first ply anew.
        if (!IsFirstPlyOn())
            ShowOpeningTitle();
        return;
    }
    SString title;
    if (currentKey_ >= 1) {
        title = LocalizeMoveText(keyFile_->GetKeyNameText(currentKey_));
    } else {
        // Only the low half of the kind selects the caption. A negative offset means there is no
        // tab for it, and the title stays empty.
        const int offset = TabbedDBListWin::KeyTabOffset(kind_ & 0xFFFFFFFF);
        if (offset >= 0)
            title = TabbedDBListWin::KeyCaption(offset);
    }
    titleRow->SetTexts(title, SString());
}

// Samples the first few games of the key and takes the one that reaches the key earliest as the
// source of the move line. Sampling keeps the cost bounded for large keys, since each game may
// have to be loaded to find its ply.
void KeyListWindow::ShowOpeningTitle() {
    Database* database = GetDatabase();
    int bestPly = kNoKeyPly;
    std::int32_t bestGame = 0;
    SString bestEco;
    std::uint16_t running = 0;
    std::uint16_t matched = 0;
    int looked = 0;
    // Row 0 is skipped as the place of "..". Sub-keys do not use up the sample, but a game whose
    // header cannot be read does, so at most six headers are loaded.
    for (std::size_t row = 1; database && row < rows_.size() && looked < kTitleGames; ++row) {
        const std::int32_t entry = rows_[row];
        if (entry == 0 || IsSubKey(entry))
            continue;
        ++looked;
        GameHeader header;
        if (database->LoadHeader(entry, &header) != 0)
            continue;
        const std::uint16_t eco = header.GetEco();
        // The games' common code: each game's own until one reached the key, then kept only
        // while the later games share it.
        if (bestPly >= kNoKeyPly)
            running = eco;
        else if (eco == running)
            matched = eco;
        else
            running = 0;
        if (const int ply = GetKeyPly(entry); ply < bestPly) {
            bestPly = ply;
            bestGame = entry;
            bestEco = header.GetEcoText();
        }
    }
    SString top;
    if (bestGame != 0) {
        // The rows' moves start where the title's moves end, so the title holds the moves leading
        // to the key and the rows go on from there.
        SetFirstPly(bestPly);
        if (matched != 0)
            top = bestEco + "   ";
        top += LocalizeMoveText(MovesText(bestGame, bestPly));
    }
    // The opening's name: the code of the key or of its nearest ancestor named like "B12 -",
    // else the code the first line begins with.
    std::uint16_t code = currentKey_ > 0 ? keyFile_->FindEco(currentKey_) : 0;
    if (code == 0)
        code = EcoCodeFromText(top.GetStr(), false);
    const SString bottom = code != 0 ? GetOpeningName(code) : SString();
    // Compared before SetTexts replaces the old text. Only a second line that appears or
    // disappears needs a new layout; changing from one opening name to another just repaints the
    // title.
    const bool relayout = (titleRow->GetBottomText().Len() > 0) != (bottom.Len() > 0);
    titleRow->SetTexts(top, bottom);
    titleRow->Update();
    if (relayout)
        Resize();
}

int KeyListWindow::PositionKeyPly(CpoIO& positions, std::int32_t game) {
    constexpr int kLoadedPlies = 600;
    std::int32_t depth = 0;
    RZGame loaded;
    if (positions.GetDepth(&depth) != 0 ||
        GetDatabase()->LoadGamePart(game, &loaded, kLoadedPlies, 0, false) != 0)
        return 1;
    GameCursor cursor(&loaded);
    // Positions deeper than the file's depth map to the entry of the deepest one it knows.
    const int last = std::min(cursor.GetLineLength(), depth + 1);
    // Tries the plies in ascending order, so the first arrival at the key wins. With a depth of 30
    // and a line of 80 plies, plies 1 to 31 are tried; a line of 20 plies stops at 20.
    for (int ply = 1; ply <= last; ++ply) {
        GameCursor at(&loaded);
        at.GotoPly(ply);
        if (FindEntryByPositions(positions, at) == currentKey_)
            return ply;
    }
    return 1;
}

void KeyListWindow::Relist() {
    // The selection holds row positions, which would point at other entries once the rows are
    // filled again.
    ClearSelection();
    if (treeMode_)
        ShowKeyTree(currentKey_);
    else
        ShowKey(currentKey_);
}

// Reads the parent from the key's own record. 0 means the parent is the root, which is a valid
// answer; -1 covers the root itself, a missing key file, a failed read and a record that is not an
// entry. Callers therefore test for less than 0.
std::int32_t KeyListWindow::ParentOf(std::int32_t key) const {
    KeyRecord record;
    if (!keyFile_ || key <= 0 ||
        keyFile_->ReadRecord(key, record, kKeyRecordEntry) != kKeyRecordOk ||
        record.type != kKeyRecordEntry)
        return -1;
    return record.b;
}

bool KeyListWindow::CanGoUp() const {
    return currentKey_ > 0 && ParentOf(currentKey_) >= 0;
}

bool KeyListWindow::GoUpOneLevel() {
    if (currentKey_ <= 0)
        return false;
    // Done before the parent is listed, since ShowKey would otherwise run the same filter again on
    // the parent's games.
    if ((kind_ & kThemeKinds) != 0 || ((kind_ >> 32) & kThemeSubKinds) != 0)
        SetFilterOn(false);
    ResetRowModes();
    const std::int32_t left = currentKey_;
    const std::int32_t parent = ParentOf(left);
    if (parent < 0)
        return false;
    const bool wasTree = treeMode_;
    treeMode_ = rememberedTreeMode_;
    ClearSelection();
    if (treeMode_) {
        // Coming from a normal listing, the tree starts one level higher so that the parent
        // appears among its siblings. Leaving key 12 with parent 5 and grandparent 2 shows the
        // tree of 2, with 5 at depth 0 and 12 at depth 1. If the grandparent is the root or
        // unknown, the tree of 5 shows.
        const std::int32_t grandParent = parent > 0 ? ParentOf(parent) : -1;
        ShowKeyTree(!wasTree && grandParent >= 1 ? grandParent : parent);
    } else {
        ShowKey(parent);
    }
    const auto found = std::find(rows_.begin(), rows_.end(), left | kSubKeyBit);
    if (found != rows_.end()) {
        const int line = static_cast<int>(found - rows_.begin());
        const int visible = std::max(GetVisibleRows(), 1);
        if (line >= GetTopLine() + visible)
            ScrollBy(line - visible / 2 - GetTopLine(), false);
        SetCursorRow(line - GetTopLine());
    }
    UpdateView(1);
    return true;
}

void KeyListWindow::SetTreeMode() {
    treeMode_ = rememberedTreeMode_ = true;
    Relist();
}

void KeyListWindow::ClearTreeMode() {
    treeMode_ = rememberedTreeMode_ = false;
    Relist();
}

void KeyListWindow::ToggleCounts() {
    showCounts_ = !showCounts_;
    UpdateView(1);
}

// ---- Lines and games ----

std::int32_t KeyListWindow::EntryOfLine(int line) const {
    return line >= 0 && line < static_cast<int>(rows_.size()) ? rows_[std::size_t(line)] : 0;
}

int KeyListWindow::GetLineCount() {
    // Never less than 1, so that an empty key still has a line on which PaintLine can write its
    // message.
    return std::max(static_cast<int>(rows_.size()), 1);
}

// The result may be a sub-key entry with its bit set, so callers that need a game must test for
// that, as CanCrossTable does.
int KeyListWindow::CurrentGame() {
    const int row = GetCursorRow();
    const int line = row + GetTopLine();
    if (row < 0 || row >= std::max(GetVisibleRows(), 1) || line >= static_cast<int>(rows_.size()))
        return -1;
    if (line == 0 && currentKey_ > 0)
        return -1;
    return rows_[std::size_t(line)];
}

int KeyListWindow::NextGame(int direction, int game) {
    if (direction == 0)
        return FirstGame();
    const int count = static_cast<int>(rows_.size());
    const int start = LineOfGame(game);
    const int step = direction > 0 ? 1 : count - 1;
    for (int i = 1; i <= count; ++i) {
        const std::int32_t entry = rows_[std::size_t((start + i * step) % count)];
        if (entry > 0 && !IsSubKey(entry))
            return entry;
    }
    return 0;
}

bool KeyListWindow::CanCrossTable() {
    const int entry = CurrentGame();
    return entry > 0 && !IsSubKey(entry);
}

bool KeyListWindow::CrossTable() {
    DBListFuncs* funcs = GetFuncs();
    return CanCrossTable() && funcs && funcs->CrossTableOfGame(CurrentGame());
}

int KeyListWindow::FirstGame() {
    for (std::int32_t entry : rows_)
        if (entry > 0 && !IsSubKey(entry))
            return entry;
    return 0;
}

int KeyListWindow::LineOfGame(std::int32_t entry) const {
    const auto found = std::find(rows_.begin(), rows_.end(), entry);
    return found == rows_.end() ? 0 : static_cast<int>(found - rows_.begin());
}

bool KeyListWindow::HasGames() const {
    return !rows_.empty() && !IsSubKey(rows_.back());
}

std::unique_ptr<SelectedGameArr> KeyListWindow::GetSelectedGames() {
    const std::vector<std::int32_t>& selected = GetRowMap().GetSelection();
    if (!keyFile_ || selected.empty())
        return nullptr;
    SortedLONGArr values(static_cast<std::int32_t>(selected.size()) + 1);
    // Selected rows are counted from the top line, so the scroll position is added. The ".." row
    // has entry 0 and drops out here; sub-keys keep their bit, by which GamesOfSelection can tell
    // them from games.
    for (std::int32_t row : selected)
        if (const std::int32_t entry = EntryOfLine(row + GetTopLine()); entry != 0)
            values.Append(entry);
    const std::unique_ptr<SortedLONGArr> games = keyFile_->GamesOfSelection(values);
    if (!games || games->GetCount() == 0)
        return nullptr;
    auto answer = std::make_unique<SelectedGameArr>(games->GetCount());
    for (std::int32_t i = 0; i < games->GetCount(); ++i)
        answer->Append(*games->At(i));
    return answer;
}

// ---- Operations ----

int KeyListWindow::RunSearch(const GameSearchMask& mask) {
    // Lists the current key afresh before matching, so a second search starts from all its games
    // and not from those an earlier filter left. Sub-keys and the ".." row pass through unmatched,
    // and only games are counted in the result.
    Database* database = GetDatabase();
    GetOwnMask() = mask;
    SetFilterOn(true);
    if (!database || !keyFile_)
        return 0;
    FeedBackManager* feedback = GetFeedBackManager();
    // Another operation is under way, so the filter is switched off again and the rows stay as
    // they are.
    if (feedback && feedback->IsOperationRunning()) {
        SetFilterOn(false);
        return 0;
    }
    SetSearching(true);
    AllowSearch();
    if (currentKey_ >= 0) {
        const bool tree = treeMode_;
        treeMode_ = false;
        rows_.clear();
        if (currentKey_ >= 1)
            rows_.push_back(0);
        AppendValues(currentKey_, CkoIO::CollectGamesFlag | CkoIO::CollectReferencesFlag);
        treeMode_ = tree;
    }
    std::vector<std::int32_t> kept;
    int games = 0;
    RZGame work;
    GameReplayBuffer info;
    const bool any = database->BeginSearch(&GetOwnMask()) != kNoCandidate;
    for (std::int32_t entry : rows_) {
        if (entry == 0 || IsSubKey(entry)) {
            kept.push_back(entry);
            continue;
        }
        // Ends the loop at the next game when the search is stopped or BeginSearch found no
        // candidates. Games matched up to then stay listed, the rest are dropped, and EndSearch
        // still runs.
        if (!SearchMayGoOn() || !any)
            break;
        if (database->MatchGame(&GetOwnMask(), &info, &work, entry) != kNoMatch) {
            kept.push_back(entry);
            ++games;
        }
    }
    database->EndSearch();
    rows_ = std::move(kept);
    // A filtered list is flat, so each row gets depth 0 and the two vectors keep the same length.
    depths_.assign(rows_.size(), 0);
    SetSearching(false);
    AllowSearch();
    Clear();
    UpdateView(1);
    return games;
}

void KeyListWindow::ActivateLine() {
    const int line = GetCursorLine();
    const std::int32_t entry = EntryOfLine(line);
    if (line == 0 && entry == 0 && currentKey_ > 0) {
        GoUpOneLevel();
        return;
    }
    if (IsSubKey(entry)) {
        // Only the current mode changes. The remembered one stays, so going up from this key
        // returns to the tree it was opened from.
        treeMode_ = false;
        ClearSelection();
        ShowKey(KeyOf(entry));
        return;
    }
    OpenCurrent();
}

void KeyListWindow::OpenCurrent() {
    if (rows_.empty())
        return;
    DBListFuncs* funcs = GetFuncs();
    if (GetSelectionCount() >= 2) {
        if (std::unique_ptr<SelectedGameArr> games = GetSelectedGames(); games && funcs)
            funcs->LoadSelectedGames(*games);
        return;
    }
    const int line = GetCursorLine();
    if (line == 0 && currentKey_ > 0)
        return;
    const std::int32_t entry = EntryOfLine(line);
    // EntryOfLine also gives 0 for a line beyond the rows, so the range has to be checked before a
    // 0 is reported as a broken classification.
    if (line >= static_cast<int>(rows_.size()) || IsSubKey(entry))
        return;
    Database* database = GetDatabase();
    // A game number 0, or one the database does not hold, is a broken classification.
    if (entry == 0 || (database && entry > database->GetGameCount())) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString(kReclassify));
        return;
    }
    if (!funcs || !database)
        return;
    if (database->GetItemKind(entry) == HeaderRecord::KindGame)
        OpenGameAtKey(entry);
    else
        funcs->OpenNativeGame(entry);
}

bool KeyListWindow::OpenGameAtKey(std::int32_t game) {
    DBListFuncs* funcs = GetFuncs();
    if (!funcs)
        return false;
    // A filtered list opens at the search's match, a chosen first move at that move.
    if (IsFilterOn())
        return funcs->OpenGameAtMatch(game, GetOwnMask());
    return funcs->OpenGameWith(game, IsFirstPlyOn() ? GetFirstPly() : GetKeyPly(game));
}

// The position file takes precedence over the mask. In other lists an empty mask answers 1 without
// loading the game, so the game is read only when there are criteria to match.
int KeyListWindow::GetKeyPly(std::int32_t game) {
    RZFileDatabase* file = GetDatabase() ? GetDatabase()->AsFileDatabase() : nullptr;
    if (kind_ == kKeyKindOpenings && file && file->openingsPositions)
        return PositionKeyPly(*file->openingsPositions, game);
    GameSearchMask& mask = GetOwnMask();
    if (!mask.HasCriteria())
        return 1;
    RZGame loaded;
    Database* database = GetDatabase();
    if (!database || database->LoadGame(game, &loaded, 1) != 0)
        return kNoMatchPly;
    return mask.MatchesGame(loaded);
}

std::unique_ptr<GameSearchMask> KeyListWindow::GetKeySearchMask() const {
    return std::make_unique<GameSearchMask>();
}

void KeyListWindow::CycleRowMode(int row) {
    if (rows_.empty())
        return;
    const int line = row + GetTopLine();
    const std::int32_t entry = EntryOfLine(line);
    if (line == 0 && entry == 0 && currentKey_ > 0) {
        treeMode_ = rememberedTreeMode_ = true;
        GoUpOneLevel();
        return;
    }
    // Unlike ActivateLine, this changes the remembered mode too, so going up later shows trees as
    // well.
    if (IsSubKey(entry)) {
        treeMode_ = rememberedTreeMode_ = true;
        ClearSelection();
        ShowKeyTree(KeyOf(entry));
        return;
    }
    if (row >= 0 && row < GetVisibleRows())
        DBListWin::CycleRowMode(row);
}

bool KeyListWindow::CanClassifyCurrentKey() const {
    return GetSelectionCount() == 1;
}

bool KeyListWindow::ClassifyCurrentKey() {
    Database* database = GetDatabase();
    if (!CanClassifyCurrentKey() || !database || !database->AsRzgDatabase())
        return false;
    const std::int32_t entry = EntryOfLine(GetCursorLine());
    // A selected game row stands for the key it is listed under, so that key is classified again.
    const std::int32_t key = IsSubKey(entry) ? KeyOf(entry) : currentKey_;
    KeyFiles files(database);
    const bool result = files.ReclassifyNode(static_cast<std::uint32_t>(kind_),
                                             static_cast<std::uint32_t>(kind_ >> 32), key);
    // The rows are read again whatever the result, since the key's contents may have changed.
    Relist();
    return result;
}

bool KeyListWindow::KeyInput(const KeyEvent& event) {
    const KeyCode& code = event.GetKeyCode();
    // Counts on from KEY_A, which relies on the letter keys having consecutive codes.
    if (code.IsMod2() && code.GetCode() == KEY_A + ('N' - 'A')) {
        ToggleCounts();
        return true;
    }
    return DBListWin::KeyInput(event);
}

// ---- Painting ----

SString KeyListWindow::FitKeyName(const SString& name, int width,
                                  const std::function<int(const SString&)>& measure) {
    SString text = name;
    while (text.Len() > kMinNameLength && measure(text) > width)
        text = text.Copy(0, text.Len() - 1);
    return text;
}

SString KeyListWindow::CountText(std::int32_t key) const {
    std::int32_t count = 0;
    if (keyFile_->CountGames(key, &count, kTreeDepth) != 0)
        return SString();
    std::int32_t skip = 0;
    std::int32_t found = 0;
    std::int32_t first = 0;
    // Asks for at most one reference, just to learn whether the key has sub-keys. A key with 120
    // games reads " (120)", or " (120..)" when there are sub-keys under it.
    keyFile_->CollectValues(key, &first, 1, 0, &skip, &found, CkoIO::CollectReferencesFlag);
    return SString(" (") + SString(count) + (found > 0 ? "..)" : ")");
}

int KeyListWindow::PaintLine(int line, const Point& origin, int firstColumn) {
    LineWindow& body = *GetBody();
    if (!GetDatabase() || !keyFile_)
        return 1;
    if (rows_.empty()) {
        if (line == 0) {
            body.ChangeFont(GetPlainFont());
            const SString text = GetPlainMessageText(kMsgEmptyKey);
            body.DrawTextA(origin, text, 0, text.Len());
        }
        return 0;
    }
    // Columns scroll in steps of one line height, and the painters subtract this distance from
    // their x positions.
    const int scroll = firstColumn * GetLineHeight();
    if (treeMode_)
        PaintTreeRow(line, origin, scroll);
    else
        PaintKeyRow(line, origin, scroll);
    return 0;
}

void KeyListWindow::UpdateFigurineMode() {
    DBListWin::UpdateFigurineMode();
    const FrameParams* frame = GetFrameSettings();
    const bool localLetters = frame && IsLocalLetterLanguage(frame->language);
    // Set anew before each key name is painted, so a change of the interface language shows at the
    // next repaint.
    keyText.SetFigurineMode(!localLetters || SystemInfo::IsCyrillicCodePage());
}

void KeyListWindow::ChangeFont(const Font& font) {
    DBListWin::ChangeFont(font);
    keyText.SetFont(font);
}

void KeyListWindow::PaintUpRow(const Point& origin, int scroll) {
    LineWindow& body = *GetBody();
    body.ChangeFont(GetBoldFont());
    const int x = origin.X() + titleRow->GetColumnX(GameTitleWindow::kNames) - scroll;
    body.DrawTextA(Point(x, origin.Y()), SString(".."), 0, 2);
}

void KeyListWindow::PaintKeyRow(int line, const Point& origin, int scroll) {
    if (line >= static_cast<int>(rows_.size()))
        return;
    const std::int32_t entry = rows_[std::size_t(line)];
    if (line == 0 && entry == 0) {
        PaintUpRow(origin, scroll);
        return;
    }
    if (!IsSubKey(entry)) {
        // Game rows are drawn only on the first kRowModeCount rows of the window.
        if (line - GetTopLine() < kRowModeCount)
            PaintGameRow(entry, origin, scroll);
        return;
    }
    LineWindow& body = *GetBody();
    const int h = GetLineHeight();
    const int namesX = titleRow->GetColumnX(GameTitleWindow::kNames);
    const int movesX = titleRow->GetColumnX(GameTitleWindow::kMoves);
    const int x = origin.X() + std::max(namesX, kMinNameX) - scroll;
    UpdateFigurineMode();
    keyText.SelectFont(kKeyNameSlot);
    SString name = keyFile_->GetKeyNameText(KeyOf(entry));
    // The name is shortened only while counts show, because the count starts at the moves column
    // and would be overdrawn. With the names column at 50 and the moves column at 300, the name
    // starts at 70 and has 230 units.
    if (showCounts_)
        name = FitKeyName(name, movesX - std::max(namesX, kMinNameX),
                          [&](const SString& text) { return keyText.MeasureText(text).Width(); });
    keyText.DrawText(Point(x, origin.Y()), name);
    if (showCounts_) {
        Font count = GetPlainFont();
        count.ChangeColor(Color(ColorDarkRed));
        body.ChangeFont(count);
        const SString text = CountText(KeyOf(entry));
        body.DrawTextA(Point(origin.X() + movesX - scroll, origin.Y()), text, 0, text.Len());
    }
    // The bullet is drawn only while the list is not scrolled sideways. At a line height of 18 it
    // is 6 wide, 12 from the left edge and 6 below the row's top. The grey disc covers the black
    // one shifted by one pixel up and left, which leaves a thin shadow.
    if (scroll == 0) {
        const int d = std::max(std::min(h, GetLineHeight()) / 3, 3);
        const int left = origin.X() + 2 * d;
        const int top = origin.Y() + (h - d) / 2;
        body.ChangePen(Pen(Color(ColorBlack)));
        body.ChangeFillInBrush(Brush(Color(ColorBlack)));
        body.DrawEllipse(CRectangle(left, top, left + d, top + d));
        body.ChangePen(Pen(Color(ColorGray)));
        body.ChangeFillInBrush(Brush(Color(ColorGray)));
        body.DrawEllipse(CRectangle(left - 1, top - 1, left + d - 1, top + d - 1));
    }
}

void KeyListWindow::PaintTreeRow(int line, const Point& origin, int scroll) {
    if (line >= static_cast<int>(rows_.size()))
        return;
    const std::int32_t entry = rows_[std::size_t(line)];
    if (line == 0 && entry == 0) {
        PaintUpRow(origin, scroll);
        return;
    }
    if (!IsSubKey(entry))
        return;
    LineWindow& body = *GetBody();
    const int depth = depths_[std::size_t(line)];
    // At a line height of 16, depth 2 gives 2 * 5 * 16 / 2 = 80 units. The indent is also taken
    // off the room for the name, so deep names are cut earlier.
    const int indent = depth * kTreeIndent * GetLineHeight() / 2;
    const int namesX = std::max(titleRow->GetColumnX(GameTitleWindow::kNames), kMinNameX);
    const int movesX = titleRow->GetColumnX(GameTitleWindow::kMoves);
    UpdateFigurineMode();
    keyText.SelectFont(kKeyNameSlot);
    // The colours repeat every three levels: depths 0 and 3 are black, 1 and 4 dark blue, 2 and 5
    // dark red.
    keyText.SetColor(Color(kDepthColours[depth % 3]));
    SString name = keyFile_->GetKeyNameText(KeyOf(entry));
    if (showCounts_)
        name = FitKeyName(name, movesX - namesX - indent,
                          [&](const SString& text) { return keyText.MeasureText(text).Width(); });
    keyText.DrawText(Point(origin.X() + namesX + indent - scroll, origin.Y()), name);
    if (showCounts_) {
        Font count = GetPlainFont();
        count.ChangeColor(Color(ColorDarkRed));
        body.ChangeFont(count);
        const SString text = CountText(KeyOf(entry));
        body.DrawTextA(Point(origin.X() + movesX - scroll, origin.Y()), text, 0, text.Len());
    }
}

void KeyListWindow::PaintGameRow(std::int32_t game, const Point& origin, int scroll) {
    LineWindow& body = *GetBody();
    const GameTitleWindow::Layout& c = titleRow->GetLayout();
    const int y = origin.Y();
    GameHeader header;
    // An unreadable header still gives a visible row, with the error text and the game number in
    // the names column.
    if (GetDatabase()->LoadHeader(game, &header) != 0) {
        body.ChangeFont(GetPlainFont());
        const SString text = SString(GameListWindow::kReadError) + SString(game);
        body.DrawTextA(Point(c.x[GameTitleWindow::kNames] - scroll, y), text, 0, text.Len());
        return;
    }
    body.ChangeFont(GetPlainFont());
    const SString number(game);
    if (c.shown[GameTitleWindow::kNumber])
        body.DrawTextA(Point(c.x[GameTitleWindow::kNumber] - scroll, y), number, 0, number.Len());
    body.ChangeFont(GetBoldFont());
    SString names = GameListWindow::PlayerText(header.whitePlayer, 1);
    const SString black = GameListWindow::PlayerText(header.blackPlayer, 1);
    // The dash is added only when there is a second name, so an entry with one name shows it
    // alone.
    if (black.Len() > 0)
        names += SString(" - ") + black;
    body.DrawTextA(Point(c.x[GameTitleWindow::kNames] - scroll, y), names, 0, names.Len());
}
