#pragma once
// The clipboard: data objects that offer one block per clipboard format (some rendered only
// when asked for), the process's clipboard with its open/empty/set/get calls, registered
// formats, and the OLE-style calls that hand a whole data object to the clipboard. Backed by
// the Qt clipboard; formats map to MIME types so other programs see texts, images and files.
#include "platform/system/messagequeue.h"
#include "platform/window/gdiobject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Predefined clipboard formats.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_SYLK = 4;
constexpr UINT CF_DIF = 5;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;
constexpr UINT CF_PENDATA = 10;
constexpr UINT CF_RIFF = 11;
constexpr UINT CF_WAVE = 12;
constexpr UINT CF_HDROP = 15;

// The bytes of one format.
using ByteBlock = std::vector<std::uint8_t>;
// Renders a format offered on demand into the block; false when there is no data.
using RenderProc = std::function<bool(UINT format, ByteBlock& data)>;

// Data in several clipboard formats, in the order they were offered. A bitmap offers the
// device-independent bitmap as well and the other way round (made when asked for).
class DataObject {
public:
    // Empty.
    DataObject();
    // Frees the blocks and bitmaps.
    ~DataObject();
    DataObject(const DataObject&) = delete;
    DataObject& operator=(const DataObject&) = delete;

    // Offers a copy of the bytes under the format (replacing what it offered before).
    void SetData(UINT format, const void* data, std::size_t size);
    // Offers the bitmap under CF_BITMAP; the object takes the handle over.
    void SetBitmap(HBITMAP bitmap);
    // Offers the format for rendering on demand; render is called once, on the first request.
    void SetDelayed(UINT format, RenderProc render);
    // Offers the paths under CF_HDROP (a file-drop list).
    void SetFileNames(const std::vector<std::string>& paths);
    // Forgets every format.
    void Clear();

    // Whether the format is offered.
    bool HasFormat(UINT format) const;
    // The offered formats in enumeration order (made ones after the others).
    std::vector<UINT> GetFormats() const;
    // The bytes of the format, rendered first when offered on demand; false when none.
    bool GetData(UINT format, ByteBlock& data);
    // A new bitmap of CF_BITMAP or CF_DIB (the caller owns it); null when none.
    HBITMAP GetBitmap();
    // The paths of a CF_HDROP list; false when there is none or it is damaged.
    bool GetFileNames(std::vector<std::string>& paths);
    // Renders every format still offered on demand.
    void RenderAll();

private:
    struct Entry;
    Entry* Find(UINT format);
    const Entry* Find(UINT format) const;
    bool Render(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries;
};

// Opens the clipboard for the owner (null: no window); false when another owner holds it open.
BOOL OpenClipboard(HWND owner);
// Closes the clipboard; false when it was not open.
BOOL CloseClipboard();
// Empties the clipboard and makes the opener its owner; false when it is not open.
BOOL EmptyClipboard();
// Puts a copy of the bytes under the format; with null data the format is announced for
// rendering on demand through the render procedure of SetClipboardRenderProc. Needs the
// clipboard open, except while a format is being rendered. False on failure.
BOOL SetClipboardData(UINT format, const void* data, std::size_t size);
// Puts the bitmap under CF_BITMAP (the clipboard takes the handle over); false when the
// clipboard is not open or the bitmap is null.
BOOL SetClipboardBitmap(HBITMAP bitmap);
// The procedure that renders formats announced with null data (the owner's render request):
// it calls SetClipboardData with the format's bytes. Empty: announced formats stay empty.
void SetClipboardRenderProc(std::function<void(UINT format)> render);
// Whether the clipboard offers the format.
BOOL IsClipboardFormatAvailable(UINT format);
// The number of formats the clipboard offers.
int CountClipboardFormats();
// The format after `previous` in the clipboard's enumeration (0 starts); 0 at the end.
UINT EnumClipboardFormats(UINT previous);
// The bytes of the format on the clipboard; false when none.
BOOL GetClipboardData(UINT format, ByteBlock& data);
// A new bitmap made of the clipboard's bitmap (the caller owns it); null when none.
HBITMAP GetClipboardBitmap();

// The format registered under the name (ASCII case ignored): the same name always gives the
// same number, 0xC000 and up; 0 for a null or empty name.
UINT RegisterClipboardFormat(const char* name);
// Copies the registered format's name into the buffer (size characters, NUL included) and
// answers its length; 0 for predefined or unknown formats.
int GetClipboardFormatName(UINT format, char* buffer, int size);

// Hands the data object to the clipboard (null empties the clipboard).
void OleSetClipboard(std::shared_ptr<DataObject> data);
// The clipboard's data object (our own one, or one made of another program's data); an empty
// object when the clipboard holds nothing.
std::shared_ptr<DataObject> OleGetClipboard();
// Renders every format of the clipboard's data object that is still offered on demand.
void OleFlushClipboard();

} // namespace plat
