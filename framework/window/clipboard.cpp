/*
 * Copies text, bitmaps, raw blocks and a program-private pointer to the platform clipboard and
 * reads them back, by two separate routes. The Clipboard functions translate exchange numbers into
 * platform formats through a table kept in ZWData, and open the clipboard through OpenHeld, which
 * leaves it open for later calls until ReleaseHeldClipboard closes it. A format can also be
 * offered without data; RenderRequested then asks the registered Clipboard objects for it. The
 * OleClipboard functions take platform formats directly and gather data in one shared source,
 * which reaches the clipboard only when DoClip or Clear hands it over.
 */
#include "framework/window/clipboard.h"

#include "framework/window/rzoledatasource.h"
#include "framework/window/zwdata.h"
#include "platform/system/module.h"
#include "platform/system/uiservice.h"
#include "platform/window/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The private format is registered under the module path, cut to this many characters.
constexpr std::uint32_t MaxModulePath = 256;
// Names of foreign formats are read up to this many characters.
constexpr int MaxFormatName = 255;

// The table of exchange formats, built on first use; null outside the library.
ExchangeFormatTable* Table() {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return nullptr;
    if (!data->clipboardFormats) {
        char path[MaxModulePath + 1] = {};
        plat::GetModuleFileName(path, sizeof path);
        // Must run before the table is built, because the "Private" row copies this value.
        data->privateClipboardFormat = plat::RegisterClipboardFormat(path);
        const unsigned long file = plat::RegisterClipboardFormat("File");
        // Row order matters, since lookups take the first match. ExchangeBitmap stands in two
        // rows: by number it finds CF_BITMAP, while CF_BITMAP and CF_DIB both lead back to
        // ExchangeBitmap.
        data->clipboardFormats.reset(new ExchangeFormatTable{{
            {ExchangeText, "Text", plat::CF_TEXT},
            {ExchangeBitmap, "Bitmap", plat::CF_BITMAP},
            {ExchangeBitmap, "DIB", plat::CF_DIB},
            {ExchangeMetaFile, "GDIMetaFile", plat::CF_METAFILEPICT},
            {ExchangePrivate, "Private", data->privateClipboardFormat},
            {ExchangeFile, "File", file},
            {55, "DIF", plat::CF_DIF},
            {54, "SYLK", plat::CF_SYLK},
            {56, "TIFF", plat::CF_TIFF},
            {57, "OEM-Text", plat::CF_OEMTEXT},
            {59, "Palette", plat::CF_PALETTE},
            {60, "PenData", plat::CF_PENDATA},
            {61, "Riff", plat::CF_RIFF},
            {62, "Wave", plat::CF_WAVE},
        }});
    }
    return data->clipboardFormats.get();
}

// A format offered on demand is asked for: every Clipboard object's Request may put it.
void RenderRequested(plat::UINT format) {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return;
    // Holds the platform format only while the loop runs, so that a handler can learn through
    // GetRequestFormat what is wanted.
    data->requestedFormat = format;
    // The loop walks a copy because a Clipboard constructed inside a handler adds itself to the
    // list, which may move the list's storage.
    const std::vector<Clipboard*> owners = data->clipboards;
    for (Clipboard* owner : owners)
        owner->Request();
    data->requestedFormat = 0;
}

// Opens the platform clipboard unless the library holds it open already; it stays open until
// the routed message being processed ends.
bool OpenHeld() {
    ZWData* data = GetPZWData();
    if (data == nullptr)
        return false;
    if (data->clipboardOpen)
        return true;
    // A failed open leaves the flag at 0, so the next call tries again.
    data->clipboardOpen = plat::OpenClipboard(nullptr) ? 1 : 0;
    return data->clipboardOpen != 0;
}

