/*
 * Keeps a rating list in memory, converts it to and from its binary file image, and answers
 * lookups, filters, sorts and edits on it. Players and tournaments are held in two vectors of
 * owned heap objects; a result names its tournament by position in the second vector, so removing
 * tournaments means renumbering results. The name index holds plain pointers to the players, which
 * survive sorting but not removal, so player removals end by rebuilding it. Opening goes from file
 * bytes through Read to Recompute and the rating sort; saving goes through Write and a temporary
 * file.
 */
#include "app/dbservices/elolist.h"

#include "app/chess/rzplayer.h"
#include "app/core/dates/packeddate.h"
#include "app/core/numbers/eloperformance.h"
#include "platform/window/clipboard.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// ---- the list file ----
// All numbers are 32-bit big-endian words; a text is a 16-bit big-endian length and that many
// bytes (at most 999); every record ends with an extension length the reader skips.
//   file:        player count P, tournament count T, extension, P players, T tournaments
//   player:      last name, first name, start rating, title flags, 2 reserved words, start
//                games, result count R, extension, R results
//   result:      tournament index, extension, base rating, games, rating sum, score, norm
//                flags, reserved word, extension
//   tournament:  title, place, flags, date, 2 reserved words, counted (1 byte), extension

class ListReader {
public:
    // The reader keeps only a view, so the caller's bytes must outlive it.
    explicit ListReader(std::span<const std::uint8_t> data) : bytes(data) {}

