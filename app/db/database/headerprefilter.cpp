#include "app/db/database/headerprefilter.h"

#include "app/chess/gameheader.h"
#include "app/chess/headerrecord.h"
#include "app/chess/rzannotator.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/annotatorlib.h"
#include "app/db/libraries/playerlib.h"
#include "app/db/libraries/tournamentlib.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/search/wildcardmatch.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

std::string_view PreFilterView(const SString& text) {
    return std::string_view(text.GetStr(), text.Len());
}

// True when the pattern (cut as the header test cuts it) occurs in the text.
bool PreFilterMatches(const SString& text, const SString& pattern) {
    return WildcardMatch(PreFilterView(text),
                         PreFilterView(pattern).substr(0, kMaxWildcardPattern)) != 0;
}

// True when the item's mark is set in the marks of a list.
bool Marked(const std::vector<std::uint8_t>& marks, std::int32_t item) {
    return item >= 0 && static_cast<std::size_t>(item) < marks.size() &&
           marks[static_cast<std::size_t>(item)] != 0;
}

// One mark per item number up to the list's highest, set for the listed items.
std::vector<std::uint8_t> MarksOf(const std::vector<std::int32_t>& list) {
    std::vector<std::uint8_t> marks;
    for (const std::int32_t item : list) {
        if (item < 0)
            continue;
        if (static_cast<std::size_t>(item) >= marks.size())
            marks.resize(static_cast<std::size_t>(item) + 1, 0);
        marks[static_cast<std::size_t>(item)] = 1;
    }
    return marks;
}

// Bits of a player's entry in the table of name checks.
constexpr std::uint8_t kChecked = 1;
constexpr std::uint8_t kFitsWhite = 2;
constexpr std::uint8_t kFitsBlack = 4;

} // namespace

HeaderPreFilter::HeaderPreFilter(const GameSearchMask& searchMask, PlayerLib* playerLib,
                                 TournamentLib* tournamentLib, SourceLib* /*sources*/,
                                 AnnotatorLib* annotatorLib)
    : mask(searchMask), players(playerLib), tournaments(tournamentLib), annotators(annotatorLib) {
    const bool named = mask.players.IsSet();
    if ((!named && mask.tournament.Len() == 0 && mask.annotator.Len() == 0) ||
        mask.invertHeader != 0) {
        firstGame = 1;
        return;
    }
    if (named) {
        playerList = std::make_unique<std::vector<std::int32_t>>();
        if (mask.players.whiteLast)
            CollectPlayerName(*mask.players.whiteLast);
        if (mask.players.blackLast)
            CollectPlayerName(*mask.players.blackLast);
    }
    if (mask.tournament.Len() != 0) {
        tournamentList = std::make_unique<std::vector<std::int32_t>>();
        pattern = mask.tournament;
        if (tournaments != nullptr)
            tournaments->ForEachRecord([this](std::int32_t item, const std::uint8_t* record) {
                CollectTournament(item, record);
            });
    }
    if (mask.annotator.Len() != 0) {
        annotatorList = std::make_unique<std::vector<std::int32_t>>();
        pattern = mask.annotator;
        if (annotators != nullptr)
            annotators->ForEachRecord([this](std::int32_t item, const std::uint8_t* record) {
                CollectAnnotator(item, record);
            });
    }
    SortLists();
}

HeaderPreFilter::~HeaderPreFilter() = default;

// The header test finds a last-name pattern anywhere in a player's last name ("Adorjan" in
// "Joachim-Adorjan"), so every name walks the library with that test: a key range of the names
// that begin with the pattern would drop players the header test accepts.
void HeaderPreFilter::CollectPlayerName(const SString& last) {
    if (last.Len() == 0 || players == nullptr)
        return;
    pattern = last;
    players->ForEachRecord(
        [this](std::int32_t item, const std::uint8_t* record) { CollectPlayer(item, record); });
}

// The short name is compared where the record holds it: a library walk reads every player, and
// building each one was most of a player search's cost beside the scan of the games.
std::int32_t HeaderPreFilter::CollectPlayer(std::int32_t item, const std::uint8_t* record) {
    const std::span<const std::uint8_t> bytes(record, RZPlayer::kRecordSize);
    ++visited;
    RZPlayer::ShortNameRoom room;
    if (playerList && WildcardMatch(RZPlayer::ShortNameOfRecord(bytes, room),
                                    PreFilterView(pattern).substr(0, kMaxWildcardPattern)) != 0)
        Add(*playerList, item, RZPlayer::FirstGameOfRecord(bytes));
    return 0;
}

// The header test looks for the pattern in the title and in the place: an item passes when
// either holds, so that the filter never drops a game the header test would accept.
std::int32_t HeaderPreFilter::CollectTournament(std::int32_t item, const std::uint8_t* record) {
    const RZTournament tournament(std::span<const std::uint8_t>(record, RZTournament::kRecordSize));
    ++visited;
    if (tournamentList && (PreFilterMatches(tournament.Title, pattern) ||
                           PreFilterMatches(tournament.Place, pattern)))
        Add(*tournamentList, item, tournament.FirstGame);
    return 0;
}

std::int32_t HeaderPreFilter::CollectAnnotator(std::int32_t item, const std::uint8_t* record) {
    const RZAnnotator annotator(std::span<const std::uint8_t>(record, RZAnnotator::kRecordSize));
    ++visited;
    if (annotatorList && PreFilterMatches(annotator.Name, pattern))
        Add(*annotatorList, item, annotator.FirstGame);
    return 0;
}

