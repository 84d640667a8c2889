#pragma once
// The challenges of the current room, in arrival order, as the challenge list windows show
// them: eight columns with their titles, widths, texts and orders, and the lookups and removals
// the lobby manager uses.
#include "app/online/models/challengeitem.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChallengeItemList {
public:
    static constexpr int kColumns = 8;

    ChallengeItemList() = default;
    ChallengeItemList(const ChallengeItemList& other);
    ChallengeItemList& operator=(const ChallengeItemList& other);

    static SString GetColumnTitle(int column);
    static std::int32_t GetColumnWidth(int column);
    // The name of the column layout.
    static const char* GetLayoutName() { return "ChallengeItems"; }
    // The text of a cell; columns 5 and 6 are drawn and answer the empty text.
    SString GetCellText(std::int32_t row, int column) const;
    // Sorts by the column, ascending or the other way.
    void Sort(int column, bool ascending);

    std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
    ChallengeItem* GetItem(std::int32_t row) const;
    // Appends a copy.
    void Append(const ChallengeItem& challenge);
    void Clear() { items_.clear(); }

    ChallengeItem* FindByChallenger(std::int32_t challengerId) const;
    ChallengeItem* FindByTargetId(std::int32_t targetId) const;
    ChallengeItem* FindByChallengerAndTarget(std::int32_t challengerId,
                                             std::int32_t targetId) const;
    // Each removal takes the first match only and answers whether it removed one.
    bool RemoveByChallenger(std::int32_t challengerId);
    bool RemoveByTargetId(std::int32_t targetId);
    // The open seek of the challenger (addressed to the server); direct challenges stay.
    bool RemoveOpenSeekOf(std::int32_t challengerId);
    bool RemoveSame(const ChallengeItem& challenge);
    // Copies the challenge over the first one that is the same; false when none is.
    bool ReplaceSame(const ChallengeItem& challenge);
    bool HasMirrorOf(const ChallengeItem& challenge) const;

private:
    template <typename Match> ChallengeItem* FindFirst(Match match) const;
    template <typename Match> bool RemoveFirst(Match match);

    std::vector<std::unique_ptr<ChallengeItem>> items_;
};
