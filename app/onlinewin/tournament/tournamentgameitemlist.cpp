#include "app/onlinewin/tournament/tournamentgameitemlist.h"

#include "app/online/events/servertournament.h"

#include <string>

namespace {

constexpr const char* kGameColumnTitles[TournamentGameItemList::kColumns] = {"Board", "White",
                                                                             "Black", "Result"};
constexpr int kGameColumnWidths[TournamentGameItemList::kColumns] = {50, 140, 140, 60};

} // namespace

TournamentGameItem::TournamentGameItem(std::int32_t roundIndex, std::int32_t pairingIndex)
    : ListItem(SString(std::to_string(pairingIndex + 1).c_str()), -1), round(roundIndex),
      pairing(pairingIndex) {}

TournamentGameItemList::TournamentGameItemList() : ItemList(kColumns) {
    name = "TournamentGameItems";
}

TournamentGameItemList::~TournamentGameItemList() = default;

void TournamentGameItemList::Fill(const ServerTournament* tournament, std::int32_t round) {
    tournament_ = tournament;
    items_.clear();
    rows_.RemoveAll();
    if (!tournament)
        return;
    for (std::int32_t j = 0; j < tournament->GetPairingCount(round); ++j)
        items_.emplace_back(round, j);
    for (TournamentGameItem& item : items_)
        rows_.Append(&item);
}

const TournamentGameItem* TournamentGameItemList::GetEntry(int row) const {
    return row >= 0 && row < static_cast<int>(items_.size())
               ? &items_[static_cast<std::size_t>(row)]
               : nullptr;
}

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

MinListItem* TournamentGameItemList::GetItem(int row) {
    return row >= 0 && row < static_cast<int>(items_.size())
               ? &items_[static_cast<std::size_t>(row)]
               : nullptr;
}

SString TournamentGameItemList::GetColumnTitle(int column) {
    return column >= 0 && column < kColumns ? kGameColumnTitles[column] : "";
}

int TournamentGameItemList::GetDefaultColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kGameColumnWidths[column] : 80;
}

SString TournamentGameItemList::GetCellText(int row, int column) {
    const TournamentGameItem* item = GetEntry(row);
    const TournamentPairing* pairing =
        item && tournament_ ? tournament_->GetLatestPairing(item->round, item->pairing) : nullptr;
    if (!pairing)
        return SString();
    switch (column) {
    case BoardColumn:
        return item->GetName();
    case WhiteColumn:
        return tournament_->GetPlayerDisplayName(pairing->white);
    case BlackColumn:
        return tournament_->GetPlayerDisplayName(pairing->black);
    case ResultColumn:
        return ResultText(pairing->result, pairing->forfeit != 0, pairing->started != 0);
    default:
        return SString();
    }
}