// A copy of the bitmap for the clipboard; reports its own failure in a message box.
plat::HBITMAP CopyBitmapHandle(plat::HBITMAP source) {
    plat::HBITMAP copy = plat::CopyBitmap(source);
    if (copy == nullptr)
        plat::GetUiService().MessageBox(nullptr, "Destination-Bitmap erzeugen failed",
                                        "CopyBitmapHandle", plat::MB_OK);
    return copy;
}

std::vector<ExchangeFormat>::const_iterator FindNumber(const ExchangeFormatTable& table,
                                                       unsigned long number) {
    return std::find_if(table.formats.begin(), table.formats.end(),
                        [number](const ExchangeFormat& f) { return f.number == number; });
}

bool IsBitmapFormat(plat::UINT format) {
    return format == plat::CF_BITMAP || format == plat::CF_DIB;
}

// Takes the text up to the first zero byte, or the whole block if there is none: the bytes 'a',
// 'b', 0, 'c' give "ab". Blocks can be longer than their text.
SString TextOfBlock(const plat::ByteBlock& block) {
    const auto end = std::find(block.begin(), block.end(), std::uint8_t{0});
    return SString(std::string(block.begin(), end).c_str());
}

} // namespace

// ---- Exchange ----

Exchange::Exchange() = default;

Exchange::Exchange(const Exchange& other) : requestHdl(other.requestHdl) {}

Exchange& Exchange::operator=(const Exchange& other) {
    requestHdl = other.requestHdl;
    return *this;
}

Exchange::~Exchange() = default;

// Hands back the replaced link so that the caller can restore it later.
Link Exchange::ChangeRequestHdl(const Link& handler) {
    Link previous = requestHdl;
    requestHdl = handler;
    return previous;
}

void Exchange::Request() {
    requestHdl.Call(this);
}

// A name already in the table, compared with case, gives its exchange number: "DIF" gives 55 and
// "DIB" gives ExchangeBitmap. A new name gets a row whose exchange number equals its platform
// format. 0 means failure.
unsigned long Exchange::RegisterFormatName(const SString& name) {
    ExchangeFormatTable* table = Table();
    if (table == nullptr)
        return 0;
    for (const ExchangeFormat& format : table->formats)
        if (std::strcmp(format.name.GetStr(), name.GetStr()) == 0)
            return format.number;
    const unsigned long platformFormat = plat::RegisterClipboardFormat(name.GetStr());
    if (platformFormat == 0)
        return 0;
    table->formats.push_back({platformFormat, name, platformFormat});
    return platformFormat;
}

SString Exchange::GetFormatName(unsigned long number) {
    if (ExchangeFormatTable* table = Table())
        if (auto found = FindNumber(*table, number); found != table->formats.end())
            return found->name;
    // The zeroed buffer makes the result an empty string when the platform writes no name.
    char name[MaxFormatName + 1] = {};
    plat::GetClipboardFormatName(static_cast<plat::UINT>(number), name, sizeof name);
    return SString(name);
}

// Numbers without a row pass through unchanged, so callers may also use a platform format as the
// number.
unsigned long Exchange::GetPlatformFormat(unsigned long number) {
    if (ExchangeFormatTable* table = Table())
        if (auto found = FindNumber(*table, number); found != table->formats.end())
            return found->platformFormat;
    return number;
}

// Not a strict inverse of GetPlatformFormat: CF_DIB becomes ExchangeBitmap, which translates back
// to CF_BITMAP.
unsigned long Exchange::GetExchangeNumber(unsigned long platformFormat) {
    if (ExchangeFormatTable* table = Table())
        for (const ExchangeFormat& format : table->formats)
            if (format.platformFormat == platformFormat)
                return format.number;
    return platformFormat;
}

// ---- Clipboard objects ----

Clipboard::Clipboard() {
    if (ZWData* data = GetPZWData())
        data->clipboards.push_back(this);
}

// A copy registers itself too, so it is asked for on-demand formats like its original.
Clipboard::Clipboard(const Clipboard& other) : Exchange(other), clearedHdl(other.clearedHdl) {
    if (ZWData* data = GetPZWData())
        data->clipboards.push_back(this);
}

