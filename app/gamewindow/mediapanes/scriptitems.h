#pragma once
// The script commands of a recording kept as list rows with their time stamps, and the list
// model that shows them: time, type, the game action they carry and the sequence number.
#include "app/core/lists/listitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"
#include "framework/base/sstring.h"

#include <cstdint>

// One recorded script command.
class ScriptItem : public ListItem {
public:
    // Time stamps count 100-nanosecond units from the start of the media.
    ScriptItem(const SString& type, const SString& data, std::int64_t timeStamp,
               std::int32_t sequence);

    const SString& GetType() const { return type; }
    const SString& GetData() const { return data; }
    std::int64_t GetTimeStamp() const { return timeStamp; }
    std::int32_t GetSequence() const { return sequence; }
    // For "GA" and "TEXT" the description of the game action carried, else the data text.
    SString DescribeAction() const;

private:
    SString data;
    SString type;
    std::int64_t timeStamp;
    std::int32_t sequence;
};

// Elapsed time given in hundredths of a second as hours, minutes, seconds and tenths
// ("0:01:05.3"), the form of the script list and the script log.
SString ElapsedTimeText(std::int64_t hundredths);

// The list model "ScriptItems", owning its items.
class ScriptItemList : public ItemList {
public:
    enum Column { kTimestamp, kType, kAction, kSequence, kColumnCount };

    ScriptItemList();
    // Copies every item too.
    ScriptItemList(const ScriptItemList& other);
    ScriptItemList& operator=(const ScriptItemList& other);
    ~ScriptItemList() override;

    void Add(ScriptItem* item) { items.Append(item); }

    MinListItem* GetItem(int row) override;
    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    SString GetCellText(int row, int column) override;
    RZListBase* GetItems() override { return &items; }

private:
    void InstallComparators();
    void CopyItems(const ScriptItemList& other);

    PointerList<ScriptItem> items{16, true};
};
