/*
 * Trains the user on a line, taken from a training database or from the current game, held as a
 * tree in game and walked by cursor. The Start methods reset the state, ask the host for a choice,
 * load the tree and then begin a new game. During play the kernel's moves are replayed through the
 * tree, after which a reply is drawn, a hint given or the user's last move judged. These walks
 * share the one cursor, so each rewinds it first.
 */
#include "app/play/linetrainer.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/setupposition.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/db/database/database.h"
#include "app/notation/model/movetextletters.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Names and variations are cut to this many characters.
constexpr int kNameWidth = 99;
// The mark kind of an expected move shown on the board.
constexpr int kExpectedMoveMark = 1;

SString Lower(const SString& text) {
    std::string lower = text.GetStr();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return SString(lower.c_str());
}

SString Cut(const std::string& text) {
    return SString(text.substr(0, kNameWidth).c_str());
}

// A player's name as one text: "Last, First", or the last name alone.
std::string PlayerText(const RZPlayer& player) {
    std::string text = player.GetLastName().GetStr();
    const std::string first = player.GetFirstName().GetStr();
    if (!first.empty())
        text += ", " + first;
    return text;
}

// Splits an entry at its first "/" into name and variation.
void SplitEntry(const SString& entry, SString& name, SString& variation) {
    const std::string text = entry.GetStr();
    const std::size_t slash = text.find('/');
    name = SString(text.substr(0, slash).c_str());
    variation = slash == std::string::npos ? SString() : SString(text.substr(slash + 1).c_str());
}

SString JoinEntry(const SString& name, const SString& variation) {
    return variation.Len() == 0 ? name : name + "/" + variation;
}

// Text that is not in the list selects the first entry. An empty list gives 0 too, which is why
// GetSelectedEntry checks the index against the size.
int IndexOf(const std::vector<SString>& list, const SString& text) {
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

// The weight of a tree move by its move-evaluation symbol: "!!" thrice, "!" twice, "?", "??"
// and "?!" never, everything else once.
int SymbolWeight(const MoveNode& node) {
    const int symbol = node.annotations != nullptr ? node.annotations->GetSymbols() & 0xFF : 0;
    switch (symbol) {
    case 1:
        return 2;
    case 3:
        return 3;
    case 2:
    case 4:
    case 6:
        return 0;
    default:
        return 1;
    }
}

// The longest line end met in the line and (recursively) its variations, the line starting at
// the ply.
int DeepestPly(MoveLine& line, int startPly) {
    // A variation replaces the move it hangs on, so it starts at that move's ply. In a 10-ply main
    // line, a 5-ply variation on move index 8 ends at 0 + 8 + 5 = 13, and the result is 13.
    int deepest = startPly + line.count;
    for (int i = 0; i < line.count; ++i) {
        LineList* variations = line.At(i).variations;
        for (int v = 0; variations != nullptr && v < variations->count; ++v)
            deepest = std::max(deepest, DeepestPly(variations->At(v), startPly + i));
    }
    return deepest;
}

// The bit of FormatMoveAt's argument that leaves the move number out.
constexpr int kWithoutNumber = 0x8000;

// Appends a move played from the position at the ply to a line's text: White's moves and the
// line's first move carry their numbers.
void AppendMove(NotationSymbols& writer, const Position& before, const MoveNode& move, int ply,
                bool first, std::string& text) {
    if (!first)
        text += ' ';
    const bool numbered = first || !before.IsBlackToMove();
    text += writer.FormatMoveAt(before, move, numbered ? ply : ply | kWithoutNumber).GetStr();
}

// A line's text in the interface language's piece letters, figurines written as letters.
SString InterfaceText(const std::string& text) {
    return NotationSymbols::FigurineToText(LocalizeMoveText(SString(text.c_str())), false);
}

// The moves of the cursor's line from the start to its end.
SString LineText(GameCursor& walk) {
    NotationSymbols writer(&walk.GetSetupPosition());
    std::string text;
    walk.GotoStart();
    while (walk.GetPly() < walk.GetLineLength() && walk.GetPly() < GameCursor::kMaxPlies) {
        const int ply = walk.GetPly();
        AppendMove(writer, *walk.position, walk.GetMove(ply), ply, text.empty(), text);
        walk.Forward();
    }
    return InterfaceText(text);
}

} // namespace

bool LineTrainer::IsSameMove(const MoveNode& a, const MoveNode& b) {
    if (a.from != b.from || a.to != b.to)
        return false;
    // The promotion piece counts only when either move has the promotion bit; for other moves the
    // field is ignored, so a leftover value there cannot make equal moves differ.
    const bool promotion = ((a.special | b.special) & 0x40) != 0;
    return !promotion || a.promotion == b.promotion;
}