// Assignment takes over the links only; both objects keep their own entries in the list.
Clipboard& Clipboard::operator=(const Clipboard& other) {
    Exchange::operator=(other);
    clearedHdl = other.clearedHdl;
    return *this;
}

Clipboard::~Clipboard() {
    if (ZWData* data = GetPZWData())
        std::erase(data->clipboards, this);
}

Link Clipboard::ChangeClearedHdl(const Link& handler) {
    Link previous = clearedHdl;
    clearedHdl = handler;
    return previous;
}

void Clipboard::Cleared() {
    // The link runs before the private pointer is forgotten, so a handler can still fetch it with
    // PastePrivateData, for instance to free what it points to.
    clearedHdl.Call(this);
    ZWData* data = GetPZWData();
    if (data != nullptr && data->privateDataPresent) {
        data->privateDataPresent = 0;
        data->privateData = nullptr;
    }
}

// ---- Clipboard operations ----

void Clipboard::Clear() {
    OpenHeld();
    plat::EmptyClipboard();
    // The private pointer lives beside the clipboard, not on it, so emptying the clipboard must
    // drop it separately. The object behind it is not deleted.
    if (ZWData* data = GetPZWData()) {
        data->privateDataPresent = 0;
        data->privateData = nullptr;
    }
}

int Clipboard::CopyString(const SString& text) {
    if (!OpenHeld())
        return 0;
    // The length includes the closing zero: "abc" is stored as 4 bytes.
    return plat::SetClipboardData(plat::CF_TEXT, text.GetStr(), text.Len() + 1) ? 1 : 0;
}

int Clipboard::CopyBitmap(const Bitmap& bitmap) {
    if (!OpenHeld())
        return 0;
    plat::HBITMAP copy = CopyBitmapHandle(bitmap.GetHBitmap());
    if (copy == nullptr) {
        plat::GetUiService().MessageBox(nullptr, "Copy Bitmap failed", "Clipboard", plat::MB_OK);
        return 0;
    }
    // On success the clipboard owns the copy and it must not be deleted here; on failure it is
    // still ours. The caller's bitmap is untouched either way.
    if (!plat::SetClipboardBitmap(copy)) {
        plat::DeleteObject(copy);
        return 0;
    }
    return 1;
}

// Only a one-byte marker goes to the clipboard; the pointer itself stays in ZWData and has meaning
// only inside this process. The caller keeps ownership and must keep the object alive while it can
// still be pasted.
int Clipboard::CopyPrivateData(void* pointer) {
    if (!OpenHeld() || Table() == nullptr)
        return 0;
    ZWData* data = GetPZWData();
    const std::uint8_t marker = 0;
    plat::SetClipboardData(data->privateClipboardFormat, &marker, 1);
    data->privateDataPresent = 1;
    data->privateData = pointer;
    return 1;
}

int Clipboard::CopyData(const void* bytes, unsigned long length, unsigned long number,
                        unsigned short) {
    if (!OpenHeld() || bytes == nullptr)
        return 0;
    const auto format = static_cast<plat::UINT>(GetPlatformFormat(number));
    return plat::SetClipboardData(format, bytes, length) ? 1 : 0;
}

// Offers a format without data: the null pointer with length 0 announces it, and the data is
// supplied later through RenderRequested. The render procedure is installed first so that it is in
// place once the format is visible.
int Clipboard::CopyRequest(unsigned long number) {
    if (!OpenHeld())
        return 0;
    plat::SetClipboardRenderProc(&RenderRequested);
    plat::SetClipboardData(static_cast<plat::UINT>(GetPlatformFormat(number)), nullptr, 0);
    // A bitmap is announced in both forms, so a reader of either one triggers the request.
    // GetRequestFormat reports ExchangeBitmap in both cases.
    if (number == ExchangeBitmap)
        plat::SetClipboardData(plat::CF_DIB, nullptr, 0);
    return 1;
}

