/*
 * Answers which games name a given library item, which game best matches a given header, and
 * replaces one player by another across games. GetItemGames is the base: it takes a list from the
 * index cache when that holds up against the headers, and otherwise scans the headers. The
 * tournament queries, FindByHeader and ReplacePlayerInGames build on its lists. Methods that take
 * the lock call each other while holding it, so the lock must be re-entrant; the two similarity
 * searches take none and run under FindByHeader's. Lists are returned as raw pointers that the
 * caller must delete.
 */
#include "app/db/database/rzgdatabase.h"

#include "app/chess/gameheader.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/threads/critseclock.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/filerzh.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Catalog texts.
constexpr std::int32_t kSearchingText = 484;
constexpr std::int32_t kFindingSimilarGameText = 2993;

// Library kind bits.
constexpr int kPlayer = 1;
constexpr int kTournament = 2;
constexpr int kSource = 4;
constexpr int kAnnotator = 8;
constexpr int kTeam = 16;
// Cached lists at least this long are trusted without checking them against the headers.
constexpr std::int32_t kTrustedListLength = 10000;
// Offsets of a stored game record: white player, black player, tournament (24-bit big-endian).
constexpr int kRecordWhite = 9;
constexpr int kRecordBlack = 12;
constexpr int kRecordTournament = 15;

// True when the header names the library item of the kind.
bool NamesItem(const GameHeader& header, int kind, std::int32_t index) {
    // Players and teams match on either colour, so a player's list mixes games with White and with
    // Black.
    switch (kind) {
    case kPlayer:
        return header.GetWhitePlayerIndex() == index || header.GetBlackPlayerIndex() == index;
    case kTournament:
        return header.GetTournamentIndex() == index;
    case kSource:
        return header.GetSourceIndex() == index;
    case kAnnotator:
        return header.GetAnnotatorIndex() == index;
    case kTeam:
        return header.GetWhiteTeamIndex() == index || header.GetBlackTeamIndex() == index;
    default:
        return false;
    }
}

// Points for each equal pair of fields of two game headers.
int SimilarityScore(const GameHeader& candidate, const GameHeader& wanted, bool quick) {
    // Each comparison adds 0 or 1, so the highest score is 7 when quick and 13 otherwise. Fields
    // that are empty in both headers count as equal too.
    int score = 0;
    score += candidate.whitePlayer.GetLastName().Compare(wanted.whitePlayer.GetLastName()) == 0;
    score += candidate.whitePlayer.GetName().Compare(wanted.whitePlayer.GetName()) == 0;
    score += candidate.blackPlayer.GetLastName().Compare(wanted.blackPlayer.GetLastName()) == 0;
    score += candidate.blackPlayer.GetName().Compare(wanted.blackPlayer.GetName()) == 0;
    score += candidate.tournament == wanted.tournament;
    score += candidate.GetRound() == wanted.GetRound();
    score += candidate.GetSubRound() == wanted.GetSubRound();
    if (!quick) {
        score += candidate.GetWhiteElo() == wanted.GetWhiteElo();
        score += candidate.GetBlackElo() == wanted.GetBlackElo();
        score += candidate.GetResult() == wanted.GetResult();
        score += candidate.GetLastByte() == wanted.GetLastByte();
        // Dates count twice: one point when the bits above the lowest nine agree, another when the
        // whole value does. For example 1025 and 1030 both shift to 2 and earn one point, while
        // 1025 against 1025 earns two.
        score += (candidate.GetDate() >> 9) == (wanted.GetDate() >> 9);
        score += candidate.GetDate() == wanted.GetDate();
    }
    return score;
}

// The name of a library kind in messages.
const char* KindName(int kind) {
    switch (kind) {
    case kPlayer:
        return "player";
    case kTournament:
        return "tournament";
    case kSource:
        return "source";
    case kAnnotator:
        return "annotator";
    default:
        return "team";
    }
}