LineTrainer::LineTrainer(LineTrainerHost& host) : host(host) {}

LineTrainer::~LineTrainer() {
    // The cursor walks the game: it goes first.
    cursor.reset();
    game.reset();
}

// Creates the pair on first use. The cursor is built on the game's address, so later loads assign
// into the same object instead of replacing it.
bool LineTrainer::EnsureGame() {
    if (!game)
        game = std::make_unique<RZGame>();
    if (!cursor)
        cursor = std::make_unique<GameCursor>(game.get());
    return game && cursor;
}

// Ends the training by setting kind to kNone, which NextMoveFromTree, HintMove and CheckUserMove
// test. The selected indexes, detailed, learnMoveOrder and side are left as they are.
void LineTrainer::Reset() {
    depth = 0;
    kind = kNone;
    if (cursor)
        cursor->ClearGame();
    loaded = false;
    names.clear();
    entries.clear();
    endgameEntries.clear();
}

const std::vector<SString>& LineTrainer::GetEntryList(bool detailedList) const {
    if (!openings)
        return endgameEntries;
    return detailedList ? entries : names;
}

SString LineTrainer::GetSelectedEntry(bool detailedList) const {
    const std::vector<SString>& list = GetEntryList(detailedList);
    const int index = !openings ? selectedEndgame : detailedList ? selectedEntry : selectedName;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : SString();
}

void LineTrainer::SelectEntry(bool detailedList, const SString& text) {
    if (detailedList)
        selectedEntry = IndexOf(entries, text);
    else
        selectedName = IndexOf(names, text);
}

void LineTrainer::SelectEndgameEntry(const SString& text) {
    selectedEndgame = IndexOf(endgameEntries, text);
}

void LineTrainer::GetEntryNames(RZGame& source, SString& name, SString& variation) const {
    name = Cut(PlayerText(source.header.whitePlayer));
    variation = Cut(PlayerText(source.header.blackPlayer));
    if (textLanguage == 0)
        return;
    const MoveAnnoBlock& annotations = source.body.GetGameAnnotations();
    const int language = annotations.HasTextFor(textLanguage) ? textLanguage : secondLanguage;
    if (!annotations.HasTextFor(language))
        return;
    std::string text = annotations.GetText(language).GetStr();
    // Without carriage returns, one search for the newline serves both kinds of line end. The
    // three lines Ruy Lopez, Berlin and a remark give that name and variation; the remark is
    // dropped.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const std::size_t end = text.find('\n');
    name = Cut(text.substr(0, end));
    if (end == std::string::npos)
        return;
    const std::string rest = text.substr(end + 1);
    variation = Cut(rest.substr(0, rest.find('\n')));
}

SString LineTrainer::GetTitle() const {
    if (!loaded || !game)
        return SString();
    SString name;
    SString variation;
    GetEntryNames(*game, name, variation);
    return JoinEntry(name, variation);
}

void LineTrainer::ReadEntryNames(bool openings,
                                 const std::function<void(const SString&, const SString&)>& take) {
    Database* database = host.OpenTrainingDatabase(openings);
    if (!database)
        return;
    // Games are numbered from 1, and those past kGamesRead are not looked at. FindEntryGame uses
    // the same limit, so it can reach every game the lists were made from.
    const int count = std::min(database->GetGameCount(), kGamesRead);
    for (int number = 1; number <= count; ++number) {
        RZGame candidate;
        if (database->LoadGame(number, &candidate, 1) != 0)
            continue;
        SString name;
        SString variation;
        GetEntryNames(candidate, name, variation);
        if (name.Len() != 0)
            take(name, variation);
    }
    host.CloseTrainingDatabase(database);
}

void LineTrainer::LoadOpeningLists() {
    names.clear();
    entries.clear();
    ReadEntryNames(true, [&](const SString& name, const SString& variation) {
        // Only entries without a variation go into the short list. Games named Sicilian and
        // Sicilian/Najdorf give names one item and entries two.
        if (variation.Len() == 0)
            names.push_back(name);
        entries.push_back(JoinEntry(name, variation));
    });
}

void LineTrainer::LoadEndgameList() {
    endgameEntries.clear();
    ReadEntryNames(false, [&](const SString& name, const SString& variation) {
        endgameEntries.push_back(JoinEntry(name, variation));
    });
}