    // The subtraction cannot wrap, because each read compares its need with this value before it
    // moves the position.
    std::size_t Left() const { return bytes.size() - pos; }
    bool Word(std::uint32_t& value) {
        if (Left() < 4)
            return false;
        // The first byte is widened to unsigned before its shift by 24, since a byte of 0x80 or
        // more would not fit a signed int there. The bytes 00 00 01 2C give 300.
        value = static_cast<std::uint32_t>(bytes[pos]) << 24 | bytes[pos + 1] << 16 |
                bytes[pos + 2] << 8 | bytes[pos + 3];
        pos += 4;
        return true;
    }
    bool Int(std::int32_t& value) {
        std::uint32_t word = 0;
        if (!Word(word))
            return false;
        value = static_cast<std::int32_t>(word);
        return true;
    }
    bool Byte(std::uint8_t& value) {
        if (Left() < 1)
            return false;
        value = bytes[pos++];
        return true;
    }
    // A text; one longer than the list allows is passed over and reads as empty, so that the
    // reader keeps its place.
    bool Text(SString& text) {
        if (Left() < 2)
            return false;
        // The high byte comes first: 03 E7 is 3 * 256 + 231 = 999, the longest text that is kept.
        // A length of 1000 gives an empty text, yet the position still moves on by 1000.
        const std::size_t length = static_cast<std::size_t>(bytes[pos]) << 8 | bytes[pos + 1];
        pos += 2;
        if (Left() < length)
            return false;
        // The bytes in the file have no terminating zero, so a string of exactly this length is
        // built first to supply one.
        if (length <= EloList::kMaxText)
            text = SString(std::string(reinterpret_cast<const char*>(&bytes[pos]), length).c_str());
        else
            text = SString();
        pos += length;
        return true;
    }
    // Reads a length word and passes over that many bytes, so data appended to a record by a
    // longer layout does not disturb the fields after it. A length beyond the bytes left is a
    // failure, and a length of 0 skips nothing.
    bool SkipExtension() {
        std::uint32_t length = 0;
        if (!Word(length) || Left() < length)
            return false;
        pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

// Builds the image by appending, field by field, in the byte order ListReader expects. The buffer
// is public so that Write can move it out at the end.
class ListWriter {
public:
    void Word(std::uint32_t value) {
        // The highest byte goes out first: 300 is written as 00 00 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void Int(std::int32_t value) { Word(static_cast<std::uint32_t>(value)); }
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Text(const SString& text) {
        // Cutting at the reader's own limit matters: a longer text would be written in full but
        // come back empty, whereas a cut one keeps its first 999 bytes.
        const std::size_t length = std::min<std::size_t>(text.Len(), EloList::kMaxText);
        bytes.push_back(static_cast<std::uint8_t>(length >> 8));
        bytes.push_back(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.GetStr(), text.GetStr() + length);
    }
    std::vector<std::uint8_t> bytes;
};

// The smallest images of a player, a result and a tournament record, by which announced
// counts are bounded.
constexpr std::size_t kMinPlayerBytes = 2 + 2 + 6 * 4 + 4;
// Nine words, 36 bytes: the tournament index, the extension length, six result fields and the
// inner extension word. This is the size with an empty extension, hence the least a result can
// take.
constexpr std::size_t kResultBytes = 2 * 4 + 7 * 4;
// Comes to 25 bytes: two empty texts, four words, the counted byte and an empty extension.
constexpr std::size_t kMinTournamentBytes = 2 + 2 + 4 * 4 + 1 + 4;

// Reads one result and checks its tournament index against the announced count, because the
// tournament records come later in the file. Read drops the results whose tournament then fails to
// arrive.
bool ReadResult(ListReader& in, std::int32_t tournaments, EloTournamentItem& item) {
    TournamentResult& r = item.result;
    std::uint32_t extension = 0;
    // The short-circuit chain reads the fields in file order and stops at the first that fails, so
    // the order of the operands is the file layout and must match Write.
    if (!in.Int(item.tournament) || !in.SkipExtension() || !in.Word(r.baseRating) ||
        !in.Word(r.games) || !in.Word(r.ratingSum) || !in.Word(r.score) || !in.Word(r.normFlags) ||
        !in.Word(r.reserved) || !in.Word(extension))
        return false;
    (void)extension; // the result's inner extension word carries no bytes of its own
    return item.tournament >= 0 && item.tournament < tournaments;
}

bool ReadPlayer(ListReader& in, std::int32_t tournaments, RankingItem& player) {
    std::int32_t count = 0;
    if (!in.Text(player.lastName) || !in.Text(player.firstName) || !in.Int(player.startRating) ||
        !in.Word(player.titleFlags) || !in.Word(player.reserved1) || !in.Word(player.reserved2) ||
        !in.Int(player.startGames) || !in.Int(count) || !in.SkipExtension())
        return false;
    // Checked before the reserve, so a corrupt count cannot demand a huge allocation. Dividing the
    // bytes left also avoids an overflow that multiplying the count could cause: 80 bytes left
    // allow at most 80 / 36 = 2 results.
    if (count < 0 || static_cast<std::size_t>(count) > in.Left() / kResultBytes)
        return false;
    // The current rating is not in the file, so it begins at the start rating until Recompute
    // runs.
    player.rating = player.startRating;
    player.results.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        EloTournamentItem item;
        if (!ReadResult(in, tournaments, item))
            return false;
        player.results.push_back(item);
    }
    return true;
}

bool ReadTournament(ListReader& in, EloTournament& tournament) {
    std::uint8_t counted = 0;
    if (!in.Text(tournament.title) || !in.Text(tournament.place) || !in.Word(tournament.flags) ||
        !in.Word(tournament.date) || !in.Word(tournament.reserved1) ||
        !in.Word(tournament.reserved2) || !in.Byte(counted) || !in.SkipExtension())
        return false;
    // Any nonzero byte counts as true; Write stores only 0 or 1.
    tournament.counted = counted != 0;
    return true;
}

// Replaces the clipboard's content with the text.
void CopyTextToClipboard(const SString& text) {
    // When the clipboard cannot be opened, its old content stays, as emptying comes only after a
    // successful open.
    if (!plat::OpenClipboard(nullptr))
        return;
    plat::EmptyClipboard();
    // The size includes the terminating zero, which the text format uses to mark its end.
    plat::SetClipboardData(plat::CF_TEXT, text.GetStr(), text.Len() + 1);
    plat::CloseClipboard();
}

// Holds the one chooser shared by all lists. A function-local static is constructed on first use,
// so it can be installed during start-up regardless of the order in which other globals are
// initialised. It is empty until then.
std::function<bool(void*, SString&, bool)>& FileChooser() {
    static std::function<bool(void*, SString&, bool)> chooser;
    return chooser;
}

} // namespace

bool RankingItem::IsProvisional() const {
    // Any start games make a player established at once. Otherwise both conditions must be met:
    // two results with 8 counted games are still provisional, and so is a single result with 20.
    return startGames == 0 && (results.size() < 2 || countedGames < 9);
}

void RankingItem::SortResults(const std::vector<std::unique_ptr<EloTournament>>& tournaments) {
    // Guards the comparison below against indexes outside the tournament vector.
    const auto valid = [&](const EloTournamentItem& item) {
        return item.tournament >= 0 &&
               static_cast<std::size_t>(item.tournament) < tournaments.size();
    };
    std::stable_sort(results.begin(), results.end(),
                     [&](const EloTournamentItem& a, const EloTournamentItem& b) {
                         // Results with a valid tournament go before those without one, and two
                         // invalid ones compare as equal. This keeps the order consistent, as the
                         // sort requires, and the stable sort leaves equal results in their
                         // previous order.
                         if (!valid(a) || !valid(b))
                             return valid(a) && !valid(b);
                         return EarlierTournament(*tournaments[a.tournament],
                                                  *tournaments[b.tournament]);
                     });
}

int CompareEloNames(const RankingItem& a, const RankingItem& b) {
    int order = std::strcmp(a.lastName.GetStr(), b.lastName.GetStr());
    if (order == 0)
        order = std::strcmp(a.firstName.GetStr(), b.firstName.GetStr());
    // Reduces the result of strcmp, whose size is unspecified, to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

bool LessByName(const RankingItem& a, const RankingItem& b) {
    return CompareEloNames(a, b) < 0;
}

bool MoreGames(const RankingItem& a, const RankingItem& b) {
    if (a.countedGames != b.countedGames)
        return a.countedGames > b.countedGames;
    // Equal game counts fall back to the rating. When HigherRating calls this the ratings are
    // already equal, so the counts alone decide there.
    return a.rating > b.rating;
}

bool HigherRating(const RankingItem& a, const RankingItem& b) {
    if (a.rating != b.rating)
        return a.rating > b.rating;
    return MoreGames(a, b);
}

bool EarlierTournament(const EloTournament& a, const EloTournament& b) {
    // Packed dates hold the year in their highest part, so comparing the numbers compares the
    // years first. An undated tournament with date 0 comes before all dated ones.
    if (a.date != b.date)
        return a.date < b.date;
    return std::strcmp(a.title.GetStr(), b.title.GetStr()) < 0;
}

// ---- the name index ----

struct EloNameIndex::Node {
    RankingItem* player = nullptr;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
};

EloNameIndex::EloNameIndex() = default;
EloNameIndex::~EloNameIndex() {
    Clear();
}

void EloNameIndex::Clear() {
    // Taken apart node by node: a tree built from a sorted list is one long branch, too deep
    // for recursive destruction.
    std::vector<std::unique_ptr<Node>> pending;
    if (root)
        pending.push_back(std::move(root));
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        // Both children are moved to the pending list before the node goes out of scope, so each
        // destruction frees a single node and the call depth stays constant.
        if (node->left)
            pending.push_back(std::move(node->left));
        if (node->right)
            pending.push_back(std::move(node->right));
    }
}

void EloNameIndex::Insert(RankingItem* player) {
    // The walk follows the address of a link rather than a node, so the empty root and an empty
    // child are filled by the same code after the loop.
    std::unique_ptr<Node>* slot = &root;
    while (*slot) {
        const int order = CompareEloNames(*(*slot)->player, *player);
        if (order == 0)
            return;
        // A node whose name is smaller sends the search left, so larger names hang on the left:
        // with Adams at the root, Brown goes to its left. Find must branch the same way or it
        // would miss players.
        slot = order < 0 ? &(*slot)->left : &(*slot)->right;
    }
    *slot = std::make_unique<Node>();
    (*slot)->player = player;
}

// Follows the path that Insert took, using a temporary player that carries only the names. The
// match is by exact bytes, so a difference in case or spacing finds nothing.
RankingItem* EloNameIndex::Find(const SString& lastName, const SString& firstName) const {
    const RankingItem key(lastName, firstName, 0);
    const Node* node = root.get();
    while (node) {
        const int order = CompareEloNames(*node->player, key);
        if (order == 0)
            return node->player;
        node = order < 0 ? node->left.get() : node->right.get();
    }
    return nullptr;
}

// ---- the list ----

EloList::EloList() {
    tournaments.reserve(100);
}

EloList::~EloList() = default;

void EloList::ClearPlayers() {
    // The index goes first, so that it never points at players already destroyed.
    nameIndex.Clear();
    players.clear();
    // An emptied list still counts as present, which is how HasPlayers tells a new list from none
    // at all.
    hasPlayers = true;
}

std::int32_t EloList::CurrentYear() {
    return static_cast<std::int32_t>(PackedDate().GetYear());
}

bool EloList::ChooseFile(void* parentWindow, SString& file, bool save) {
    const auto& chooser = FileChooser();
    // An empty function tests as false, so without an installed chooser the call ends here as
    // cancelled.
    return chooser && chooser(parentWindow, file, save);
}

void EloList::SetFileChooser(std::function<bool(void*, SString&, bool)> chooser) {
    FileChooser() = std::move(chooser);
}

bool EloList::New(void* parentWindow, SString& file) {
    if (!ChooseFile(parentWindow, file, true))
        return false;
    path = file;
    ClearPlayers();
    return true;
}

bool EloList::Open(void* parentWindow, SString& file, bool ask) {
    if (ask && !ChooseFile(parentWindow, file, false))
        return false;
    path = file;
    std::ifstream in(file.GetStr(), std::ios::binary);
    if (!in)
        return false;
    // Stream buffer iterators take the raw bytes, with no skipping of white space.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad() || Read(bytes) != kOk)
        return false;
    // Ratings and counted games are not stored in the file, so they have to be computed before the
    // sort can use them.
    Recompute(CurrentYear());
    SortByRating();
    return true;
}

int EloList::Save() {
    // A list without a path has nowhere to go and reports success, so a result of 0 alone does not
    // prove that a file was written.
    if (path.Len() == 0)
        return 0;
    // Written beside the list and renamed over it, so that a failed write leaves the old file.
    const std::filesystem::path target(path.GetStr());
    std::filesystem::path temporary = target;
    // The suffix is appended to the full name, so list.elo is written as list.elo.tmp in the same
    // directory, where a rename need not cross file systems.
    temporary += ".tmp";
    const std::vector<std::uint8_t> image = Write();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
        // Closing flushes the buffered bytes, so a failure such as a full disk shows in the stream
        // state before the old file is replaced.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return -1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return -1;
    }
    saved = true;
    return 0;
}

