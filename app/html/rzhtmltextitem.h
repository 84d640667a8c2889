#pragma once
// An HTML text item: a text item whose text of each language is a whole HTML page, with the
// media-list record of the files its pages use.
#include "app/editor/rzbasetextitem.h"

class RZHtmlTextItem : public RZBaseTextItem {
public:
    // Most bytes of a stored text item record a reader takes.
    static constexpr int kMaxStoredSize = 0x40000;

    // An empty HTML text item with a text header (kind 3), stored flag 1, no media.
    RZHtmlTextItem();
    // An empty HTML text item of the database file.
    explicit RZHtmlTextItem(const DirEntry& databaseFile);

    // 19 when the header is a text header (kind 3), else 0.
    int GetType() const override;
    // False unless the other item is an HTML text item with equal pages.
    bool IsEqual(const RZBaseTextItem& other) const override;
    // 0x40000.
    int GetMaxStoredSize() const override { return kMaxStoredSize; }

    // The position of the item's record in the media list, -1 when it has no media files.
    std::int32_t GetMediaPosition() const { return mediaPosition; }
    // Sets the media-list position (the loader and the media copy do).
    void SetMediaPosition(std::int32_t position) { mediaPosition = position; }
    // True when the media files are packed into the item's media-list record.
    bool IsMediaPacked() const { return mediaPacked; }
    // Sets the packed-media flag (the loader does).
    void SetMediaPacked(bool packed) { mediaPacked = packed; }

private:
    std::int32_t mediaPosition = -1;
    bool mediaPacked = false;
};
