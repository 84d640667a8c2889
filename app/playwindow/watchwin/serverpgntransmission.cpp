/*
 * Turns successive states of a followed game into the smallest update of the session's board.
 * ApplyGame is the entry for each state: it takes the clocks out, lets NeedsReload compare the
 * rest with the kernel's game, and then either replaces that game or plays on from the first
 * differing ply. The kernel's game is the only record of what was already taken over, so
 * comparisons and status flags must be worked out before it is changed. Two flags carry over
 * between states: one forces the first state to load whole, the other freezes the header except
 * for its result.
 */
#include "app/playwindow/watchwin/serverpgntransmission.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"

namespace {

// An allocated but empty annotation block counts as none.
bool HasEntries(const MoveNode& node) {
    return node.annotations != nullptr && node.annotations->GetCount() > 0;
}

bool HasVariations(const MoveNode& node) {
    return node.variations != nullptr;
}

bool HasGameAnnotations(const RZGame& game) {
    return game.body.gameAnnotations != nullptr && game.body.gameAnnotations->GetCount() > 0;
}

// The same squares, and the same promotion when both moves promote.
bool SameMove(const MoveNode& a, const MoveNode& b) {
    const Move first(a);
    const Move second(b);
    if (first.from != second.from || first.to != second.to)
        return false;
    // The promotion piece matters only if both moves carry the flag: e7-e8 with the flag on one
    // side alone still equals e7-e8, while a queen against a knight differs.
    const bool bothPromote =
        (first.special & MoveFlag::kPromotion) != 0 && (second.special & MoveFlag::kPromotion) != 0;
    return !bothPromote || first.promotion == second.promotion;
}

bool SameResultInfo(const GameHeader& a, const GameHeader& b) {
    std::uint8_t first[3];
    std::uint8_t second[3];
    a.GetResultInfo(first[0], first[1], first[2]);
    b.GetResultInfo(second[0], second[1], second[2]);
    return first[0] == second[0] && first[1] == second[1] && first[2] == second[2];
}

// Last names up to 30 and first names up to 20 characters, as the header keeps them.
bool SamePlayer(const RZPlayer& a, const RZPlayer& b) {
    return a.GetLastName() == b.GetLastName() && a.GetFirstName() == b.GetFirstName();
}

// Tournament, annotator and ECO are left out, so a difference in these alone does not replace the
// game.
bool SameHeader(const GameHeader& a, const GameHeader& b) {
    return SameResultInfo(a, b) && a.GetRound() == b.GetRound() &&
           a.GetSubRound() == b.GetSubRound() && a.GetWhiteElo() == b.GetWhiteElo() &&
           a.GetBlackElo() == b.GetBlackElo() && SamePlayer(a.whitePlayer, b.whitePlayer) &&
           SamePlayer(a.blackPlayer, b.blackPlayer);
}

// "Unknown" (3) goes out as -1.
std::int32_t WireResult(const GameHeader& header) {
    const int result = header.GetResult();
    return result == 3 ? -1 : result;
}

} // namespace

// Register stays in the body because it reads the session and file members, which the initializer
// list has to set first.
ServerPgnTransmission::ServerPgnTransmission(WatchSession& session, SessionGameKernel& kernel,
                                             const SString& file, const SString& user,
                                             const SString& password)
    : TransmittedGameFollower(-1, true), session(session), kernel(kernel), file(file.GetStr()) {
    Register(user, password);
}

ServerPgnTransmission::ServerPgnTransmission(WatchSession& session, SessionGameKernel& kernel,
                                             const SString& file, std::int32_t gameNumber)
    : TransmittedGameFollower(gameNumber, false), session(session), kernel(kernel),
      file(file.GetStr()) {
    Register(SString(), SString());
}

ServerPgnTransmission::~ServerPgnTransmission() = default;

// The subscription happens in any case; live time is asked for only with a host that reports a
// system operator.
void ServerPgnTransmission::Register(const SString& user, const SString& password) {
    Subscribe(file, user, password);
    if (session.GetHost() && session.GetHost()->IsSysop())
        session.SendLiveTime(kLiveTimeHours);
}

// On false, divergence is the first ply PlayFrom has to handle, equal to the board's length when
// the board is an unchanged beginning of the sent game. False also implies that the sent game is
// at least as long as the board's, so playing on never has to shorten it.
bool ServerPgnTransmission::NeedsReload(RZGame& game, int& divergence) {
    RZGame& board = kernel.GetGame();
    const int known = board.body.mainLine.GetCount();
    const int sent = game.body.mainLine.GetCount();
    divergence = known;
    if (firstRun || sent < known)
        return true;
    for (int ply = 0; ply < known; ++ply) {
        const MoveNode& mine = board.body.mainLine.At(ply);
        const MoveNode& theirs = game.body.mainLine.At(ply);
        // PlayFrom walks the main line only and could not bring a new variation over, so the whole
        // game has to go.
        if (HasVariations(theirs) && !HasVariations(mine))
            return true;
        // Annotations are compared by presence, not content, and one way: an entry the board has
        // and the file lacks is no difference.
        if (!SameMove(mine, theirs) || (HasEntries(theirs) && !HasEntries(mine))) {
            divergence = ply;
            break;
        }
    }
    for (int ply = divergence; ply < sent; ++ply)
        if (HasVariations(game.body.mainLine.At(ply)))
            return true;
    // With 20 equal plies on the board, 27 sent plies are played one by one (28 > 27), but 28
    // replace the game.
    if (divergence + kMostPlayedPlies <= sent)
        return true;
    if (HasGameAnnotations(game) && !HasGameAnnotations(board))
        return true;
    return !SameHeader(game.header, board.header);
}