int EloList::Read(std::span<const std::uint8_t> bytes) {
    ListReader in(bytes);
    std::int32_t playerCount = 0;
    if (!in.Int(playerCount))
        return kBadFile;
    // A count of 0 is a complete image on its own: the list is emptied and nothing after the first
    // word is read.
    if (playerCount == 0) {
        tournaments.clear();
        ClearPlayers();
        return kOk;
    }
    std::int32_t tournamentCount = 0;
    // These checks come before anything is cleared, so an image refused here leaves the list as it
    // was.
    if (playerCount < 0 || !in.Int(tournamentCount) || tournamentCount < 0 ||
        tournamentCount > kMaxTournaments || !in.SkipExtension())
        return kBadFile;
    // From here on the old content is gone and the answer is kOk, even if the records end early.
    tournaments.clear();
    ClearPlayers();
    // The counts are only announcements: they are bounded by the bytes there are, and the
    // reading stops at the first record that does not fit.
    const std::size_t fits = in.Left() / kMinPlayerBytes;
    players.reserve(std::min<std::size_t>(static_cast<std::size_t>(playerCount), fits));
    for (std::int32_t i = 0; i < playerCount; ++i) {
        auto player = std::make_unique<RankingItem>();
        if (!ReadPlayer(in, tournamentCount, *player))
            break;
        players.push_back(std::move(player));
    }
    for (std::int32_t i = 0; i < tournamentCount && in.Left() >= kMinTournamentBytes; ++i) {
        auto tournament = std::make_unique<EloTournament>();
        if (!ReadTournament(in, *tournament))
            break;
        tournaments.push_back(std::move(tournament));
    }
    // Results whose tournament record was missing from a cut file have no tournament.
    const auto read = static_cast<std::int32_t>(tournaments.size());
    for (auto& player : players)
        std::erase_if(player->results,
                      [read](const EloTournamentItem& item) { return item.tournament >= read; });
    // Of players with equal names, the index holds the one that comes first in the list.
    RebuildNameIndex();
    saved = true;
    return kOk;
}

