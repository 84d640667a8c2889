#pragma once
// The players of a room: the lobby manager's master list and each player-list window's list of
// copies. It gives the twelve columns' titles, widths, texts and orders, and finds players by
// user id and by name.
#include "app/online/models/playeritem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class PlayerItemList {
public:
    static constexpr int kColumns = 12;
    // The friend-or-foe column's order: a friend, then the unmarked, then a foe.
    static constexpr std::int32_t kFriendBonus = 20000;
    static constexpr std::int32_t kUnmarkedBonus = 10000;

    PlayerItemList() = default;
    // Copies every player.
    PlayerItemList(const PlayerItemList& other);
    PlayerItemList& operator=(const PlayerItemList& other);

    // The key of the column layout.
    static const char* GetName() { return "PlayerItems"; }
    static SString GetColumnTitle(int column);
    static std::int32_t GetColumnWidth(int column);
    // Whether the column starts sorted descending.
    static bool StartsDescending(int column);
    SString GetCellText(std::int32_t row, int column) const;
    // The column's ascending order: whether a comes before b.
    static bool ColumnLess(int column, const PlayerItem& a, const PlayerItem& b);
    // Sorts by the column; descending swaps the two players of every comparison.
    void Sort(int column, bool descending);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(players_.size()); }
    PlayerItem* operator[](std::int32_t row) const { return GetItem(row); }
    PlayerItem* GetItem(std::int32_t row) const;
    void Append(std::unique_ptr<PlayerItem> player);
    // Forgets every player.
    void Reset();

    PlayerItem* FindById(std::int32_t userId) const;
    std::int32_t IndexOfId(std::int32_t userId) const;
    bool RemoveById(std::int32_t userId);
    // Assigns the current record of the id (the one the list's kernel keeps: the lobby
    // manager's entry, a session's observer; none) to this list's player; its row, or -1 when
    // either is missing.
    std::int32_t RefreshFromKernel(std::int32_t userId, const PlayerItem* current);
    // The first player whose name equals the name in any letter case.
    PlayerItem* FindByName(const SString& name) const;
    // Whether a player other than the id has the first staff bit.
    bool HasOtherStaff(std::int32_t userId) const;
    // The event director's name of the same: another player hosts an event (bit 0x8000).
    bool HasOtherEventHost(std::int32_t userId) const { return HasOtherStaff(userId); }
    // The user id of the first player with a staff bit; 0 when none.
    std::int32_t FindStaffId() const;
    // The mean round trip in milliseconds (30 per unit of the connection word's high byte).
    std::int32_t GetAveragePing() const;
    // The user ids in row order.
    std::vector<std::int32_t> CollectIds() const;

private:
    // Lists every row's id again, the first row of an id winning.
    void RebuildIndex();
    // The row of the id by looking at every player; the index learns it.
    std::int32_t SearchRowOfId(std::int32_t userId) const;

    std::vector<std::unique_ptr<PlayerItem>> players_;
    // The rows by user id, for the lookups of every status record, kept in step with every
    // append, removal, reset and sort; an entry whose row no longer has that id (a player
    // given another id after he was listed) is looked up again.
    mutable std::unordered_map<std::int32_t, std::int32_t> rowOfId_;
};
