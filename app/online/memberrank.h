#pragma once
// MemberRank: the rank of a member of the online server (the rank code, 0 guest to 10 server
// staff, and the extra bits of plus and star marks and of the helper) with its names, marks,
// icons and comparisons; RankCounters, a rank with the seven counters of the administration's
// extended user record; and the list of rank names.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class DataBuffer;

struct MemberRank {
    static constexpr std::int32_t kGuest = 0;
    static constexpr std::int32_t kQueen = 5;
    static constexpr std::int32_t kVip = 8;
    static constexpr std::int32_t kSystemOperator = 9;
    static constexpr std::int32_t kServerStaff = 10;
    // Extra bits: two plus marks, two star marks, the helper.
    static constexpr std::uint16_t kPlusBits = 0x3;
    static constexpr std::uint16_t kHelperBit = 0x40;
    // Icon selectors of GetIconId.
    static constexpr int kPlainIcon = 0;
    static constexpr int kPlusIcon = 1;
    static constexpr int kHelperIcon = 2;
    // The interface language whose helper icon differs.
    static constexpr int kOwnHelperIconLanguage = 15;

    MemberRank() = default;
    // Keeps the low 4 bits of the code.
    MemberRank(std::int32_t rankCode, std::int32_t extraBits)
        : code(static_cast<std::int16_t>(rankCode & 0xF)),
          extra(static_cast<std::int16_t>(extraBits)) {}

    // Reads the code and the extra value as a player profile carries them, 32 bits each (the
    // low 16 bits are kept); false when the buffer ends first.
    bool Read(DataBuffer& buffer);

    // The short name of the player lists; catalog text 2077 for an unknown code.
    SString GetListName() const;
    // The full name of the information dialogs; "Guest" for an unknown code.
    SString GetFullName() const;
    // Appends "+" for each plus mark and "*" for each star mark, in this order.
    void GetExtraMarks(SString& marks) const;
    bool HasPlusMarks() const { return (extra & kPlusBits) != 0; }
    bool IsHelper() const { return (extra & kHelperBit) != 0; }
    // The bitmap resource id of a rank code's icon: kHelperIcon gives the helper's icon (in
    // the interface language's form); otherwise the code's icon without or with plus marks.
    static std::int32_t GetIconId(std::int32_t rankCode, int selector, int language = 0);
    // The icon of this rank: the helper's, else the code's with or without plus marks.
    std::int32_t GetIcon(int language = 0) const;
    // minimum <= code <= 8.
    bool IsInRange(std::int32_t minimum) const { return minimum <= code && code <= kVip; }
    // How many receivers a chat line of this member may have.
    std::int32_t GetReceiverAllowance() const;
    // The player lists' order of ranks: server staff first, then helpers, then by code.
    std::int32_t GetSortKey() const;
    // False when the other rank (below server staff) lies more than one step above this one.
    bool IsWithinReach(const MemberRank& other) const;

    std::int16_t code = 0;
    std::int16_t extra = 0;
};

// The list names of the rank codes from first to min(last, 9).
std::vector<SString> GetRankNameList(std::int32_t first, std::int32_t last);

// A rank with seven counters (defaults 0, 1000, 0, 0, 0, 0, 0).
struct RankCounters {
    static constexpr int kCount = 7;

    // Writes the seven counters as 16-bit values; the rank is not written.
    void Write(DataBuffer& buffer) const;
    // Reads the seven counters back; always succeeds (a short payload reads zeros).
    bool Read(DataBuffer& buffer);

    MemberRank rank;
    std::uint16_t counters[kCount] = {0, 1000, 0, 0, 0, 0, 0};
};
