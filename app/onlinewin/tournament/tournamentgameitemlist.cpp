/*
 * Turns one round of a server tournament into list rows and works out each cell on request. Fill
 * makes the rows and stores the tournament pointer; a row itself holds only a round and a pairing
 * index, so status, names and score are looked up in the tournament at each call and follow its
 * changes. Two games of a pairing matter: the first fixes which player stands under White and
 * Black, the latest decides the status and the colours used for watching. Drawing, text and
 * activation all reach the row through GetEntry, so Fill must run before they have anything to
 * show.
 */
#include "app/onlinewin/tournament/tournamentgameitemlist.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/events/servertournament.h"
#include "app/online/lobby/lobbymanager.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/outputdevice.h"

#include <map>
#include <string>

namespace {

// Message numbers in the order of the Column enum, as are the widths below; a new column needs an
// entry in both tables.
constexpr std::int32_t kGameColumnTitles[TournamentGameItemList::kColumns] = {2345, 2346, 2347,
                                                                              2348, 2349};
constexpr int kGameColumnWidths[TournamentGameItemList::kColumns] = {60, 60, 130, 130, 60};

std::string GameItemNumber(int value) {
    return std::to_string(value);
}

// A side's points: the wins and half the draws, left out for a lone draw, then "½" for an odd
// draw.
std::string GameItemPoints(int wins, int draws) {
    // With 2 wins and 3 draws the whole part is 2 + 3 / 2 = 3 and the odd draw adds the half,
    // giving "3½". The half sign is a single byte of the Windows Latin code page, not UTF-8.
    std::string text;
    const int whole = wins + draws / 2;
    // Without this test a lone draw would read "0½"; no wins and no draws still gives "0".
    if (!(wins == 0 && draws == 1))
        text = GameItemNumber(whole);
    if (draws % 2 == 1)
        text += "\xBD";
    return text;
}

// The status pictures, each loaded from the resources once.
const Bitmap& StatusPicture(unsigned resource) {
    // A map keeps its elements in place when others are added, so a reference returned earlier
    // stays valid.
    static std::map<unsigned, Bitmap> pictures;
    auto known = pictures.find(resource);
    if (known == pictures.end())
        known = pictures.emplace(resource, Bitmap(resource)).first;
    return known->second;
}

const Color kStatusPictureKey(0xFF00FFul);

} // namespace

// The row's name is the board number counted from 1, while the stored indexes count from 0 as the
// tournament lookups expect.
TournamentGameItem::TournamentGameItem(std::int32_t roundIndex, std::int32_t pairingIndex)
    : ListItem(SString(std::to_string(pairingIndex + 1).c_str()), -1), round(roundIndex),
      pairing(pairingIndex) {}

const TournamentPairing* TournamentGameItem::GetPairing(const ServerTournament& tournament) const {
    return tournament.GetPairing(round, pairing);
}

const TournamentPairing*
TournamentGameItem::GetCurrentPairing(const ServerTournament& tournament) const {
    return tournament.GetLatestPairing(round, pairing);
}

SString TournamentGameItem::WhiteName(const ServerTournament& tournament) const {
    const TournamentPairing* first = GetPairing(tournament);
    return first ? tournament.GetPlayerName(first->white) : SString();
}

SString TournamentGameItem::BlackName(const ServerTournament& tournament) const {
    const TournamentPairing* first = GetPairing(tournament);
    return first ? tournament.GetPlayerName(first->black) : SString();
}

bool TournamentGameItem::IsInProgress(const ServerTournament& tournament) const {
    const TournamentPairing* current = GetCurrentPairing(tournament);
    return current && current->started != 0;
}

bool TournamentGameItem::IsDecided(const ServerTournament& tournament) const {
    return tournament.IsPairingFinished(round, pairing);
}

