/*
 * Turns the layer's clipboard calls into operations on a data object that Qt's clipboard holds
 * wrapped in a QMimeData. Writes reach it through OwnCurrent, which finds or publishes the
 * process's own object; reads go through Current, which returns that object or converts foreign
 * MIME data into a new one. A format is held as bytes, as a bitmap handle or as a renderer run at
 * the first read. While a renderer runs, renderingObject leads what it puts to the object being
 * rendered. Outside rendering, EmptyClipboard, SetClipboardData and SetClipboardBitmap need
 * OpenClipboard first; the reading calls do not check it.
 */
#include "platform/window/clipboard.h"

#include "platform/window/clipboard_qt.h"
#include "platform/window/gdiobject_qt.h"
#include "platform/window/guiapp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace plat {

namespace {

// ---- little-endian helpers for the packed layouts ----

void PutU32(ByteBlock& out, std::size_t offset, std::uint32_t value) {
    // The lowest byte goes first whatever the machine's own order: 0x12345678 is stored as 78 56
    // 34 12. The block must already reach to offset + 4, as nothing here makes it grow.
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU16(ByteBlock& out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<std::uint8_t>(value);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t GetU32(const std::uint8_t* in) {
    // The top byte is made unsigned before its shift, because a byte of 0x80 or more moved up by
    // 24 does not fit a signed int. No length is known here, so callers check the block's size
    // first.
    return in[0] | (in[1] << 8) | (in[2] << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

std::uint16_t GetU16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

// ---- packed device-independent bitmaps ----
// Layout: BITMAPINFOHEADER (offset 0 biSize u32, 4 biWidth i32, 8 biHeight i32, 12 biPlanes
// u16, 14 biBitCount u16, 16 biCompression u32, 20 biSizeImage u32, 24 and 28 the resolutions
// i32, 32 biClrUsed u32, 36 biClrImportant u32), then the colour table (4 bytes per entry:
// blue, green, red, reserved), then the rows.

constexpr std::size_t InfoHeaderSize = 40;

// The bitmap as a 32-bit bottom-up packed DIB; empty when it cannot be read.
ByteBlock PackedDibOf(HBITMAP bitmap) {
    BITMAP description;
    if (!GetObject(bitmap, &description))
        return {};
    BITMAPINFOHEADER header;
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biBitCount = 32;
    // Rows of 32-bit pixels need no padding, so a bitmap of 2 x 3 gives 8 * 3 = 24 bytes of rows
    // and a block of 40 + 24 = 64 bytes.
    header.biSizeImage =
        static_cast<std::uint32_t>(DIBRowBytes(header.biWidth, 32) * header.biHeight);
    ByteBlock dib(InfoHeaderSize + header.biSizeImage);
    // The rows are written straight behind the space kept for the header, with no colour table
    // between them, since 32-bit pixels carry their colours themselves. A positive height in the
    // header means that the bottom row comes first.
    if (GetDIBits(bitmap, header, nullptr, dib.data() + InfoHeaderSize) == 0)
        return {};
    PutU32(dib, 0, header.biSize);
    PutU32(dib, 4, static_cast<std::uint32_t>(header.biWidth));
    PutU32(dib, 8, static_cast<std::uint32_t>(header.biHeight));
    PutU16(dib, 12, header.biPlanes);
    PutU16(dib, 14, header.biBitCount);
    PutU32(dib, 16, header.biCompression);
    PutU32(dib, 20, header.biSizeImage);
    return dib;
}

// A new bitmap of a packed DIB; null when it is truncated or of a kind we do not read.
HBITMAP BitmapOfPackedDib(const ByteBlock& dib) {
    // The fixed header has to be there in full before any of its fields is read.
    if (dib.size() < InfoHeaderSize)
        return nullptr;
    const std::uint8_t* in = dib.data();
    BITMAPINFOHEADER header;
    header.biSize = GetU32(in);
    header.biWidth = static_cast<LONG>(GetU32(in + 4));
    header.biHeight = static_cast<LONG>(GetU32(in + 8));
    header.biPlanes = GetU16(in + 12);
    header.biBitCount = GetU16(in + 14);
    header.biCompression = GetU32(in + 16);
    header.biSizeImage = GetU32(in + 20);
    header.biClrUsed = GetU32(in + 32);
    // A header longer than 40 bytes is accepted, and its additional fields are skipped by starting
    // the colour table at biSize. Limiting biClrUsed to 256 also bounds the table allocated below.
    if (header.biSize < InfoHeaderSize || header.biSize > dib.size() ||
        header.biCompression != BI_RGB || header.biClrUsed > 256)
        return nullptr;
    // A count of 0 stands for the full palette of the bit depth: 8 bits give 1 << 8 = 256 entries,
    // so with a 40-byte header the rows start at 40 + 4 * 256 = 1064. Deeper bitmaps have no table
    // unless they declare one, and a declared one is skipped as well.
    std::size_t colorCount = header.biClrUsed;
    if (colorCount == 0 && header.biBitCount <= 8)
        colorCount = std::size_t{1} << header.biBitCount;
    const std::size_t bitsOffset = header.biSize + 4 * colorCount;
    if (bitsOffset > dib.size())
        return nullptr;
    std::vector<RGBQUAD> colors(colorCount);
    for (std::size_t i = 0; i < colorCount; ++i) {
        const std::uint8_t* quad = in + header.biSize + 4 * i;
        colors[i] = {quad[0], quad[1], quad[2], quad[3]};
    }
    // The rows are not measured against the width and height here; CreateDIBitmap is told how many
    // bytes are left for them.
    return CreateDIBitmap(header, colors.data(), in + bitsOffset, dib.size() - bitsOffset);
}

// ---- file-drop lists ----
// Layout: DROPFILES (offset 0 pFiles u32 = offset of the names, 4 and 8 the drop point i32,
// 12 fNC i32, 16 fWide i32), then 8-bit names, each ending in NUL, and one more NUL.

constexpr std::size_t DropFilesHeaderSize = 20;

// The single path "/a" gives 20 header bytes, 2 of the name, its NUL and the closing NUL, 24 in
// all. fWide stays 0, which marks the names as 8-bit and which ReadFileDropList insists on.
ByteBlock FileDropList(const std::vector<std::string>& paths) {
    ByteBlock list(DropFilesHeaderSize);
    PutU32(list, 0, DropFilesHeaderSize);
    for (const std::string& path : paths) {
        list.insert(list.end(), path.begin(), path.end());
        list.push_back(0);
    }
    list.push_back(0);
    return list;
}

bool ReadFileDropList(const ByteBlock& list, std::vector<std::string>& paths) {
    if (list.size() < DropFilesHeaderSize)
        return false;
    const std::uint32_t offset = GetU32(list.data());
    const std::uint32_t wide = GetU32(list.data() + 16);
    // The names may start later than byte 20 but not inside the header, and at least one byte must
    // follow the offset. Lists of wide characters are refused, because the loop below looks for
    // single NUL bytes.
    if (offset < DropFilesHeaderSize || offset >= list.size() || wide != 0)
        return false;
    std::size_t at = offset;
    // An empty name, that is a NUL where a name would start, ends the list; so does the end of the
    // block, which makes the closing NUL optional when reading. Names found before a cut-off one
    // stay in paths although the result is false.
    while (at < list.size() && list[at] != 0) {
        const auto end = std::find(list.begin() + at, list.end(), std::uint8_t{0});
        if (end == list.end())
            return false; // a name without its NUL: the list is cut short
        paths.emplace_back(list.begin() + at, end);
        at = static_cast<std::size_t>(end - list.begin()) + 1;
    }
    return true;
}

// ---- registered formats ----

constexpr UINT FirstRegisteredFormat = 0xC000;

struct FormatRegistry {
    // Guards names. RegisteredName returns a copy of the string, so nobody keeps a reference into
    // the vector after the lock is released, when another registration may move its contents.
    std::mutex lock;
    std::vector<std::string> names; // index i is format 0xC000 + i
};

FormatRegistry& Registry() {
    static FormatRegistry registry;
    return registry;
}

std::string RegisteredName(UINT format) {
    FormatRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    if (format < FirstRegisteredFormat || format - FirstRegisteredFormat >= registry.names.size())
        return {};
    return registry.names[format - FirstRegisteredFormat];
}

// ---- MIME types of the formats ----

constexpr const char* TextMime = "text/plain";
constexpr const char* ImageMime = "application/x-qt-image";
constexpr const char* UriListMime = "text/uri-list";
// Registered formats travel under Qt's own name for them, so Qt programs agree on them.
constexpr const char* RegisteredMimePrefix = "application/x-qt-windows-mime;value=\"";
// Other predefined formats travel under their number.
constexpr const char* NumberedMimePrefix = "application/x-wexelnet-format;value=";

// Both picture formats map to the one image type, so a picture is offered to Qt once. A registered
// format named "Abc" becomes application/x-qt-windows-mime;value="Abc"; a number with neither a
// case here nor a registered name travels as that number.
QString MimeOfFormat(UINT format) {
    switch (format) {
    case CF_TEXT:
        return TextMime;
    case CF_BITMAP:
    case CF_DIB:
        return ImageMime;
    case CF_HDROP:
        return UriListMime;
    default:
        break;
    }
    const std::string name = RegisteredName(format);
    if (!name.empty())
        return QString(RegisteredMimePrefix) + QString::fromStdString(name) + "\"";
    return QString(NumberedMimePrefix) + QString::number(format);
}

// The format of a MIME type of a registered or numbered format; 0 for others.
UINT FormatOfMime(const QString& mime) {
    if (mime.startsWith(RegisteredMimePrefix) && mime.endsWith("\"")) {
        const QString name = mime.mid(int(std::strlen(RegisteredMimePrefix)));
        // The rest after the prefix still ends in the quote, which chopped(1) removes. A name met
        // for the first time is registered on the spot, so reading another program's data can add
        // formats to the registry.
        return RegisterClipboardFormat(name.chopped(1).toStdString().c_str());
    }
    if (mime.startsWith(NumberedMimePrefix))
        return mime.mid(int(std::strlen(NumberedMimePrefix))).toUInt();
    return 0;
}

// A new bitmap holding the image.
HBITMAP BitmapOfImage(const QImage& image) {
    return NewScreenBitmap(image);
}

// Qt's view of a data object: it renders on demand whatever Qt or another program asks for.
class MimeBridge : public QMimeData {
public:
    // Shares ownership, so the data object lives at least as long as Qt keeps this wrapper, even
    // when the program has let go of its own pointer.
    explicit MimeBridge(std::shared_ptr<DataObject> data) : data(std::move(data)) {}

    std::shared_ptr<DataObject> Data() const { return data; }

    QStringList formats() const override {
        QStringList mimes;
        for (UINT format : data->GetFormats()) {
            const QString mime = MimeOfFormat(format);
            // CF_BITMAP and CF_DIB come with the same MIME type, and a data object lists both as
            // soon as it has one of them.
            if (!mimes.contains(mime))
                mimes.append(mime);
        }
        return mimes;
    }

    bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override {
        ByteBlock block;
        if (mime == TextMime) {
            if (!data->GetData(CF_TEXT, block))
                return {};
            // CF_TEXT ends at its first NUL, and bytes after it are not text. A block without a
            // NUL is taken whole.
            const auto end = std::find(block.begin(), block.end(), std::uint8_t{0});
            return QString::fromLatin1(reinterpret_cast<const char*>(block.data()),
                                       end - block.begin());
        }
        if (mime == ImageMime) {
            HBITMAP bitmap = data->GetBitmap();
            const QImage* pixels = BitmapImage(bitmap);
            // The pixels belong to the bitmap that is deleted on the next line, so the image
            // handed to Qt needs its own copy.
            QVariant image = pixels ? QVariant(pixels->copy()) : QVariant();
            DeleteObject(bitmap);
            return image;
        }
        if (mime == UriListMime) {
            std::vector<std::string> paths;
            if (!data->GetFileNames(paths))
                return {};
            QList<QVariant> urls;
            for (const std::string& path : paths)
                urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
            return urls;
        }
        // What is left are registered and numbered formats, which pass as raw bytes without
        // conversion.
        const UINT format = FormatOfMime(mime);
        if (format == 0 || !data->GetData(format, block))
            return {};
        return QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    }

private:
    std::shared_ptr<DataObject> data;
};

// ---- the process's clipboard ----

struct ClipboardState {
    bool open = false;
    // Compared by OpenClipboard only while open is set; null is a valid owner too.
    HWND openedBy = nullptr;
    std::function<void(UINT)> renderProc;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// The data object being rendered on demand, which SetClipboardData fills meanwhile.
thread_local DataObject* renderingObject = nullptr;

QClipboard* QtClipboard() {
    EnsureGuiApplication();
    return QGuiApplication::clipboard();
}

void Publish(std::shared_ptr<DataObject> data) {
    // QClipboard takes ownership of the QMimeData, so it is not deleted here.
    QtClipboard()->setMimeData(MimeFromDataObject(std::move(data)));
}

std::shared_ptr<DataObject> Current() {
    // For another program's data each call converts the contents anew, so a change to the returned
    // object would not reach the clipboard. Writers therefore use OwnCurrent.
    return DataObjectFromMime(QtClipboard()->mimeData());
}

// Our own data object on the clipboard, published anew when the clipboard holds another's.
std::shared_ptr<DataObject> OwnCurrent() {
    if (const auto* bridge = dynamic_cast<const MimeBridge*>(QtClipboard()->mimeData()))
        return bridge->Data();
    // Foreign contents are not carried over: the first write replaces them with an empty object,
    // and later writes find that object through the bridge and add to it.
    auto data = std::make_shared<DataObject>();
    Publish(data);
    return data;
}

} // namespace

// ---- DataObject ----

struct DataObject::Entry {
    // The setters all go through SetData, which clears the bytes, the bitmap and the renderer
    // before one of them is filled. An entry with none of the three counts as a known format
    // without data.
    UINT format = 0;
    ByteBlock data;
    std::shared_ptr<HBITMAP__> bitmap; // CF_BITMAP given as a handle
    RenderProc render;                 // set while the format waits for rendering
};

DataObject::DataObject() = default;

// Defined here, where Entry is a complete type, because destroying the owned entries needs its
// definition.
DataObject::~DataObject() = default;

DataObject::Entry* DataObject::Find(UINT format) {
    for (auto& entry : entries)
        if (entry->format == format)
            return entry.get();
    return nullptr;
}

const DataObject::Entry* DataObject::Find(UINT format) const {
    for (const auto& entry : entries)
        if (entry->format == format)
            return entry.get();
    return nullptr;
}

// An existing entry is reused, which keeps one entry per format and its place in the order of
// GetFormats. Null data stores no bytes whatever the size says; SetBitmap and SetDelayed use this
// to get an empty entry.
void DataObject::SetData(UINT format, const void* data, std::size_t size) {
    Entry* entry = Find(format);
    if (entry == nullptr) {
        entries.push_back(std::make_unique<Entry>());
        entry = entries.back().get();
        entry->format = format;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    entry->data.assign(bytes, bytes + (data ? size : 0));
    entry->bitmap.reset();
    entry->render = nullptr;
}

void DataObject::SetBitmap(HBITMAP bitmap) {
    SetData(CF_BITMAP, nullptr, 0);
    // The object takes over the handle and deletes it when the entry is overwritten, cleared or
    // destroyed, so the caller must not delete it afterwards.
    Find(CF_BITMAP)->bitmap.reset(bitmap, [](HBITMAP b) { DeleteObject(b); });
}

void DataObject::SetDelayed(UINT format, RenderProc render) {
    SetData(format, nullptr, 0);
    Find(format)->render = std::move(render);
}

void DataObject::SetFileNames(const std::vector<std::string>& paths) {
    const ByteBlock list = FileDropList(paths);
    SetData(CF_HDROP, list.data(), list.size());
}

void DataObject::Clear() {
    entries.clear();
}

bool DataObject::HasFormat(UINT format) const {
    if (Find(format) != nullptr)
        return true;
    if (format == CF_DIB)
        return Find(CF_BITMAP) != nullptr;
    if (format == CF_BITMAP)
        return Find(CF_DIB) != nullptr;
    return false;
}

std::vector<UINT> DataObject::GetFormats() const {
    std::vector<UINT> formats;
    for (const auto& entry : entries)
        formats.push_back(entry->format);
    // Either picture format can be made from the other, so the missing one is listed after those
    // really stored: text and a bitmap give CF_TEXT, CF_BITMAP, CF_DIB.
    if (HasFormat(CF_BITMAP) && Find(CF_DIB) == nullptr)
        formats.push_back(CF_DIB);
    if (HasFormat(CF_DIB) && Find(CF_BITMAP) == nullptr)
        formats.push_back(CF_BITMAP);
    return formats;
}

bool DataObject::Render(Entry& entry) {
    if (!entry.render)
        return true;
    // The renderer is taken out of the entry before it runs, so it runs once at most and a
    // renderer that asks for its own format does not call itself again. After a failure the entry
    // stays empty, and later reads find no data.
    RenderProc render = std::move(entry.render);
    entry.render = nullptr;
    const UINT format = entry.format;
    // The previous object is remembered because a renderer may itself cause another object to be
    // rendered; on return, puts go to the outer one again.
    DataObject* outer = renderingObject;
    renderingObject = this;
    ByteBlock block;
    const bool rendered = render(format, block);
    renderingObject = outer;
    // The entry is looked up again because the renderer may have changed the list of entries.
    // Returned bytes are used only if the renderer has put nothing into the entry itself.
    Entry* filled = Find(format); // the renderer may have put the data itself
    if (rendered && filled != nullptr && filled->data.empty() && !filled->bitmap)
        filled->data = std::move(block);
    return rendered;
}

// A bitmap handle is delivered as a packed DIB, for CF_BITMAP as well as CF_DIB, since only bytes
// can go into the block. A renderer that fails for the requested format ends the call without a
// look at the other picture format.
bool DataObject::GetData(UINT format, ByteBlock& data) {
    const bool bitmapFormat = format == CF_DIB || format == CF_BITMAP;
    Entry* entry = Find(format);
    if (entry != nullptr && !Render(*entry))
        return false;
    entry = Find(format);
    if (entry != nullptr && entry->bitmap)
        data = PackedDibOf(entry->bitmap.get());
    else if (entry != nullptr)
        data = entry->data;
    if (data.empty() && bitmapFormat) {
        // The other format of the pair may hold the picture (a renderer may have put it there).
        const UINT other = format == CF_DIB ? CF_BITMAP : CF_DIB;
        if (Entry* pair = Find(other); pair && Render(*pair)) {
            pair = Find(other);
            data = pair->bitmap ? PackedDibOf(pair->bitmap.get()) : pair->data;
        }
    }
    return !data.empty();
}

// The result is a new bitmap that the caller deletes: a copy of the stored handle, or one built
// from DIB bytes. A handle is preferred to CF_DIB, which saves the conversion.
HBITMAP DataObject::GetBitmap() {
    if (Entry* entry = Find(CF_BITMAP); entry && Render(*entry)) {
        entry = Find(CF_BITMAP);
        if (entry->bitmap)
            return CopyBitmap(entry->bitmap.get());
        if (!entry->data.empty())
            return BitmapOfPackedDib(entry->data);
    }
    if (Entry* entry = Find(CF_DIB); entry && Render(*entry))
        return BitmapOfPackedDib(Find(CF_DIB)->data);
    return nullptr;
}

bool DataObject::GetFileNames(std::vector<std::string>& paths) {
    ByteBlock list;
    return GetData(CF_HDROP, list) && ReadFileDropList(list, paths);
}

void DataObject::RenderAll() {
    // Counts by index and asks for the size each time, because a renderer may append entries,
    // which would invalidate the iterators of a range loop. One failed format does not stop the
    // rest.
    for (std::size_t i = 0; i < entries.size(); ++i)
        Render(*entries[i]);
}

// ---- Qt bridge ----

QMimeData* MimeFromDataObject(std::shared_ptr<DataObject> data) {
    return new MimeBridge(std::move(data));
}

std::shared_ptr<DataObject> DataObjectFromMime(const QMimeData* mime) {
    // The process's own data comes back as the very same object, with nothing converted and
    // waiting renderers still waiting.
    if (const auto* bridge = dynamic_cast<const MimeBridge*>(mime))
        return bridge->Data();
    auto data = std::make_shared<DataObject>();
    if (mime == nullptr)
        return data;
    if (mime->hasText()) {
        const QByteArray text = mime->text().toLatin1();
        // The extra byte is the NUL that QByteArray keeps behind its contents, so "ab" is stored
        // as 3 bytes.
        data->SetData(CF_TEXT, text.constData(), std::size_t(text.size()) + 1);
    }
    if (mime->hasImage())
        data->SetBitmap(BitmapOfImage(qvariant_cast<QImage>(mime->imageData())));
    std::vector<std::string> paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    if (!paths.empty())
        data->SetFileNames(paths);
    for (const QString& type : mime->formats()) {
        // Plain text, images and URL lists give 0 here, so the entries made for them above are not
        // overwritten with raw MIME bytes.
        if (const UINT format = FormatOfMime(type)) {
            const QByteArray bytes = mime->data(type);
            data->SetData(format, bytes.constData(), std::size_t(bytes.size()));
        }
    }
    return data;
}

// ---- the clipboard calls ----

BOOL OpenClipboard(HWND owner) {
    ClipboardState& state = State();
    // The same owner may open again, but openings are not counted: one CloseClipboard ends them
    // all.
    if (state.open && state.openedBy != owner)
        return false;
    state.open = true;
    state.openedBy = owner;
    return true;
}

BOOL CloseClipboard() {
    ClipboardState& state = State();
    if (!state.open)
        return false;
    state.open = false;
    state.openedBy = nullptr;
    return true;
}

BOOL EmptyClipboard() {
    if (!State().open)
        return false;
    // Publishes a new object instead of clearing the current one, which others may still hold
    // through OleGetClipboard.
    Publish(std::make_shared<DataObject>());
    return true;
}

BOOL SetClipboardData(UINT format, const void* data, std::size_t size) {
    // Comes before the check for an open clipboard, because a renderer runs whenever somebody
    // reads, and its data belongs to the object being read, not to whatever is on the clipboard by
    // then.
    if (renderingObject != nullptr) {
        renderingObject->SetData(format, data, size);
        return true;
    }
    if (!State().open || format == 0)
        return false;
    if (data != nullptr) {
        OwnCurrent()->SetData(format, data, size);
        return true;
    }
    // Null data promises the format for later. The render procedure is looked up when the data is
    // wanted, so the one set at that time is called, and it delivers through SetClipboardData
    // instead of the unused block. The local copy keeps it alive should it replace itself while
    // running.
    OwnCurrent()->SetDelayed(format, [](UINT requested, ByteBlock&) {
        const std::function<void(UINT)> render = State().renderProc;
        if (render)
            render(requested);
        return bool(render);
    });
    return true;
}

// On true the clipboard owns the bitmap; on false it still belongs to the caller.
BOOL SetClipboardBitmap(HBITMAP bitmap) {
    if (renderingObject != nullptr && bitmap != nullptr) {
        renderingObject->SetBitmap(bitmap);
        return true;
    }
    if (!State().open || bitmap == nullptr)
        return false;
    OwnCurrent()->SetBitmap(bitmap);
    return true;
}

void SetClipboardRenderProc(std::function<void(UINT format)> render) {
    State().renderProc = std::move(render);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return Current()->HasFormat(format);
}

int CountClipboardFormats() {
    return static_cast<int>(Current()->GetFormats().size());
}

// Start with 0 and pass each result back in until 0 returns. A previous format that is no longer
// on the clipboard also gives 0, so the walk ends instead of starting over.
UINT EnumClipboardFormats(UINT previous) {
    const std::vector<UINT> formats = Current()->GetFormats();
    auto next = formats.begin();
    if (previous != 0) {
        next = std::find(formats.begin(), formats.end(), previous);
        if (next != formats.end())
            ++next;
    }
    return next == formats.end() ? 0 : *next;
}

BOOL GetClipboardData(UINT format, ByteBlock& data) {
    return Current()->GetData(format, data);
}

HBITMAP GetClipboardBitmap() {
    return Current()->GetBitmap();
}

UINT RegisterClipboardFormat(const char* name) {
    if (name == nullptr || *name == '\0')
        return 0;
    FormatRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    // Names are compared without regard to ASCII case, and the first spelling is the one kept:
    // "Abc" and then "ABC" give the same number.
    for (std::size_t i = 0; i < registry.names.size(); ++i)
        if (strcasecmp(registry.names[i].c_str(), name) == 0)
            return FirstRegisteredFormat + static_cast<UINT>(i);
    // 0x4000 names fill the range from 0xC000 to 0xFFFF; one more would leave it.
    if (registry.names.size() >= 0x4000)
        return 0;
    registry.names.emplace_back(name);
    return FirstRegisteredFormat + static_cast<UINT>(registry.names.size() - 1);
}

int GetClipboardFormatName(UINT format, char* buffer, int size) {
    const std::string name = RegisteredName(format);
    if (name.empty() || buffer == nullptr || size <= 0)
        return 0;
    // One byte is kept for the NUL: a name of 8 characters with a size of 5 is cut to 4, and 4 is
    // returned.
    const int length = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), std::size_t(length));
    buffer[length] = '\0';
    return length;
}

void OleSetClipboard(std::shared_ptr<DataObject> data) {
    Publish(data ? std::move(data) : std::make_shared<DataObject>());
}

std::shared_ptr<DataObject> OleGetClipboard() {
    return Current();
}

void OleFlushClipboard() {
    // Runs the renderers still waiting in the process's own object, so that later reads no longer
    // depend on them.
    Current()->RenderAll();
}

} // namespace plat