SString Clipboard::PasteString() {
    plat::ByteBlock block;
    if (!OpenHeld() || !plat::GetClipboardData(plat::CF_TEXT, block))
        return SString();
    return TextOfBlock(block);
}

Bitmap Clipboard::PasteBitmap() {
    if (!OpenHeld())
        return Bitmap();
    plat::HBITMAP pasted = plat::GetClipboardBitmap();
    if (pasted == nullptr)
        return Bitmap();
    Bitmap bitmap(pasted);
    plat::DeleteObject(pasted);
    return bitmap;
}

// Needs no open clipboard, since the pointer comes from ZWData; null when no private data is
// present.
void* Clipboard::PastePrivateData() {
    ZWData* data = GetPZWData();
    return data ? data->privateData : nullptr;
}

int Clipboard::PasteData(void* target, unsigned long length, unsigned long number) {
    plat::ByteBlock block;
    const auto format = static_cast<plat::UINT>(GetPlatformFormat(number));
    if (target == nullptr || !OpenHeld() || !plat::GetClipboardData(format, block))
        return 0;
    // Copies the smaller of the two sizes: with a length of 10 and a block of 4 bytes, 4 are
    // written and the other 6 stay as they were. The result 1 does not tell whether data was cut
    // off; GetDataLen gives the full size.
    std::memcpy(target, block.data(), std::min<std::size_t>(length, block.size()));
    return 1;
}

unsigned long Clipboard::GetDataLen(unsigned long number) {
    if (!OpenHeld())
        return 0;
    plat::ByteBlock block;
    // The size is taken from the DIB form because CF_BITMAP stands for a handle, not a block of
    // bytes.
    if (number == ExchangeBitmap)
        return plat::GetClipboardData(plat::CF_DIB, block) ? block.size() : 0;
    const auto format = static_cast<plat::UINT>(GetPlatformFormat(number));
    return plat::GetClipboardData(format, block) ? block.size() : 0;
}

unsigned short Clipboard::GetFormatCount() {
    int count = plat::CountClipboardFormats();
    // The two bitmap forms count as one exchange format: text, CF_BITMAP and CF_DIB are 3 platform
    // formats but give 2. GetFormat must skip in the same way, or its indexes would not match this
    // count.
    if (plat::IsClipboardFormatAvailable(plat::CF_BITMAP) &&
        plat::IsClipboardFormatAvailable(plat::CF_DIB))
        --count;
    return static_cast<unsigned short>(count);
}

// Walks the platform's formats to the zero-based index. With CF_TEXT, CF_BITMAP, CF_DIB and
// CF_WAVE present, index 1 gives ExchangeBitmap and index 2 gives 62, as CF_DIB takes no position.
// 0 means no such index or a clipboard that would not open.
unsigned long Clipboard::GetFormat(unsigned short index) {
    if (index >= GetFormatCount() || !OpenHeld())
        return 0;
    bool bitmapSeen = false;
    unsigned short position = 0;
    for (plat::UINT format = plat::EnumClipboardFormats(0); format != 0;
         format = plat::EnumClipboardFormats(format)) {
        if (IsBitmapFormat(format)) {
            if (bitmapSeen)
                continue; // the second of the pair shares the first one's position
            bitmapSeen = true;
        }
        if (position++ == index)
            return GetExchangeNumber(format);
    }
    return 0;
}

bool Clipboard::HasFormat(unsigned long number) {
    if (number == ExchangeBitmap)
        return plat::IsClipboardFormatAvailable(plat::CF_BITMAP) ||
               plat::IsClipboardFormatAvailable(plat::CF_DIB);
    // Answered from the flag in ZWData rather than the platform, because the marker byte is
    // useless without the pointer kept there.
    if (number == ExchangePrivate) {
        ZWData* data = GetPZWData();
        return data != nullptr && data->privateDataPresent != 0;
    }
    return plat::IsClipboardFormatAvailable(static_cast<plat::UINT>(GetPlatformFormat(number)));
}

