#pragma once
// ChallengeListItems: the item list of the challenge pane. It holds the pane's copy of the
// lobby's challenges (ChallengeItemList) with its columns and orders, and hands a double click
// and a click on a row to the pane's two callbacks.
#include "app/online/models/challengeitemlist.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <functional>

class ChallengeItem;

class ChallengeListItems : public ItemList {
public:
    ChallengeListItems();
    ~ChallengeListItems() override;

    ChallengeItemList& GetChallenges() { return challenges_; }
    ChallengeItem* GetChallenge(int row) const;
    // Lists the rows anew after the challenges changed.
    void RebuildRows();

    // ---- ItemList ----
    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override {
        return ChallengeItemList::GetColumnTitle(column);
    }
    int GetDefaultColumnWidth(int column) override {
        return ChallengeItemList::GetColumnWidth(column);
    }
    SString GetCellText(int row, int column) override {
        return challenges_.GetCellText(row, column);
    }
    SString GetName() override { return SString(ChallengeItemList::GetLayoutName()); }
    bool Sort(int column, bool toggle) override;
    void OnDoubleClick(int row) override;
    void OnClick(int row) override;

    // The pane's callbacks of a double-clicked and a clicked row.
    std::function<void(int row)> onActivate;
    std::function<void(int row)> onDescribe;

private:
    ChallengeItemList challenges_;
    // The challenges as the list control's rows (not owned).
    PointerList<ListItem> rows_{16, false};
};
