#pragma once
// The members of a chat channel as the channel members dialog lists them: MemberListItem, a
// name with the member's place on the Earth; ChannelMemberListItem, a channel member with the
// session he is in, his user id, his relation to the user (friend, foe), his session number and
// member rank; ChannelMemberItemList, the owning list with its five columns and their orders.
#include "app/core/nations/geoposition.h"
#include "app/online/memberrank.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class MemberListItem {
public:
    MemberListItem() = default;
    MemberListItem(const SString& name, const GeoPosition& position)
        : name(name), position(position) {}
    virtual ~MemberListItem() = default;

    // The column that shows the member's country: each kind of member list places it.
    virtual int GetFlagColumn() const = 0;
    // The country's name in the flag column, empty in the others.
    SString GetCellText(int column) const;

    SString name;
    GeoPosition position;
};

class ChannelMemberListItem : public MemberListItem {
public:
    // The picture of a helper with an extra value.
    static constexpr std::int32_t kHelperPicture = 22;
    // Pictures of ranks with an extra value follow the plain ones.
    static constexpr std::int32_t kExtraPictures = 11;

    // The rank code; + 11 with an extra value; 22 for a helper with an extra value.
    std::int32_t GetImageIndex() const;
    // The rank's place in the list's rank order: 0 for staff, 2049 + extra for a helper, else
    // code × 256 + extra + 1.
    std::int32_t GetRankOrder() const;
    // The nation column, the last of the channel's member list.
    int GetFlagColumn() const override { return kFlagColumn; }

    static constexpr int kFlagColumn = 4;

    SString sessionText;
    std::int32_t userId = 0;
    SString relationText;
    std::int32_t sessionNumber = 0;
    MemberRank rank;
    std::int32_t flags = 0;
};

class ChannelMemberItemList {
public:
    static constexpr const char* kSettingsName = "ChannelMemberItems";
    static constexpr int kColumns = 5;
    // Catalog texts of the column headers: name, session, rank, relation, nation.
    static constexpr std::int32_t kTitles[kColumns] = {174, 1945, 1973, 1940, 1323};
    static constexpr std::int32_t kWidths[kColumns] = {110, 160, 60, 60, 50};

    static SString GetColumnTitle(int column);
    static std::int32_t GetColumnWidth(int column);
    SString GetCellText(std::int32_t row, int column) const;
    // The column's order (name, session text, rank order, relation text, nation).
    static bool ColumnLess(int column, const ChannelMemberListItem& a,
                           const ChannelMemberListItem& b);
    void Sort(int column, bool descending);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(members_.size()); }
    ChannelMemberListItem* GetItem(std::int32_t row) const;
    void Append(std::unique_ptr<ChannelMemberListItem> member) {
        members_.push_back(std::move(member));
    }
    void Clear() { members_.clear(); }

private:
    std::vector<std::unique_ptr<ChannelMemberListItem>> members_;
};