// The checks run from the general to the particular, and the first that applies wins. The result
// is also an index into kStatusPictures, so it has to stay within the Status values.
std::int32_t TournamentGameItem::GetStatus(const ServerTournament& tournament) const {
    const TournamentRound* record = tournament.GetRound(round);
    const TournamentPairing* first = GetPairing(tournament);
    const std::int32_t players = tournament.GetPlayers().GetCount();
    // The players are indexes into the tournament's player list; a negative one or one past its
    // end leaves nothing to play.
    if (!record || !record->started || !first || first->white < 0 || first->black < 0 ||
        first->white >= players || first->black >= players)
        return StatusNone;
    // Tested before the latest game, since a decided match would otherwise show merely as a
    // finished game.
    if (tournament.IsMatchKind() && IsDecided(tournament))
        return StatusMatchDecided;
    const TournamentPairing* current = GetCurrentPairing(tournament);
    if (!current)
        return StatusNone;
    // A started game counts as playing until it has a result.
    if (current->started)
        return HasGameResult(current->result) ? StatusGameFinished : StatusPlaying;
    // A game not yet started is waited for only while both players still take part.
    return tournament.TakesPart(current->white) && tournament.TakesPart(current->black)
               ? StatusWaiting
               : StatusNone;
}

SString TournamentGameItem::StatusText(const ServerTournament& tournament) const {
    return SString(GameItemNumber(GetStatus(tournament)).c_str());
}

SString TournamentGameItem::ScoreText(const ServerTournament& tournament) const {
    const PairingMatchScore score = tournament.GetMatchScore(round, pairing);
    const int w = score.FirstWins();
    const int b = score.SecondWins();
    const int d = score.Draws();
    const int games = w + b + d;
    if (games < 1)
        return SString("?-?");
    // Take 2 wins, 1 loss and 3 draws: a first-to-wins match gives "2-1 (6)", leaving draws out of
    // the score but not out of the count, while the other kinds give "3½-2½ (6)". The forfeit
    // signs are limited to a single game outside a match.
    std::string text;
    if (tournament.IsMatchKind() && tournament.matchRule == MatchFirstToWins)
        text = GameItemNumber(w) + "-" + GameItemNumber(b);
    else if (!tournament.IsMatchKind() && games == 1 && score.anyForfeit)
        text = w == 1 ? "+:-" : d == 1 ? "=:=" : "-:+";
    else
        text = GameItemPoints(w, d) + "-" + GameItemPoints(b, d);
    if (games > 1)
        text += " (" + GameItemNumber(games) + ")";
    return SString(text.c_str());
}

bool TournamentGameItem::DrawStatus(plat::HDC__* dc, const ServerTournament& tournament, int column,
                                    const CRectangle& rect, const Color& background) const {
    if (column != TournamentGameItemList::StatusColumn)
        return false;
    const Bitmap& picture = StatusPicture(kStatusPictures[GetStatus(tournament)]);
    const Size size = picture.GetSizePixel();
    // Checked before anything is painted, so a false return leaves the cell untouched.
    if (size.Width() == 0 || size.Height() == 0)
        return false;
    OutputDevice device(dc);
    // The background goes first because it shows through the picture's transparent pixels.
    device.Erase(background, rect);
    const Point corner(rect.Left() + (rect.GetWidth() - size.Width()) / 2,
                       rect.Top() + (rect.GetHeight() - size.Height()) / 2);
    device.DrawBitmapTransparent(corner, size, picture, kStatusPictureKey);
    return true;
}

TournamentGameItemList::TournamentGameItemList(LobbyManager* manager)
    : ItemList(kColumns), manager_(manager) {
    name = "TournamentGameItems";
}

TournamentGameItemList::~TournamentGameItemList() = default;

void TournamentGameItemList::Fill(const ServerTournament* tournament, std::int32_t round) {
    // Only the pointer is kept, so the tournament must outlive its use here or be replaced by
    // another Fill. The number of rows is fixed now; pairings added later need a new Fill.
    tournament_ = tournament;
    items_.clear();
    rows_.RemoveAll();
    if (!tournament)
        return;
    for (std::int32_t j = 0; j < tournament->GetPairingCount(round); ++j)
        items_.emplace_back(round, j);
    // The addresses are taken in a second pass because a growing vector moves its elements, which
    // would leave earlier pointers dangling.
    for (TournamentGameItem& item : items_)
        rows_.Append(&item);
}

