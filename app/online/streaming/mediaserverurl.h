#pragma once
// The publishing points a room lists (the server's message 120): MediaServerUrl is one point,
// MediaServerUrlList the list with its owns-items flag, StreamingItem one entry of the viewer's
// channel list.
#include "app/online/pubpointdata.h"
#include "common/pointerlist.h"

#include <cstdint>

class DataBuffer;

struct MediaServerUrl : RZPubPointData {};

class MediaServerUrlList : public PointerList<MediaServerUrl> {
public:
    // The most points a reader takes.
    static constexpr std::int32_t kMaxPoints = 1000;

    explicit MediaServerUrlList(bool owns = true) : PointerList(8, owns), owns(owns) {}
    // An owning list copies every point, another the pointers.
    MediaServerUrlList(const MediaServerUrlList& other);
    MediaServerUrlList& operator=(const MediaServerUrlList&) = delete;

    bool OwnsItems() const { return owns; }
    // The server form: an i32 count and that many points. False for a count outside
    // 0..kMaxPoints, a point cut short or a list that does not own its points; what was read
    // stays.
    bool ReadPayload(DataBuffer& buffer);
    void WritePayload(DataBuffer& buffer) const;

private:
    bool owns;
};

// One channel of the viewer's list: a copy of the point and its text, host + "/" + point name.
struct StreamingItem {
    explicit StreamingItem(const RZPubPointData& point);
    RZPubPointData point;
    SString text;
};