// Lists and candidates both get their names from GetEntryNames, cut to the same width, so a listed
// entry can be found again. Endgames compare the joined text, openings the name and variation
// apart.
bool LineTrainer::Matches(RZGame& candidate, const SString& entry, bool endgame) const {
    SString name;
    SString variation;
    GetEntryNames(candidate, name, variation);
    if (endgame)
        return Lower(JoinEntry(name, variation)) == Lower(entry);
    SString wantedName;
    SString wantedVariation;
    SplitEntry(entry, wantedName, wantedVariation);
    return Lower(name) == Lower(wantedName) && Lower(variation) == Lower(wantedVariation);
}

int LineTrainer::FindEntryGame(Database& database, const SString& entry, bool endgame,
                               RZGame& found) {
    const int count = std::min(database.GetGameCount(), kGamesRead);
    for (int number = 1; number <= count; ++number) {
        // A fresh game each round keeps the last candidate's data out of the next load. After a
        // result of 0, found may still hold a candidate that did not match.
        found = RZGame();
        if (database.LoadGame(number, &found, 1) == 0 && Matches(found, entry, endgame))
            return number;
    }
    return 0;
}

bool LineTrainer::LoadEntryGame(const SString& entry, bool endgame) {
    if (!EnsureGame())
        return false;
    Database* database = host.OpenTrainingDatabase(!endgame);
    if (!database)
        return false;
    RZGame found;
    const bool matched = FindEntryGame(*database, entry, endgame, found) != 0;
    host.CloseTrainingDatabase(database);
    if (!matched)
        return false;
    cursor->ClearGame();
    *game = found;
    cursor->GotoStart();
    loaded = true;
    ComputeDepth();
    return true;
}

void LineTrainer::ComputeDepth() {
    // The depth covers the longest variation, so it is only an outer bound: a shorter line can end
    // earlier, which the callers learn from the line length.
    depth = game ? DeepestPly(game->body.mainLine, 0) : 0;
    depth = std::min(depth, GameCursor::kMaxPlies);
    if (cursor)
        cursor->GotoStart();
}

void LineTrainer::StartFromCurrentGame() {
    Reset();
    openings = true;
    if (!host.AskCurrentGameTraining(*this) || !EnsureGame())
        return;
    kind = kCurrentGame;
    side = kSideUndecided;
    GameCursor& source = host.GetKernelCursor();
    const int upTo = source.GetPly();
    cursor->ClearGame();
    // The moves start from the position the source game began with, so it is set first. A move
    // that AddMove refuses ends the copy, with those before it kept.
    cursor->SetupFromPosition(source.GetSetupPosition());
    // Each added move is played at the cursor.
    for (int ply = 0; ply < upTo; ++ply)
        if (cursor->AddMove(source.GetMove(ply), GameCursor::kModeOverwrite) != 0)
            break;
    loaded = true;
    ComputeDepth();
    // The title is the game's opening, never that of a line trained before it.
    game->header.SetEco(0);
    // GetTitle can read the players through GetEntryNames, so both are emptied here and the
    // opening's name later goes in as White's last name. With Black blank, such a title has no
    // slash.
    game->header.whitePlayer = RZPlayer();
    game->header.blackPlayer = RZPlayer();
    if (EcoClassifier* classifier = GetEcoClassifier()) {
        cursor->GotoEnd();
        const std::uint16_t code = classifier->Classify(*cursor, true);
        game->header.SetEco(code);
        game->header.whitePlayer = RZPlayer(GetOpeningName(code), SString());
        game->header.blackPlayer = RZPlayer();
        cursor->GotoStart();
    }
    host.StartNewGame();
}

void LineTrainer::StartLoadedEntry(const SString& entry, bool endgame) {
    if (entry.Len() == 0)
        return;
    LoadEntryGame(entry, endgame);
    host.StartNewGame();
}

void LineTrainer::StartOpening() {
    Reset();
    LoadOpeningLists();
    openings = true;
    if (entries.empty()) {
        host.ReportNoEntries();
        return;
    }
    // kind is set only after the choice is accepted, so cancelling leaves training off.
    if (!host.AskTrainingEntry(*this))
        return;
    kind = kOpening;
    side = kSideUndecided;
    StartLoadedEntry(GetSelectedEntry(detailed), false);
}

void LineTrainer::StartEndgame() {
    Reset();
    LoadEndgameList();
    openings = false;
    if (endgameEntries.empty()) {
        host.ReportNoEntries();
        return;
    }
    if (!host.AskTrainingEntry(*this))
        return;
    kind = kEndgame;
    detailed = false;
    // With this off, NextMoveFromTree, HintMove and CheckUserMove leave the game alone, and
    // PrepareGame plays the stored line out before the game begins.
    learnMoveOrder = false;
    side = kSideUndecided;
    StartLoadedEntry(GetSelectedEntry(false), true);
}