const TournamentGameItem* TournamentGameItemList::GetEntry(int row) const {
    return row >= 0 && row < static_cast<int>(items_.size())
               ? &items_[static_cast<std::size_t>(row)]
               : nullptr;
}

// The text is seen from White's side. A result that is neither a win nor unplayed reads as a draw,
// and an unplayed game ignores the forfeit flag.
SString TournamentGameItemList::ResultText(std::int32_t result, bool forfeit, bool started) {
    switch (result) {
    case kWhiteWon:
        return forfeit ? "+:-" : "1-0";
    case kBlackWon:
        return forfeit ? "-:+" : "0-1";
    case kNotPlayed:
        return started ? "*" : "";
    default:
        return forfeit ? "=:=" : "1/2";
    }
}

int TournamentGameItemList::FindByPlayer(std::int32_t userId) const {
    if (!manager_ || !tournament_)
        return -1;
    const SString name = userId == 1 ? SString("Server") : manager_->GetUserName(userId);
    // An empty name would match a row whose pairing is missing, as its names are empty too.
    if (name.Len() == 0)
        return -1;
    for (int row = 0; row < GetCount(); ++row) {
        const TournamentGameItem& item = items_[static_cast<std::size_t>(row)];
        if (item.WhiteName(*tournament_) == name || item.BlackName(*tournament_) == name)
            return row;
    }
    return -1;
}

void TournamentGameItemList::Activate(int row) {
    const TournamentGameItem* item = GetEntry(row);
    if (!manager_ || !tournament_ || !item)
        return;
    const TournamentPairing* first = item->GetPairing(*tournament_);
    const TournamentPairing* current = item->GetCurrentPairing(*tournament_);
    if (!first || !current)
        return;
    SString white = item->WhiteName(*tournament_);
    SString black = item->BlackName(*tournament_);
    // The names come from the first game. If that was player 4 against 7 and the latest has 7 as
    // White, they are exchanged to fit the game being watched.
    if (current->white != first->white)
        std::swap(white, black);
    const TournamentRound* record = tournament_->GetRound(item->round);
    // Without a round record the index stands in, so index 0 gives round 1.
    const std::int32_t number = record ? record->roundNumber : item->round + 1;
    manager_->WatchGameOfPlayers(white, black, static_cast<std::uint8_t>(number));
}

bool TournamentGameItemList::DrawCell(plat::HDC__* dc, int row, int column, const CRectangle& rect,
                                      const Color& color) {
    const TournamentGameItem* item = GetEntry(row);
    return item && tournament_ && item->DrawStatus(dc, *tournament_, column, rect, color);
}

// The pointer refers into items_ and is valid until the next Fill.
MinListItem* TournamentGameItemList::GetItem(int row) {
    return row >= 0 && row < static_cast<int>(items_.size())
               ? &items_[static_cast<std::size_t>(row)]
               : nullptr;
}

SString TournamentGameItemList::GetColumnTitle(int column) {
    return column >= 0 && column < kColumns ? GetPlainMessageText(kGameColumnTitles[column])
                                            : SString("??");
}

int TournamentGameItemList::GetDefaultColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kGameColumnWidths[column] : 80;
}

SString TournamentGameItemList::GetCellText(int row, int column) {
    const TournamentGameItem* item = GetEntry(row);
    if (column < 0 || column >= kColumns)
        return SString("??");
    // This makes the unchecked pairing accesses below valid.
    if (!item || !tournament_ || !item->GetPairing(*tournament_))
        return SString();
    switch (column) {
    case BoardColumn:
        return item->GetName();
    case StatusColumn:
        return item->StatusText(*tournament_);
    // The cells use the display name, whereas FindByPlayer and Activate work with the plain player
    // name.
    case WhiteColumn:
        return tournament_->GetPlayerDisplayName(item->GetPairing(*tournament_)->white);
    case BlackColumn:
        return tournament_->GetPlayerDisplayName(item->GetPairing(*tournament_)->black);
    // Only ScoreColumn gets here, as the range was checked above.
    default:
        return item->ScoreText(*tournament_);
    }
}