void HeaderPreFilter::Add(std::vector<std::int32_t>& list, std::int32_t item,
                          std::uint32_t firstUse) {
    list.push_back(item);
    // A first-use word of 0 (an item not yet counted) cannot narrow the start.
    const std::int32_t first =
        firstUse == 0 ? 1
                      : static_cast<std::int32_t>(std::min<std::uint32_t>(firstUse, kNoFirstGame));
    firstGame = std::min(firstGame, first);
}

void HeaderPreFilter::SortLists() {
    for (auto* list : {playerList.get(), tournamentList.get(), annotatorList.get()}) {
        if (list == nullptr)
            continue;
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    if (playerList)
        playerMarks = MarksOf(*playerList);
    if (tournamentList)
        tournamentMarks = MarksOf(*tournamentList);
    if (annotatorList)
        annotatorMarks = MarksOf(*annotatorList);
}

void HeaderPreFilter::Release() {
    playerList.reset();
    tournamentList.reset();
    annotatorList.reset();
    playerMarks.clear();
    tournamentMarks.clear();
    annotatorMarks.clear();
    playerChecks.clear();
}

bool HeaderPreFilter::NamesListedItem(std::int32_t white, std::int32_t black,
                                      std::int32_t tournament, std::int32_t annotator) const {
    return Marked(playerMarks, white) || Marked(playerMarks, black) ||
           Marked(tournamentMarks, tournament) || Marked(annotatorMarks, annotator);
}

bool HeaderPreFilter::PassesOnlyCollectedItems() const {
    if (!playerList || mask.invertHeader != 0)
        return false;
    const PlayerCriterion::NameChecks unnamed = mask.players.CheckPlayer(RZPlayer());
    return !unnamed.white && !unnamed.black;
}

bool HeaderPreFilter::AdmitsRecord(const HeaderRecord& record) const {
    if (record.Kind() != HeaderRecord::KindGame || !HasLists())
        return true;
    return NamesListedItem(record.whitePlayer, record.blackPlayer, record.tournament,
                           record.annotator);
}

HeaderPreFilter::StoredVerdict HeaderPreFilter::JudgeStoredRecord(const std::uint8_t* bytes) {
    const StoredGameRecord record(bytes);
    // An inverted verdict turns a failing field into a pass: only the full test decides.
    if (record.Kind() != HeaderRecord::KindGame || mask.invertHeader != 0)
        return StoredVerdict::kFullTest;
    if (HasLists() && !NamesListedItem(record.WhitePlayer(), record.BlackPlayer(),
                                       record.Tournament(), record.Annotator()))
        return StoredVerdict::kFails;
    const HeaderRecordFields fields = HeaderRecordFields::Of(record);
    if (!mask.MatchRecordFields(fields))
        return StoredVerdict::kFails;
    if (mask.freeText.Len() != 0 || hitHeaders)
        return StoredVerdict::kFullTest;
    if (HasLists() && !MatchItems(fields.result, record.WhitePlayer(), record.BlackPlayer(),
                                  record.Tournament(), record.Annotator()))
        return StoredVerdict::kFails;
    return StoredVerdict::kPasses;
}

PlayerCriterion::NameChecks HeaderPreFilter::PlayerChecks(std::int32_t index) {
    if (index < 0)
        return mask.players.CheckPlayer(RZPlayer());
    if (static_cast<std::size_t>(index) >= playerChecks.size())
        playerChecks.resize(static_cast<std::size_t>(index) + 1, 0);
    std::uint8_t& entry = playerChecks[static_cast<std::size_t>(index)];
    if (entry == 0) {
        RZPlayer player;
        if (players == nullptr || players->ReadItem(player, index) != 0)
            player = RZPlayer();
        const PlayerCriterion::NameChecks checks = mask.players.CheckPlayer(player);
        entry = kChecked | (checks.white ? kFitsWhite : 0) | (checks.black ? kFitsBlack : 0);
    }
    return {(entry & kFitsWhite) != 0, (entry & kFitsBlack) != 0};
}

// The collected tournaments and annotators are exactly those whose texts hold the patterns,
// so their lists answer for the patterns; the players' lists may hold more players than the
// names fit (the walk reads short names), so each player is checked.
bool HeaderPreFilter::MatchItems(int result, std::int32_t white, std::int32_t black,
                                 std::int32_t tournament, std::int32_t annotator) {
    if (mask.players.IsSet() &&
        !mask.players.MatchChecks(PlayerChecks(white), PlayerChecks(black), result))
        return false;
    if (tournamentList && !Marked(tournamentMarks, tournament))
        return false;
    return !annotatorList || Marked(annotatorMarks, annotator);
}

bool HeaderPreFilter::TestGame(RzgDatabase& database, GameHeader& header, std::int32_t n) {
    if (database.ReadHeaderRecordLocked(n, &header) != 0)
        return false;
    const auto loadAndMatch = [&] {
        return database.LoadHeaderLocked(n, &header) == 0 && mask.MatchHeader(header);
    };
    if (header.record.Kind() != HeaderRecord::KindGame)
        return loadAndMatch();
    if (!AdmitsRecord(header.record))
        return false;
    // The free text is looked for in every library item: only the whole header answers it.
    if (mask.freeText.Len() != 0 || mask.invertHeader != 0)
        return loadAndMatch();
    const HeaderRecord& record = header.record;
    const bool passes =
        HasLists() ? mask.MatchRecordFields(HeaderRecordFields::Of(header)) &&
                         MatchItems(header.GetResult(), record.whitePlayer, record.blackPlayer,
                                    record.tournament, record.annotator)
                   : mask.MatchHeader(header);
    return passes && (!hitHeaders || database.LoadHeaderLocked(n, &header) == 0);
}