bool Clipboard::HasString() {
    return plat::IsClipboardFormatAvailable(plat::CF_TEXT);
}

// Meant for a Request handler: outside RenderRequested the stored format is 0.
unsigned long Clipboard::GetRequestFormat() {
    ZWData* data = GetPZWData();
    return GetExchangeNumber(data ? data->requestedFormat : 0);
}

void ReleaseHeldClipboard() {
    ZWData* data = GetPZWData();
    if (data == nullptr || !data->clipboardOpen)
        return;
    plat::CloseClipboard();
    // Without this reset OpenHeld would take the closed clipboard for open, and later calls would
    // work on it unopened.
    data->clipboardOpen = 0;
}

// ---- OleClipboard ----

RZOleDataSource* OleClipboard::m_pDataSource = nullptr;
// True once the current source has been handed to the clipboard, which makes the next Put start a
// new one.
bool OleClipboard::m_bClipDone = false;
bool OleClipboard::m_bPutDone = false;

// The source and m_bClipDone are shared by all objects and survive this; data put through an
// earlier object and not yet clipped stays pending.
OleClipboard::OleClipboard() {
    m_bPutDone = false;
}

// Puts collect in one source until it is handed over: after Put, Put, DoClip, Put, the first two
// share a source and the last begins another. The reference is valid only until the source is
// replaced.
RZOleDataSource& OleClipboard::FreshSource() {
    if (m_pDataSource == nullptr || m_bClipDone) {
        delete m_pDataSource; // what it handed over stays with the clipboard
        m_pDataSource = new RZOleDataSource;
        m_bClipDone = false;
    }
    return *m_pDataSource;
}

void OleClipboard::Put(void* data, unsigned int length, unsigned short format) {
    FreshSource().CacheGlobalData(format, data, length);
    m_bPutDone = true;
    m_bClipDone = false;
}

void OleClipboard::Put(const SString& text) {
    Put(const_cast<char*>(text.GetStr()), text.Len() + 1, plat::CF_TEXT);
}

void OleClipboard::PutDelayed(unsigned short format, const Link& render) {
    RZOleDataSource& source = FreshSource();
    source.SetRenderLink(render);
    source.DelayRenderData(format);
    m_bPutDone = true;
    m_bClipDone = false;
}

// Does nothing before the first Put or Clear. The source is kept afterwards and deleted only when
// FreshSource replaces it.
void OleClipboard::DoClip() {
    if (m_pDataSource == nullptr)
        return;
    m_pDataSource->SetClipboard();
    m_bClipDone = true;
}

void OleClipboard::Clear() {
    RZOleDataSource& source = FreshSource();
    // A source still waiting for DoClip is reused here, so its pending data is dropped as well.
    source.Empty();
    source.SetClipboard();
    m_bClipDone = true;
}

void OleClipboard::Flush() {
    plat::OleFlushClipboard();
}

bool OleClipboard::HasFormat(unsigned short format) {
    return plat::OleGetClipboard()->HasFormat(format);
}

SString OleClipboard::GetString() {
    plat::ByteBlock block;
    if (!plat::OleGetClipboard()->GetData(plat::CF_TEXT, block))
        return SString();
    return TextOfBlock(block);
}

bool OleClipboard::Get(void* target, unsigned int length, unsigned short format) {
    // Held in a variable so that the format test and the fetch ask the same data object, even if
    // the clipboard changes in between.
    std::shared_ptr<plat::DataObject> data = plat::OleGetClipboard();
    plat::ByteBlock block;
    if (target == nullptr || !data->HasFormat(format) || !data->GetData(format, block))
        return false;
    std::memcpy(target, block.data(), std::min<std::size_t>(length, block.size()));
    return true;
}
