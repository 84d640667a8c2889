/*
 * Keeps the challenges and, beside them, a list of pointers to them as rows, which must be rebuilt
 * whenever the challenges are refilled or sorted.
 */
#include "app/onlinewin/challenges/challengelistitems.h"

#include "app/online/models/challengeitem.h"

ChallengeListItems::ChallengeListItems() : ItemList(ChallengeItemList::kColumns) {
    name = SString(ChallengeItemList::GetLayoutName());
}

ChallengeListItems::~ChallengeListItems() {
    rows_.RemoveAll();
}

ChallengeItem* ChallengeListItems::GetChallenge(int row) const {
    if (row < 0 || row >= challenges_.GetCount())
        return nullptr;
    return challenges_.GetItem(row);
}

MinListItem* ChallengeListItems::GetItem(int row) {
    return GetChallenge(row);
}

void ChallengeListItems::RebuildRows() {
    rows_.RemoveAll();
    for (int row = 0; row < challenges_.GetCount(); ++row)
        rows_.Append(challenges_.GetItem(row));
}

bool ChallengeListItems::Sort(int column, bool toggle) {
    if (column < 0 || column >= ChallengeItemList::kColumns)
        return false;
    // The flip comes first, so the sort below already uses the new direction. A column stored as
    // ascending becomes descending, and Sort, which takes "ascending", gets false; without toggle
    // the stored direction is applied again.
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    challenges_.Sort(column, !IsSortDescending(column));
    RebuildRows();
    return true;
}

void ChallengeListItems::OnDoubleClick(int row) {
    if (onActivate && GetChallenge(row))
        onActivate(row);
}

void ChallengeListItems::OnClick(int row) {
    if (onDescribe && GetChallenge(row))
        onDescribe(row);
}