void LineTrainer::Toggle(int value) {
    if (kind == value) {
        Reset();
        return;
    }
    if (value == kCurrentGame)
        StartFromCurrentGame();
    else if (value == kOpening)
        StartOpening();
    else if (value == kEndgame)
        StartEndgame();
}

// Walks the cursor along the kernel's first n moves and returns n, or kLeftTree when the tree
// lacks one of them. The callers have no separate test for kLeftTree: they depend on it being no
// smaller than the line length, so that their comparison turns it away.
int LineTrainer::FollowKernelGame(int n) {
    if (!cursor)
        return kLeftTree;
    cursor->GotoStart();
    if (n <= 0)
        return n;
    GameCursor& played = host.GetKernelCursor();
    for (int ply = 0; ply < n; ++ply) {
        if (ply >= cursor->GetLineLength())
            return kLeftTree;
        const MoveNode& move = played.GetMove(ply);
        if (!IsSameMove(move, cursor->GetMove(ply))) {
            // For a main line e4 e5 with the variation c5 on e5, the kernel's e4 c5 matches at ply
            // 0, differs at ply 1 and enters that variation. Forward then plays c5, and from there
            // the line length and moves are those of the variation.
            LineList* variations = cursor->GetMove(ply).variations;
            int entered = -1;
            for (int v = 0; variations != nullptr && v < variations->count && entered < 0; ++v) {
                MoveLine& line = variations->At(v);
                if (line.count > 0 && IsSameMove(move, line.At(0)))
                    entered = v;
            }
            if (entered < 0 || cursor->EnterVariation(entered) != 0)
                return kLeftTree;
        }
        cursor->Forward();
    }
    return n;
}

bool LineTrainer::PickReply(int ply, MoveNode& move) {
    // Each candidate fills as many slots as its weight, so one even draw over the slots gives
    // weighted odds. A main move marked "!" with one unmarked and one "?" variation makes 2 + 1 +
    // 0 = 3 slots, and the main move comes up two times in three.
    std::vector<const MoveNode*> slots;
    const auto add = [&slots](const MoveNode& candidate) {
        for (int w = SymbolWeight(candidate); w > 0 && static_cast<int>(slots.size()) < kReplySlots;
             --w)
            slots.push_back(&candidate);
    };
    const MoveNode& main = cursor->GetMove(ply);
    add(main);
    if (LineList* variations = main.variations)
        for (int v = 0; v < variations->count; ++v)
            if (variations->At(v).count > 0)
                add(variations->At(v).At(0));
    // Every candidate weighed 0, as when the sole continuation is marked "?"; move stays
    // unchanged.
    if (slots.empty())
        return false;
    RandomGenerator* generator = random ? random : RandomGenerator::GetGlobal();
    RandomGenerator fallback;
    const std::uint32_t drawn =
        (generator ? generator : &fallback)->GetRandom(static_cast<std::uint32_t>(slots.size()));
    move = MoveNode(*slots[std::min<std::size_t>(drawn, slots.size() - 1)]);
    return true;
}

bool LineTrainer::NextMoveFromTree(MoveNode& move) {
    if (kind == kNone || !learnMoveOrder || !cursor)
        return false;
    const int ply = host.GetKernelCursor().GetPly();
    // ply is the index of the next move. With a depth of 10 the last tree move has index 9, so at
    // ply 10 nothing is left; HintMove, which looks one move back, still works there.
    if (ply >= depth)
        return false;
    const int reached = FollowKernelGame(ply);
    return reached < cursor->GetLineLength() && PickReply(reached, move);
}

bool LineTrainer::HintMove(MoveNode& move) {
    if (kind == kNone || !learnMoveOrder || !cursor)
        return false;
    const int ply = host.GetKernelCursor().GetPly();
    if (depth < ply || ply < 1)
        return false;
    // The walk stops before the last move played, so the move drawn is an alternative to it, not
    // its answer. With variations this is a random pick, so two calls can differ.
    const int reached = FollowKernelGame(ply - 1);
    return reached < cursor->GetLineLength() && PickReply(reached, move);
}

bool LineTrainer::GetKernelLastMove(MoveNode& move) {
    GameCursor& played = host.GetKernelCursor();
    if (kind == kNone || !learnMoveOrder || played.GetPly() < 1)
        return false;
    move = MoveNode(played.GetMove(played.GetPly() - 1));
    return true;
}

