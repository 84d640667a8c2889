/*
 * Takes a packed version number apart, carries the record through a DataBuffer in a fixed field
 * order and turns it into readable text.
 */
#include "app/settings/programversion.h"

#include "app/core/data/databuffer.h"

namespace {

// The label of a product code: this program, or a neutral word for any other.
SString ProductLabel(std::uint16_t productCode) {
    return productCode == 100 ? SString("Ardenix") : SString("Program");
}

} // namespace

// For example 0x640C0203 gives product code 100, major 12, minor 2 and build 3, which ToText shows
// as "Ardenix 12.2.3".
ProgramVersion ProgramVersion::FromNumber(std::uint64_t number) {
    ProgramVersion version;
    version.productCode = static_cast<std::uint16_t>((number >> 24) & 0xFFF);
    version.major = static_cast<std::uint16_t>((number >> 16) & 0xFF);
    version.minor = static_cast<std::uint16_t>((number >> 8) & 0xFF);
    version.build = static_cast<std::uint16_t>(number & 0xFF);
    return version;
}

void ProgramVersion::Write(DataBuffer& buffer) const {
    // The list fixes the wire order; the struct declares minor before major, so copying its memory
    // would swap the two.
    for (std::uint16_t part : {productCode, major, minor, build, extra1, extra2})
        buffer.WriteShort(static_cast<std::int16_t>(part));
    buffer.WriteInt(static_cast<std::int32_t>(value1));
    buffer.WriteInt(static_cast<std::int32_t>(value2));
}

bool ProgramVersion::Read(DataBuffer& buffer) {
    // Must name the fields in the order Write uses.
    for (std::uint16_t* part : {&productCode, &major, &minor, &build, &extra1, &extra2})
        *part = static_cast<std::uint16_t>(buffer.ReadShort());
    value1 = static_cast<std::uint32_t>(buffer.ReadInt());
    value2 = static_cast<std::uint32_t>(buffer.ReadInt());
    return true;
}

SString ProgramVersion::ToText() const {
    return ProductLabel(productCode) + SString(" ") + SString(int(major)) + SString(".") +
           SString(int(minor)) + SString(".") + SString(int(build));
}