// Tells the user that a game header of the database names an entry its library cannot hold.
void ReportDamagedNumber(const SString& path, int kind, std::int32_t index, std::int32_t entries) {
    FeedBackManager* manager = GetFeedBackManager();
    // Without a feedback manager the damage goes unreported; the caller still returns null.
    if (manager == nullptr)
        return;
    SString text = path;
    text += ":\nA game header names ";
    text += KindName(kind);
    text += " entry ";
    text += static_cast<int>(index);
    text += ", but the library holds ";
    text += static_cast<int>(entries);
    text += " entries. The header is damaged; no games are listed for that entry.";
    manager->ShowError(text);
}

bool IsGameItem(const GameHeader& header) {
    return header.record.Kind() == HeaderRecord::KindGame;
}

} // namespace

// Null means the item cannot be looked up: a negative index, no libraries, or a number beyond the
// library. A valid item without games gives an empty list instead, so callers must tell the two
// apart.
SortedLONGArr* RzgDatabase::GetItemGames(int kind, int index) {
    CritSecGuard guard(lock);
    if (index < 0 || !libraries)
        return nullptr;
    // A number beyond its library comes from a damaged header: neither the cache nor a scan
    // has games for it.
    if (libraries->CheckItemNumber(kind, index) == LibResult::kBadIndex) {
        ReportDamagedNumber(GetMainFilePath().GetFull(), kind, index, libraries->ItemLimit(kind));
        return nullptr;
    }
    if (libraries->GetIndexCache() != nullptr) {
        std::unique_ptr<SortedLONGArr> cached = libraries->GetGamesOfItem(kind, index);
        if (cached) {
            // Checking costs one header read per entry, so the length limits that work: a list of
            // 9999 may need 9999 reads, one of 10000 needs none.
            if (cached->GetCount() >= kTrustedListLength)
                return cached.release();
            bool trusted = true;
            for (std::int32_t i = 0; i < cached->GetCount() && trusted; ++i) {
                // Only player, tournament and team lists are compared with the headers. For other
                // kinds the loop ends at once with the flag still true, and the cached list is
                // returned as it is.
                if (kind != kPlayer && kind != kTournament && kind != kTeam)
                    break;
                GameHeader header;
                const int n = *cached->At(i);
                const int rc =
                    kind == kTeam ? ReadHeader(n, &header) : ReadHeaderRecord(n, &header);
                // An unreadable header counts against the list just like one that names another
                // item.
                trusted = rc == 0 && NamesItem(header, kind, index);
            }
            if (trusted)
                return cached.release();
            // One wrong list makes the whole cache untrustworthy: scans answer until a rebuild.
            libraries->DeleteIndexCache(GetMainFilePath().GetFull());
        }
    }
    std::uint32_t firstGame = 0, gameCount = 0;
    // The library's own entry bounds the scan: no game before firstGame is read, and reading stops
    // once gameCount matches are found. With firstGame 40, gameCount 3 and matches at 40, 55 and
    // 90, headers 40 to 90 are read. A count of 0 reads nothing.
    libraries->GetRefs(kind, index, firstGame, gameCount);
    auto games = std::make_unique<SortedLONGArr>(static_cast<std::int32_t>(gameCount));
    const int count = GetGameCount();
    // Games are numbered from 1, so a first game of 0 is raised to 1.
    const int first = std::max<int>(static_cast<int>(firstGame), 1);
    SString title = GetPlainMessageText(kSearchingText);
    title += "...";
    FeedBackObject display(std::max(count - first, 1), 0, title);
    display.SetNesting(false);
    std::int64_t expected = gameCount;
    // Ascending order keeps the appended numbers sorted. Cancelling ends the scan early, and the
    // games found up to then are returned.
    for (int i = first; expected > 0 && i <= count && !display.IsCancelled(); ++i) {
        GameHeader header;
        const int rc = kind == kTeam ? ReadHeader(i, &header) : ReadHeaderRecord(i, &header);
        if (rc == 0 && NamesItem(header, kind, index)) {
            games->Append(i);
            --expected;
            display.ForwardValueB(games->GetCount());
        }
        display.SetProgress(i - first, 1, 0);
    }
    return games.release();
}

// The lock is held from reading the tournament number to building the list. Game n itself is not
// taken out of the result.
SortedLONGArr* RzgDatabase::FindTournamentNeighbours(int n, bool withoutTexts) {
    CritSecGuard guard(lock);
    return GetTournamentGames(GetTournamentIndex(n), withoutTexts);
}

