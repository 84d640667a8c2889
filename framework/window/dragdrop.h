#pragma once
// Drag and drop values: DropData is the data a source window offers in one clipboard format,
// StringDropData a text of up to 65533 characters, DragDataSource the data source of one drag,
// and DropEvent what a target window is told while the pointer moves over it and at the drop.
#include "common/pointerlist.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

#include <memory>

class RZOleDataSource;

namespace plat {
class DataObject;
}

// The data source of one drag; deletes its source when it ends.
class DragDataSource {
public:
    // No source yet.
    DragDataSource();
    // Deletes the source.
    ~DragDataSource();
    DragDataSource(const DragDataSource&) = delete;
    DragDataSource& operator=(const DragDataSource&) = delete;

    // The source, made on first use.
    RZOleDataSource& GetSource();
    // Whether a source was made.
    bool HasSource() const { return source != nullptr; }

private:
    std::unique_ptr<RZOleDataSource> source;
};

class DropData {
public:
    // Refers to the caller's data (not owned).
    DropData(unsigned short format, void* data, unsigned int length, unsigned long effects);
    // An owned, zeroed buffer of the length.
    DropData(unsigned short format, unsigned int length, unsigned long effects);
    // Copies every member; owned data is duplicated so that each copy frees its own.
    DropData(const DropData& other);
    // As the copy constructor.
    DropData& operator=(const DropData& other);
    // Frees owned data.
    virtual ~DropData();

    // Copies length bytes from the source into the data.
    virtual void CopyFrom(void* source);

    // The clipboard format of the data.
    unsigned short GetClipboardFormat() const { return format; }
    // The allowed drop effects (copy 1, move 2, link 4).
    unsigned long GetDropEffect() const { return effects; }
    // The data.
    void* GetPData() const { return data; }
    // The length of the data in bytes.
    unsigned int GetNSize() const { return length; }

    // Offers a copy of the data to the drag's source under the format.
    void CopyToDataSource(DragDataSource& source) const;
    // Offers the format to the drag's source for rendering on demand through the link.
    void CopyDelayedToDataSource(DragDataSource& source, const Link& render) const;

protected:
    void CopyMembers(const DropData& other);

    bool ownsData = false;
    unsigned long effects = 0;
    void* data = nullptr;
    unsigned int length = 0;
    unsigned short format = 0;
};

// The capacity of a StringDropData buffer: 65533 characters and the final NUL, plus one.
inline constexpr unsigned int StringDropDataSize = 0xfffe;

// A text dragged as plain text.
class StringDropData : public DropData {
public:
    // An empty text, allowing a copy.
    StringDropData();
    // The text (cut to 65533 characters), allowing the effects.
    StringDropData(const SString& text, unsigned long effects);
    // Duplicates the buffer.
    StringDropData(const StringDropData& other);
    // Duplicates the buffer.
    StringDropData& operator=(const StringDropData& other);

    // Copies a NUL-terminated text into the buffer; the buffer's last byte stays NUL.
    void CopyFrom(void* source) override;
    // Copies the text into the buffer.
    void CopyFrom(const SString& text);
    // The buffer as text; empty when the length is 0.
    SString GetString() const;
};

// What a drop target is told about a drag over it.
class DropEvent {
public:
    // Effect 0 and no leave flag at the position (client pixels of the target) with the
    // drag's data (not owned).
    DropEvent(const Point& position, plat::DataObject* data);

    // 0 while dragging over; the effect being performed in Drop.
    unsigned long GetDropEffect() const { return effect; }
    // Sets the effect being performed.
    void SetDropEffect(unsigned long dropEffect) { effect = dropEffect; }
    // The pointer position in the target's client pixels.
    const Point& GetPosPixel() const { return position; }
    // Always false in the events the library makes.
    bool IsLeaveWindow() const { return leaveWindow; }

    // Whether the drag's data offers the format.
    bool HasClipboardFormat(int format) const;
    // Whether the drag's data offers dropped file names.
    bool HasFileNames() const;
    // The drag's data (not owned); null in an event made without data.
    plat::DataObject* GetDataObject() const { return data; }
    // Fills the DropData from the drag's data in its format; false when there is none.
    bool FillDropData(DropData& target) const;
    // Appends one new text per dropped file (at most 260 characters each) to the list, which
    // owns them; true when there was at least one.
    bool ExtractFileNames(PointerList<SString>& list) const;

private:
    unsigned long effect = 0;
    Point position;
    bool leaveWindow = false;
    plat::DataObject* data = nullptr;
};
