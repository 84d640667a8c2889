/*
 * Reads room entries from a buffer, copies them with their media servers and finds them again by
 * room id. Read takes the fixed fields in transmitted order, then hands the closing block to
 * ReadExtension. FindById remembers where it found a room and checks that position against the
 * list before trusting it.
 */
#include "app/online/groupitem.h"

#include "app/core/data/databuffer.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

namespace {

// "Welcome.html" in the program language's HTML folder; empty before the settings exist.
SString DefaultWelcomePage() {
    const FrameParams* frame = GetFrameSettings();
    return frame ? frame->GetHtmlFile("Welcome").GetFull() : SString();
}

} // namespace

GroupItem::GroupItem() : welcomePage(DefaultWelcomePage()) {}

// The members first take their in-class defaults, which gives the assignment an empty owning
// server list to fill.
GroupItem::GroupItem(const GroupItem& other) {
    *this = other;
}

GroupItem& GroupItem::operator=(const GroupItem& other) {
    // Without this check, self-assignment would empty the server list below before copying from
    // it.
    if (this == &other)
        return *this;
    name = other.name;
    kind = other.kind;
    welcomeChanged = other.welcomeChanged;
    userCount = other.userCount;
    word3 = other.word3;
    roomId = other.roomId;
    folder = other.folder;
    word1 = other.word1;
    word2 = other.word2;
    welcomePage = other.welcomePage;
    secondText = other.secondText;
    flags = other.flags;
    short1 = other.short1;
    short2 = other.short2;
    entered = other.entered;
    extraText = other.extraText;
    mediaServers.RemoveAll();
    // The list owns its records, so each one is duplicated; sharing the pointers would delete them
    // twice.
    for (std::int32_t i = 0; i < other.mediaServers.GetCount(); ++i)
        mediaServers.Append(new RZPubPointData(*other.mediaServers[i]));
    word4 = other.word4;
    return *this;
}

bool GroupItem::Read(DataBuffer& buffer) {
    if (!buffer.ReadString(name, kMaxName))
        return false;
    kind = buffer.ReadInt();
    roomId = buffer.ReadInt();
    if (!buffer.ReadString(welcomePage, kMaxWelcomePage))
        return false;
    folder = buffer.ReadInt();
    word1 = buffer.ReadInt();
    word2 = buffer.ReadInt();
    flags = static_cast<std::uint32_t>(buffer.ReadInt());
    word3 = buffer.ReadInt();
    userCount = buffer.ReadInt();
    short1 = static_cast<std::uint16_t>(buffer.ReadShort());
    short2 = static_cast<std::uint16_t>(buffer.ReadShort());
    buffer.EnterBlock();
    // The result is kept rather than returned at once, so the block is left even when the
    // extension fails.
    const bool complete = ReadExtension(buffer);
    buffer.LeaveBlock();
    return complete;
}

bool GroupItem::ReadExtension(DataBuffer& buffer) {
    if (!buffer.ReadString(extraText, kMaxExtraText))
        return false;
    mediaServers.RemoveAll();
    const std::int32_t count = buffer.ReadInt();
    // Every record takes bytes of the block, so an inflated count ends with the block.
    for (std::int32_t i = 0; i < count && buffer.Available() > 0; ++i) {
        auto* server = new RZPubPointData;
        // Appended before it is read, so the list already owns the record when a failed read
        // returns early.
        mediaServers.Append(server);
        if (!server->ReadPayload(buffer))
            return false;
    }
    word4 = buffer.ReadInt();
    return true;
}

void GroupItem::SetWelcomePage(const SString& page) {
    welcomePage = page;
    welcomeChanged = 1;
}

void GroupItem::SetFlag4000(bool on) {
    // From the default 0x818, setting gives 0x4818 and clearing gives 0x818 again; the other bits
    // stay.
    flags = on ? flags | kFlag4000 : flags & ~kFlag4000;
}

bool GroupItem::IsSameRoom(const GroupItem& other) const {
    return roomId == other.roomId && name == other.name && kind == other.kind;
}

SString GroupItem::GetCountText() const {
    if (userCount == 0)
        return SString();
    SString text;
    text.Format("(%d)", userCount);
    return text;
}

void GroupItem::UpdateCount(const RoomCountPair& pair) {
    // A pair for another room changes nothing, so one pair can be offered to every entry.
    if (pair.first == roomId)
        userCount = pair.second;
}

GroupItem* GroupItemList::FindById(std::int32_t roomId) {
    const auto cached = positions_.find(roomId);
    // A cached position is used only while it still holds the room: the list may have changed.
    if (cached != positions_.end() && cached->second < GetCount() &&
        (*this)[cached->second]->roomId == roomId)
        return (*this)[cached->second];
    // Takes the first match and overwrites a stale position: if room 7 was cached at 3 and a
    // removal moved it to 2, the check above fails and the scan stores 2.
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if ((*this)[i]->roomId == roomId) {
            positions_[roomId] = i;
            return (*this)[i];
        }
    }
    return nullptr;
}