std::vector<std::uint8_t> EloList::Write() const {
    ListWriter out;
    out.Int(GetPlayerCount());
    out.Int(GetTournamentCount());
    // The extension lengths are written as 0, so extension bytes skipped on reading are not
    // carried over into a saved file.
    out.Word(0);
    for (const auto& player : players) {
        out.Text(player->lastName);
        out.Text(player->firstName);
        out.Int(player->startRating);
        out.Word(player->titleFlags);
        out.Word(player->reserved1);
        out.Word(player->reserved2);
        out.Int(player->startGames);
        out.Int(static_cast<std::int32_t>(player->results.size()));
        out.Word(0);
        for (const EloTournamentItem& item : player->results) {
            const TournamentResult& r = item.result;
            out.Int(item.tournament);
            out.Word(0);
            // The order must match ReadResult; the closing 0 is the inner extension word.
            for (std::uint32_t word :
                 {r.baseRating, r.games, r.ratingSum, r.score, r.normFlags, r.reserved, 0u})
                out.Word(word);
        }
    }
    for (const auto& tournament : tournaments) {
        out.Text(tournament->title);
        out.Text(tournament->place);
        out.Word(tournament->flags);
        out.Word(tournament->date);
        out.Word(tournament->reserved1);
        out.Word(tournament->reserved2);
        out.Byte(tournament->counted ? 1 : 0);
        out.Word(0);
    }
    // The buffer is a member of a local object, which a plain return would copy, so it is moved
    // explicitly.
    return std::move(out.bytes);
}

