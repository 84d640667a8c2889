#include "app/db/search/headerprefilter.h"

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
#include <array>
#include <span>
#include <string_view>

namespace {

std::string_view PreFilterView(const SString& text) {
    return std::string_view(text.GetStr(), text.Len());
}

bool HasWildcard(const SString& text) {
    return PreFilterView(text).find_first_of("*?") != std::string_view::npos;
}

// The player's library record as a key of the player library's order (last name, then first
// name, bytes compared unsigned).
ByteKey PlayerRangeKey(const RZPlayer& player) {
    std::array<std::uint8_t, RZPlayer::kRecordSize> bytes{};
    int length = 0;
    player.ToRecord(std::span<std::uint8_t>(bytes.data(), bytes.size()), length);
    return ByteKey(bytes.data(), static_cast<std::uint16_t>(bytes.size()), &PlayerLib::CompareKeys);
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
            CollectPlayerName(*mask.players.whiteLast, mask.players.whiteFirst.value_or(SString()));
        if (mask.players.blackLast)
            CollectPlayerName(*mask.players.blackLast, mask.players.blackFirst.value_or(SString()));
    }
    if (mask.tournament.Len() != 0) {
        tournamentList = std::make_unique<std::vector<std::int32_t>>();
        pattern = mask.tournament;
        if (tournaments != nullptr)
            tournaments->ForEach([this](std::int32_t item, const std::uint8_t* record) {
                return CollectTournament(item, record);
            });
    }
    if (mask.annotator.Len() != 0) {
        annotatorList = std::make_unique<std::vector<std::int32_t>>();
        pattern = mask.annotator;
        if (annotators != nullptr)
            annotators->ForEach([this](std::int32_t item, const std::uint8_t* record) {
                return CollectAnnotator(item, record);
            });
    }
    SortLists();
}

HeaderPreFilter::~HeaderPreFilter() = default;

// A name without wildcards is looked up by the library's order: every player whose last name
// begins with it (exactly it when it ends with a double quote) and whose first name begins
// with the first-name prefix lies in one key range. A name with wildcards walks the library.
void HeaderPreFilter::CollectPlayerName(const SString& last, const SString& first) {
    if (last.Len() == 0 || players == nullptr)
        return;
    if (HasWildcard(last)) {
        pattern = last;
        players->ForEach([this](std::int32_t item, const std::uint8_t* record) {
            return CollectPlayer(item, record);
        });
        return;
    }
    std::string lastName(PreFilterView(last));
    // The highest bytes close the range, so that names with any letters after the prefix,
    // accented ones included, lie inside it.
    std::string suffix = "\xFF\xFF";
    if (lastName.back() == '"') {
        lastName.pop_back();
        suffix.clear();
    }
    const std::string firstName(PreFilterView(first));
    const ByteKey low = PlayerRangeKey(RZPlayer(SString(lastName.c_str()), first));
    const ByteKey high = PlayerRangeKey(
        RZPlayer(SString((lastName + suffix).c_str()), SString((firstName + "\xFF\xFF").c_str())));
    std::vector<std::int32_t> found;
    players->CollectRange(found, low, high);
    for (const std::int32_t item : found) {
        std::uint32_t firstUse = 0;
        std::uint32_t count = 0;
        ++visited;
        if (players->GetRefs(item, firstUse, count) == 0)
            Add(*playerList, item, firstUse);
    }
}

std::int32_t HeaderPreFilter::CollectPlayer(std::int32_t item, const std::uint8_t* record) {
    const RZPlayer player(std::span<const std::uint8_t>(record, RZPlayer::kRecordSize));
    ++visited;
    if (playerList && PreFilterMatches(player.GetShortName(), pattern))
        Add(*playerList, item, player.FirstGame);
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
// so their lists answer for the patterns; the players' lists may hold more or fewer players
// than the names fit (a key range, a walk over short names), so each player is checked.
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
