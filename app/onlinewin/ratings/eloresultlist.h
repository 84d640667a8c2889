#pragma once
// The rated games of one rating category as a list: EloResultListItem, one game (the
// opponent's name and country, the result, his rating, the colour and the game's number in
// the category), and EloResultItemList, the list model with its six columns and their orders.
#include "app/core/lists/listitem.h"
#include "app/online/chat/channelmemberitemlist.h"
#include "app/online/models/playeridcache.h"
#include "app/online/ratings/gameresultitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <functional>

class RatingHistory;

// The lobby's cache of player names and places by user id, as the rating pages read it.
using EloNamesCache = PlayerIdCache;

class EloResultListItem : public MinListItem, public MemberListItem {
public:
    static constexpr int kCountryColumn = 5;

    EloResultListItem() = default;

    SString GetName() const override { return name; }
    // The country column.
    int GetFlagColumn() const override { return kCountryColumn; }

    // The game's number within the category (the newest is the category's total of games).
    std::int32_t number = 0;
    GameResultItem result;
    // The result's category (GetRatingCategory of its flags).
    std::int32_t category = 0;
};

class EloResultItemList : public ItemList {
public:
    static constexpr const char* kSettingsName = "EloResultItems";
    static constexpr int kColumns = 6;
    // Catalog texts of the titles; column 4 is the literal "#".
    static constexpr std::int32_t kTitles[kColumns] = {61, 244, 628, 135, 0, 1323};
    static constexpr int kWidths[kColumns] = {120, 50, 50, 50, 40, 70};
    static constexpr int kOtherWidth = 120;

    EloResultItemList();
    ~EloResultItemList() override;

    // One row per window result of the category, newest first, named and placed from the
    // cache (none: no names); the newest is numbered with the category's total of games.
    void Fill(const RatingHistory& history, std::uint32_t flags, const EloNamesCache* names);
    // Takes the names and places of every row from the cache again.
    void Rename(const EloNamesCache& names);
    // Appends a row (the list owns it).
    void Append(EloResultListItem* row) { rows_.Append(row); }
    void ClearItems() override;
    EloResultListItem* GetRow(int row) const;

    MinListItem* GetItem(int row) override { return GetRow(row); }
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    // The row's own text for the column when it has one, else the column's; "??" for a
    // column without a rule.
    SString GetCellText(int row, int column) override;
    // The double click link hears the row.
    void OnDoubleClick(int row) override;

    // Told the double-clicked row.
    std::function<void(int)> doubleClickLink;

private:
    PointerList<EloResultListItem> rows_{16, true};
};