RankingItem* EloList::FindPlayer(const RZPlayer& player) const {
    return nameIndex.Find(player.GetLastName(), player.GetFirstName());
}

std::int32_t EloList::LookupRating(const RZPlayer& player, bool& provisional) const {
    const RankingItem* found = FindPlayer(player);
    provisional = found == nullptr || found->IsProvisional();
    return found ? found->rating : 0;
}

// Sorts the player's results in place and takes the first, so the call changes their order
// although the list itself is const. The year is also 0 when the earliest tournament has no date.
std::int32_t EloList::GetFirstYear(RankingItem& player) const {
    player.SortResults(tournaments);
    if (player.results.empty())
        return 0;
    return tournaments[static_cast<std::size_t>(player.results.front().tournament)]->GetYear();
}

std::int32_t EloList::GetLastYear(RankingItem& player) const {
    player.SortResults(tournaments);
    if (player.results.empty())
        return 0;
    // Undated tournaments sort to the front, so the last result gives year 0 only when none of the
    // player's tournaments has a year.
    return tournaments[static_cast<std::size_t>(player.results.back().tournament)]->GetYear();
}

std::int32_t EloList::GetLatestYear() {
    std::int32_t latest = 0;
    for (auto& player : players)
        latest = std::max(latest, GetLastYear(*player));
    return latest;
}

bool EloList::IsShown(std::int32_t index, bool showAll, std::int32_t yearLimit,
                      std::int32_t latestYear) {
    RankingItem& player = GetPlayer(index);
    const std::int32_t lastYear = GetLastYear(player);
    // Established players with results are shown if their last year lies within five years of the
    // limit: with a limit of 2020, 2016 passes and 2015 does not. A last year of 0 means undated
    // results and passes too.
    if (!player.IsProvisional() && !player.results.empty() &&
        (lastYear == 0 || lastYear > yearLimit - 5))
        return true;
    // Everyone else appears only on request, when the list has no dated results, or while it has
    // fewer than 10 tournaments.
    return showAll || latestYear == 0 || GetTournamentCount() < 10;
}