// With withoutTexts, null can also mean that the filter left nothing; without it, the result of
// GetItemGames is passed on unchanged, empty or null.
SortedLONGArr* RzgDatabase::GetTournamentGames(int tournament, bool withoutTexts) {
    CritSecGuard guard(lock);
    std::unique_ptr<SortedLONGArr> games(GetItemGames(kTournament, tournament));
    if (!games || !withoutTexts)
        return games.release();
    auto kept = std::make_unique<SortedLONGArr>(games->GetCount());
    for (std::int32_t i = 0; i < games->GetCount(); ++i) {
        GameHeader header;
        const int n = *games->At(i);
        // Only records positively read as texts are dropped; a number whose header cannot be read
        // stays in the list.
        if (ReadHeaderRecord(n, &header) != 0 || header.record.Kind() != HeaderRecord::KindText)
            kept->Append(n);
    }
    return kept->IsEmpty() ? nullptr : kept.release();
}

// Returns a game number, or 0 when nothing is found. It tries an exact scan first (only when quick
// is 1), then the best score among games sharing the known names, then the best score in the whole
// database. The scoring depth depends on option, not on quick: a nonzero option leaves out
// ratings, result and dates.
int RzgDatabase::FindByHeader(GameHeader* header, int quick, bool noListSearch, int option) {
    CritSecGuard guard(lock);
    if (!libraries || !headerFile)
        return 0;
    std::int32_t white = -1, black = -1, tournament = -1;
    // A failed lookup is set to -1, whatever FindItem left in the variable, because the later
    // steps test for unknown names by that value.
    auto lookUp = [this, header](std::int32_t& white, std::int32_t& black,
                                 std::int32_t& tournament) {
        if (libraries->FindItem(kPlayer, header->whitePlayer, white) != 0)
            white = -1;
        if (libraries->FindItem(kPlayer, header->blackPlayer, black) != 0)
            black = -1;
        if (libraries->FindItem(kTournament, header->tournament, tournament) != 0)
            tournament = -1;
    };
    lookUp(white, black, tournament);
    if (quick == 1 && white >= 0 && black >= 0 && tournament >= 0) {
        RZPlayer whiteItem, blackItem;
        RZTournament tournamentItem;
        libraries->GetItem(kPlayer, white, whiteItem);
        libraries->GetItem(kPlayer, black, blackItem);
        libraries->GetItem(kTournament, tournament, tournamentItem);
        // A game naming all three items cannot come before the first game of any of them, so the
        // scan starts at the latest. First games 120, 45 and 300 give a start of 300.
        const std::uint32_t start = std::max<std::uint32_t>(
            {whiteItem.FirstGame, blackItem.FirstGame, tournamentItem.FirstGame, 1u});
        const int count = GetGameCount();
        const std::int32_t length = headerFile->GetRecordLength();
        std::array<std::uint8_t, FileRzh::kMaxRecordLength> raw{};
        for (std::int64_t c = start; c <= count; ++c) {
            // Only the leading header bytes of each record are read, and the raw numbers are
            // compared before a header is decoded. Record c starts at c times the record length,
            // computed in 64 bits so large files do not overflow.
            if (headerFile->Read64(raw.data(), std::uint64_t(c) * std::uint64_t(length),
                                   static_cast<std::int32_t>(kHeaderRecordSize)) != 0)
                continue;
            if ((raw[0] & 0x0F) != HeaderRecord::KindGame ||
                std::int32_t(byteorder::GetBE24(&raw[kRecordWhite])) != white ||
                std::int32_t(byteorder::GetBE24(&raw[kRecordBlack])) != black ||
                std::int32_t(byteorder::GetBE24(&raw[kRecordTournament])) != tournament)
                continue;
            GameHeader found;
            // Players and tournament may meet more than once, so round and subround must agree as
            // well. The first such game in number order wins.
            if (ReadHeaderRecord(int(c), &found) != 0 || found.GetRound() != header->GetRound() ||
                found.GetSubRound() != header->GetSubRound())
                continue;
            if (ProgramLog* log = ProgramLog::Global()) {
                SString text("FindByHeader: Game Found (");
                text += static_cast<int>(c);
                text += ")";
                log->AddEntry(text, 1, 400, 10, 0);
            }
            return int(c);
        }
    }
    if (noListSearch)
        return 0;
    lookUp(white, black, tournament);
    std::unique_ptr<SortedLONGArr> candidates;
    // Names missing from the library are skipped rather than emptying the result. White's list 3,
    // 7, 9 and Black's 7, 9, 12 leave 7 and 9, which the tournament's list then narrows further.
    // Reversed colours can survive this and are told apart only by the score.
    for (const auto& [kind, index] :
         {std::pair{kPlayer, white}, {kPlayer, black}, {kTournament, tournament}}) {
        if (index == -1)
            continue;
        std::unique_ptr<SortedLONGArr> list(GetItemGames(kind, index));
        if (!list)
            continue;
        candidates = candidates ? candidates->Intersect(list.get()) : std::move(list);
    }
    // An empty intersection still counts as a list and yields 0; the whole database is searched
    // only when no list was obtained at all.
    return candidates ? FindSimilarHeaderIn(candidates.get(), header, option != 0)
                      : FindSimilarHeader(header, option != 0);
}

