#include "framework/window/dragdrop.h"

#include "framework/window/rzoledatasource.h"
#include "platform/window/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Dropped file names are taken up to this many characters.
constexpr std::size_t MaxDroppedPath = 260;

} // namespace

// ---- DragDataSource ----

DragDataSource::DragDataSource() = default;

DragDataSource::~DragDataSource() = default;

RZOleDataSource& DragDataSource::GetSource() {
    if (!source)
        source = std::make_unique<RZOleDataSource>();
    return *source;
}

// ---- DropData ----

DropData::DropData(unsigned short format, void* data, unsigned int length, unsigned long effects)
    : effects(effects), data(data), length(length), format(format) {}

DropData::DropData(unsigned short format, unsigned int length, unsigned long effects)
    : ownsData(true), effects(effects), data(new std::uint8_t[length]()), length(length),
      format(format) {}

DropData::DropData(const DropData& other) {
    CopyMembers(other);
}

DropData& DropData::operator=(const DropData& other) {
    if (this != &other) {
        if (ownsData)
            delete[] static_cast<std::uint8_t*>(data);
        CopyMembers(other);
    }
    return *this;
}

DropData::~DropData() {
    if (ownsData)
        delete[] static_cast<std::uint8_t*>(data);
}

void DropData::CopyMembers(const DropData& other) {
    ownsData = other.ownsData;
    effects = other.effects;
    length = other.length;
    format = other.format;
    data = other.data;
    if (ownsData) {
        data = new std::uint8_t[length];
        std::memcpy(data, other.data, length);
    }
}

void DropData::CopyFrom(void* source) {
    std::memcpy(data, source, length);
}

void DropData::CopyToDataSource(DragDataSource& source) const {
    source.GetSource().CacheGlobalData(format, data, length);
}

void DropData::CopyDelayedToDataSource(DragDataSource& source, const Link& render) const {
    RZOleDataSource& target = source.GetSource();
    target.SetRenderLink(render);
    target.DelayRenderData(format);
}

// ---- StringDropData ----

StringDropData::StringDropData() : DropData(plat::CF_TEXT, StringDropDataSize, 1) {}

StringDropData::StringDropData(const SString& text, unsigned long effects)
    : DropData(plat::CF_TEXT, StringDropDataSize, effects) {
    CopyFrom(text);
}

StringDropData::StringDropData(const StringDropData& other) = default;

StringDropData& StringDropData::operator=(const StringDropData& other) = default;

void StringDropData::CopyFrom(void* source) {
    auto* buffer = static_cast<char*>(data);
    std::strncpy(buffer, static_cast<const char*>(source), length - 1);
    buffer[length - 1] = '\0';
}

void StringDropData::CopyFrom(const SString& text) {
    CopyFrom(const_cast<char*>(text.GetStr()));
}

SString StringDropData::GetString() const {
    if (length == 0)
        return SString();
    return SString(static_cast<const char*>(data));
}

// ---- DropEvent ----

DropEvent::DropEvent(const Point& position, plat::DataObject* data)
    : position(position), data(data) {}

bool DropEvent::HasClipboardFormat(int format) const {
    return data != nullptr && data->HasFormat(static_cast<plat::UINT>(format));
}

bool DropEvent::HasFileNames() const {
    return HasClipboardFormat(plat::CF_HDROP);
}

bool DropEvent::FillDropData(DropData& target) const {
    plat::ByteBlock block;
    if (data == nullptr || !data->GetData(target.GetClipboardFormat(), block))
        return false;
    // CopyFrom reads the target's full length: a shorter block from another program is padded
    // with zeros, which also ends a text that came without its NUL.
    block.resize(std::max<std::size_t>(block.size(), target.GetNSize()) + 1, 0);
    target.CopyFrom(block.data());
    return true;
}

bool DropEvent::ExtractFileNames(PointerList<SString>& list) const {
    std::vector<std::string> paths;
    if (data == nullptr || !data->GetFileNames(paths))
        return false;
    for (const std::string& path : paths)
        list.Append(new SString(path.substr(0, MaxDroppedPath).c_str()));
    return !paths.empty();
}