std::int32_t EloList::FindTournament(const SString& title, const SString& place,
                                     std::uint32_t date) const {
    for (std::size_t i = 0; i < tournaments.size(); ++i) {
        const EloTournament& t = *tournaments[i];
        // The date is compared first, as the cheapest test, and all three fields must match
        // exactly.
        if (t.date == date && std::strcmp(t.title.GetStr(), title.GetStr()) == 0 &&
            std::strcmp(t.place.GetStr(), place.GetStr()) == 0)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// The returned reference stays valid while the vector grows or is sorted, because the player lives
// in its own heap object. A player whose name is already indexed joins the list, but FindPlayer
// goes on answering the earlier one.
RankingItem& EloList::AddPlayer(std::unique_ptr<RankingItem> player) {
    hasPlayers = true;
    players.push_back(std::move(player));
    nameIndex.Insert(players.back().get());
    return *players.back();
}

std::int32_t EloList::AddTournament(std::unique_ptr<EloTournament> tournament) {
    tournaments.push_back(std::move(tournament));
    return GetTournamentCount() - 1;
}

std::int32_t EloList::RemoveInactiveProvisional(std::int32_t year) {
    std::erase_if(players, [&](const std::unique_ptr<RankingItem>& player) {
        const std::int32_t last = GetLastYear(*player);
        // A last year of 0 means no results or only undated ones; such players stay, since nothing
        // shows how old they are.
        return last > 0 && last < year && player->IsProvisional();
    });
    RebuildNameIndex();
    return GetPlayerCount();
}

void EloList::RemovePlayers(const std::vector<std::int32_t>& positions) {
    // Marking first and erasing afterwards keeps every position valid during the loop, and a
    // position given twice does no harm.
    for (std::int32_t position : positions)
        if (position >= 0 && position < GetPlayerCount())
            GetPlayer(position).marked = true;
    std::erase_if(players, [](const std::unique_ptr<RankingItem>& p) { return p->marked; });
    saved = false;
    RebuildNameIndex();
}

void EloList::RemoveTournaments(const std::vector<std::int32_t>& positions) {
    for (std::int32_t position : positions)
        if (position >= 0 && position < GetTournamentCount())
            tournaments[static_cast<std::size_t>(position)]->marked = true;
    // The new position of every tournament that stays.
    std::vector<std::int32_t> renumbered(tournaments.size(), -1);
    std::int32_t next = 0;
    for (std::size_t i = 0; i < tournaments.size(); ++i)
        if (!tournaments[i]->marked)
            renumbered[i] = next++;
    for (auto& player : players) {
        // Results of removed tournaments must go before the renumbering, or they would receive -1
        // as their index. Both steps use the old positions, so the tournaments themselves are
        // erased last.
        std::erase_if(player->results, [&](const EloTournamentItem& item) {
            return renumbered[static_cast<std::size_t>(item.tournament)] < 0;
        });
        for (EloTournamentItem& item : player->results)
            item.tournament = renumbered[static_cast<std::size_t>(item.tournament)];
    }
    std::erase_if(tournaments, [](const std::unique_ptr<EloTournament>& t) { return t->marked; });
    // The ratings still include the results just removed, so they are computed again.
    Recompute(CurrentYear());
    saved = false;
}

void EloList::SortByName() {
    // The sort moves only the owning pointers, so the name index stays valid without a rebuild,
    // and players that compare equal keep their previous order.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return LessByName(*a, *b); });
}

void EloList::SortByRating() {
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return HigherRating(*a, *b); });
}

void EloList::SortByGames() {
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return MoreGames(*a, *b); });
}

std::int32_t EloList::RebuildNameIndex() {
    nameIndex.Clear();
    // Insertion follows the list order, which decides the shape of the tree: a list sorted by name
    // gives a single branch, and lookups then take linear time.
    for (auto& player : players)
        nameIndex.Insert(player.get());
    return GetPlayerCount();
}

SString EloList::GetClipboardText(bool all) const {
    std::string text = "(Paste it into Excel)\r\n";
    for (std::size_t i = 0; i < players.size(); ++i) {
        const RankingItem& p = *players[i];
        if (p.IsProvisional() && !all)
            continue;
        // The number is the player's place in the whole list, counted from 1, so skipped players
        // leave gaps: with the second of three provisional, the lines are numbered 1 and 3.
        text += std::to_string(i + 1) + "\t" + p.lastName.GetStr() + "\t" + p.firstName.GetStr() +
                "\t" + std::to_string(p.rating) + "\t" + std::to_string(p.countedGames) + "\r\n";
    }
    return SString(text.c_str());
}

void EloList::CopyToClipboard(bool all) const {
    CopyTextToClipboard(GetClipboardText(all));
}

SString GetEloTournamentsText(const EloList& list) {
    std::string text = "(Paste it into Excel)\r\n";
    for (std::int32_t i = 0; i < list.GetTournamentCount(); ++i) {
        const EloTournament& t = list.GetTournament(i);
        // Numbers start at 0 here, unlike in the players' text, and equal the positions by which
        // results refer to tournaments.
        text += std::to_string(i) + "\t" + t.title.GetStr() + "\t" +
                PackedDate(t.date).ToText().GetStr() + "\r\n";
    }
    return SString(text.c_str());
}

void CopyEloTournamentsToClipboard(const EloList& list) {
    CopyTextToClipboard(GetEloTournamentsText(list));
}