bool LineTrainer::ShowExpectedMove(MoveNode& move) {
    MoveNode last;
    if (!GetKernelLastMove(last) || !HintMove(move))
        return false;
    host.ShowMoveOnBoard(move, kExpectedMoveMark);
    return true;
}

// The cursor must already stand in the right line, as FollowKernelGame leaves it. Evaluation
// symbols play no part: a move marked "?" that PickReply would never draw is still accepted from
// the user.
bool LineTrainer::IsInTree(int ply, const MoveNode& move) {
    if (!cursor || ply < 0 || ply >= cursor->GetLineLength())
        return false;
    const MoveNode& main = cursor->GetMove(ply);
    if (IsSameMove(move, main))
        return true;
    if (LineList* variations = main.variations)
        for (int v = 0; v < variations->count; ++v)
            if (variations->At(v).count > 0 && IsSameMove(move, variations->At(v).At(0)))
                return true;
    return false;
}

void LineTrainer::Preview(const SString& entry, Position& position, SString& text) {
    position.GetBoard().Clear();
    position.plyCount = 0;
    text = SString();
    Database* database = host.OpenTrainingDatabase(openings);
    if (!database)
        return;
    RZGame found;
    const bool matched = FindEntryGame(*database, entry, false, found) != 0;
    host.CloseTrainingDatabase(database);
    if (!matched)
        return;
    GameCursor walk(&found);
    text = LineText(walk);
    // LineText has walked to the end of the line, so this copies the final position, not the
    // first.
    position.Assign(*walk.position);
}

void LineTrainer::CurrentGamePreview(Position& position, SString& text) {
    GameCursor& played = host.GetKernelCursor();
    const int upTo = played.GetPly();
    position.Assign(*played.position);
    GameCursor walk(played);
    NotationSymbols writer(&walk.GetSetupPosition());
    std::string moves;
    walk.GotoStart();
    for (int ply = 0; ply < upTo && ply < walk.GetLineLength(); ++ply) {
        AppendMove(writer, *walk.position, played.GetMove(ply), ply, moves.empty(), moves);
        walk.PlayMove(played.GetMove(ply));
    }
    text = InterfaceText(moves);
}

int LineTrainer::NextSide() {
    // Taking turns needs a side already decided; otherwise the side comes from the kernel's
    // position, 0 with Black to move and 1 with White.
    if (changeSides && side != kSideUndecided) {
        const int result = side;
        side = 1 - side;
        return result;
    }
    side = host.GetKernelCursor().position->IsBlackToMove() ? 0 : 1;
    return side;
}

int LineTrainer::PrepareGame() {
    if (kind != kNone && !learnMoveOrder && cursor && game) {
        if ((game->body.flags & GameBody::kSetupFlag) != 0)
            host.TakeStartPosition(cursor->GetSetupPosition());
        cursor->GotoStart();
        if (cursor->GetLineLength() > 0) {
            // NextMoveFromTree refuses to work with learnMoveOrder off, so it is switched on for
            // this loop alone. Left on, it would have the later game follow the tree and be
            // checked against it.
            learnMoveOrder = true;
            MoveNode move;
            // Each move lengthens the kernel's game and the depth bounds the walk; a move the
            // kernel refuses ends it.
            GameCursor& played = host.GetKernelCursor();
            for (int ply = played.GetPly(); NextMoveFromTree(move); ply = played.GetPly()) {
                host.PlayTreeMove(move);
                if (played.GetPly() <= ply)
                    break;
            }
            learnMoveOrder = false;
        }
    }
    // Asked last, since the moves played above can change whose turn it is.
    return NextSide();
}

// Answers whether the user's last move may stand. It does when training is off, when the depth is
// passed, or when the tree has no move at that place; only a deviation from an existing
// continuation brings up the coach.
bool LineTrainer::CheckUserMove() {
    if (kind == kNone || !learnMoveOrder || !cursor)
        return true;
    GameCursor& played = host.GetKernelCursor();
    const int ply = played.GetPly();
    if (depth < ply || ply < 1)
        return true;
    const int reached = FollowKernelGame(ply - 1);
    // The length test must come first: it turns kLeftTree away before that value is used as a move
    // index.
    if (reached >= cursor->GetLineLength() || IsInTree(reached, played.GetMove(reached)))
        return true;
    const OpeningCoachAnswer answer = host.AskOpeningCoach(*this);
    // Leaving the coach without a button counts like a take-back, and the training goes on.
    if (!answer.byButton)
        return false;
    if (!answer.keepTraining)
        Reset();
    return !answer.takeBack;
}
