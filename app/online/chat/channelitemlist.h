#pragma once
// The chat channels as the channel pane lists them: ClientChannelItem, the list-side copy of a
// channel the server listed, and ChannelItemList, the owning list with its three columns (name,
// the user's status, members), their orders and the look-ups by channel id.
#include "app/online/channellist.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class ClientChannelItem : public ChannelItem {
public:
    // The channel's flag bit: it disappears from the list when its member count drops to 0. The
    // server sends the flags in the channel record's owner value.
    static constexpr std::int32_t kTemporary = 0x1;

    ClientChannelItem() = default;
    explicit ClientChannelItem(const ChannelItem& channel) : ChannelItem(channel) {}

    bool IsTemporary() const { return (ownerValue & kTemporary) != 0; }
    bool IsJoined() const { return state == kJoined || state == kTalking; }
};

class ChannelItemList {
public:
    // The name the list's layout is stored under.
    static constexpr const char* kSettingsName = "ChannelItems";
    static constexpr int kColumns = 3;
    // Catalog texts of the column headers.
    static constexpr std::int32_t kMsgName = 174;
    static constexpr std::int32_t kMsgStatus = 1938;
    static constexpr std::int32_t kMsgMembers = 2508;

    static SString GetColumnTitle(int column);
    static std::int32_t GetColumnWidth(int column);
    // Column 0 the name, 1 "Joined", "Talking" or empty, 2 the members (empty when 0).
    SString GetCellText(std::int32_t row, int column) const;
    // The column's order: whether a comes before b (name; status descending, then members
    // descending, then id; members descending, then id). Descending swaps the two.
    static bool ColumnLess(int column, const ClientChannelItem& a, const ClientChannelItem& b);
    void Sort(int column, bool descending);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(channels_.size()); }
    ClientChannelItem* GetItem(std::int32_t row) const;
    void Append(std::unique_ptr<ClientChannelItem> channel) {
        channels_.push_back(std::move(channel));
    }
    void Clear() { channels_.clear(); }

    // The channel of the id, or null.
    ClientChannelItem* FindById(std::int32_t id) const;
    // Its row, or -1.
    std::int32_t IndexOfId(std::int32_t id) const;
    // The first channel of exactly that name, or null.
    ClientChannelItem* FindByName(const SString& name) const;
    // The channel the user talks in, or null.
    ClientChannelItem* FindTalking() const;
    // Removes every temporary channel without members; whether any went.
    bool RemoveEmptyTemporary();

private:
    std::vector<std::unique_ptr<ClientChannelItem>> channels_;
};