// When games is null the player's own list is built and freed here; a list passed in stays the
// caller's. The result is an error code, not a number of changed games.
int RzgDatabase::ReplacePlayerInGames(int oldIndex, int newIndex, int rating, int teamIndex,
                                      SortedLONGArr* games) {
    CritSecGuard guard(lock);
    if (!CheckLockOwner())
        return EC_WRITE_FAILED;
    std::unique_ptr<SortedLONGArr> owned;
    if (games == nullptr) {
        // The list is complete before the first record is written, so the replacements cannot
        // disturb the search for the old player.
        owned.reset(GetItemGames(kPlayer, oldIndex));
        games = owned.get();
    }
    if (games == nullptr)
        return 0;
    FeedBackObject display(std::max(games->GetCount(), 1), 0, SString());
    // A record that cannot be written does not stop the others; the first failure is answered.
    int result = EC_OK;
    for (std::int32_t i = 0; i < games->GetCount(); ++i) {
        // Equal numbers stand next to each other in a sorted list, so comparing with the previous
        // entry handles each game once: 4, 4, 9 changes games 4 and 9.
        if (i == 0 || *games->At(i) != *games->At(i - 1)) {
            const int code =
                ReplacePlayerInRecord(oldIndex, newIndex, rating, teamIndex, *games->At(i));
            // A record that needed no change is not a failure.
            if (code != EC_OK && code != kReplaceNoChange && result == EC_OK)
                result = code;
        }
        display.SetProgress(i, 1, 0);
    }
    return result;
}

int RzgDatabase::FindSimilarHeaderIn(SortedLONGArr* numbers, GameHeader* wanted, bool quick) {
    int best = 0;
    int bestScore = 0;
    for (std::int32_t i = 0; numbers != nullptr && i < numbers->GetCount(); ++i) {
        GameHeader candidate;
        const int n = *numbers->At(i);
        if (LoadHeader(n, &candidate) != 0 || !IsGameItem(candidate))
            continue;
        const int score = SimilarityScore(candidate, *wanted, quick);
        // The strict comparison keeps the earlier game on a tie and demands at least one point:
        // scores 4, 6, 6 pick the second entry, and all zeros return 0.
        if (score > bestScore) {
            bestScore = score;
            best = n;
        }
    }
    return best;
}

int RzgDatabase::FindSimilarHeader(GameHeader* wanted, bool quick) {
    const int count = GetGameCount();
    FeedBackObject display(std::max(count, 1), 0, GetMessageText(kFindingSimilarGameText));
    int best = 0;
    int bestScore = 0;
    for (int i = 1; i <= count; ++i) {
        GameHeader candidate;
        if (LoadHeader(i, &candidate) != 0 || !IsGameItem(candidate))
            continue;
        // Stopping here returns 0 and discards the best match so far, since a later game could
        // still have scored higher.
        if (display.SetProgress(i, 1000, 0))
            return 0;
        const int score = SimilarityScore(candidate, *wanted, quick);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}