// Session control is off during the replacement and the jump to the end, so that these steps are
// not sent singly; with control restored, the finished game goes out once.
void ServerPgnTransmission::ReplaceGame(RZGame& game) {
    const bool control = kernel.HasSessionControl();
    kernel.SetSessionControl(false);
    kernel.SetGame(game);
    kernel.GotoEnd();
    kernel.SetSessionControl(control);
    if (control)
        kernel.SendWholeGame(true);
}

void ServerPgnTransmission::PlayFrom(RZGame& game, int divergence) {
    if (kernel.GetCursor().GetDepth() > 0)
        kernel.GotoStart();
    kernel.GetCursor().GotoPly(divergence);
    const int sent = game.body.mainLine.GetCount();
    for (int ply = divergence; ply < sent; ++ply) {
        const MoveNode& theirs = game.body.mainLine.At(ply);
        const int known = kernel.GetGame().body.mainLine.GetCount();
        // The board's length is read anew for each ply because PlayMove changes the game. A ply
        // that differed only by a new annotation still holds the same move: the cursor steps over
        // it, and only the annotation is merged.
        if (ply < known && SameMove(kernel.GetGame().body.mainLine.At(ply), theirs)) {
            kernel.GetCursor().GotoPly(ply + 1);
        } else {
            kernel.PlayMove(Move(theirs), GameCursor::kModeOverwrite);
        }
        if (HasEntries(theirs))
            kernel.MergeAnnotations(theirs.annotations);
    }
}

void ServerPgnTransmission::ApplyGame(RZGame& game) {
    if (headerSent) {
        // The file's result is saved first because the next assignment overwrites the whole header
        // with the board's.
        std::uint8_t result[3];
        game.header.GetResultInfo(result[0], result[1], result[2]);
        game.header = kernel.GetGame().header;
        game.header.SetResultInfo(result[0], result[1], result[2]);
    }
    // This must precede NeedsReload: a clock entry left in the game would look like an annotation
    // the board lacks and move the divergence back to that ply.
    const TransmittedClocks clocks = TakeClocks(game, false);
    int divergence = 0;
    const bool reload = NeedsReload(game, divergence);
    bool changed = false;
    if (reload) {
        // The status goes out while the board still has its old header; after ReplaceGame there
        // would be no difference left to report.
        SendStatus(game.header, false);
        RZGame& board = kernel.GetGame();
        if (game.header.tournament.GetDisplayName().Len() == 0)
            game.header.tournament = board.header.tournament;
        if (game.header.annotator.GetDisplayName().Len() == 0)
            game.header.annotator = board.header.annotator;
        ReplaceGame(game);
        firstRun = false;
        changed = true;
    } else if (divergence < game.body.mainLine.GetCount() ||
               divergence < kernel.GetGame().body.mainLine.GetCount()) {
        PlayFrom(game, divergence);
        changed = true;
    }
    // Sent after the moves, so that the side to move is that of the new position. A state with
    // nothing but new clocks gets here without touching the board.
    if (clocks.fresh)
        session.SendClockState(clocks.white, clocks.black, kernel.IsBlackToMove());
    if (changed)
        KeepInStandardDatabase(game);
}

// The flags tell which fields changed, but every field is written regardless, so the layout of the
// record stays the same. New ratings for both players alone give 0x8 | 0x10 = 0x18.
void ServerPgnTransmission::SendStatus(const GameHeader& header, bool whole) {
    const GameHeader& board = kernel.GetGame().header;
    std::int32_t flags = whole ? kWholeHeader : 0;
    const auto differs = [whole](bool same) { return whole || !same; };
    if (differs(SamePlayer(header.whitePlayer, board.whitePlayer)))
        flags |= kWhiteName;
    if (differs(SamePlayer(header.blackPlayer, board.blackPlayer)))
        flags |= kBlackName;
    if (differs(header.tournament.GetDisplayName() == board.tournament.GetDisplayName()))
        flags |= kEvent;
    if (differs(header.GetWhiteElo() == board.GetWhiteElo()))
        flags |= kWhiteRating;
    if (differs(header.GetBlackElo() == board.GetBlackElo()))
        flags |= kBlackRating;
    if (differs(header.GetRound() == board.GetRound()))
        flags |= kRound;
    if (differs(SameResultInfo(header, board)))
        flags |= kResult;
    if (differs(header.GetEco() == board.GetEco()))
        flags |= kEco;
    // The whole-header bit is masked out because it names no field.
    if ((flags & ~kWholeHeader) == 0 || !session.GetHost())
        return;
    // The record, field by field: session id, flags, names, event, ratings, round, result,
    // a byte, the ECO word.
    UserDataMessage message(kStatusSubType);
    message.userId = session.GetOwnId();
    message.value = 1;
    DataBuffer& out = message.GetStream();
    out.WriteInt(session.GetId());
    out.WriteInt(flags);
    out.WriteString(header.whitePlayer.GetName(99));
    out.WriteString(header.blackPlayer.GetName(99));
    out.WriteString(header.tournament.GetDisplayName());
    out.WriteInt(header.GetWhiteElo());
    out.WriteInt(header.GetBlackElo());
    out.WriteInt(header.GetRound());
    out.WriteInt(WireResult(header));
    out.WriteByte(0);
    out.WriteShort(static_cast<std::int16_t>(header.GetEco()));
    session.GetHost()->Send(message, 0);
}

void ServerPgnTransmission::SendHeader() {
    headerSent = true;
    // The board's header is compared with itself here, so without the whole mode no flag would be
    // set and nothing sent.
    SendStatus(kernel.GetGame().header, true);
}
