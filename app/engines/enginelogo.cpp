/*
 * Turns BMP bytes from a file or from memory into a logo. Both factories check the size before
 * they copy, then hand over to the byte constructor, which decides what the logo keeps. A failure
 * gives an empty logo and no error. The installed painter is one plain pointer for the process,
 * set and read without a lock.
 */
#include "app/engines/enginelogo.h"

#include <fstream>
#include <iterator>

namespace {

EngineLogoPainter* installedLogoPainter = nullptr;

// The file size a BMP header states (little-endian at offset 2); 0 without the "BM" mark.
std::uint32_t StatedBmpSize(const std::uint8_t* bytes) {
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return 0;
    // Each byte is widened before its shift, as a last byte of 128 or more would overflow int. The
    // bytes 36 10 00 00 (hex) give 0x1036 = 4150.
    return static_cast<std::uint32_t>(bytes[2]) | static_cast<std::uint32_t>(bytes[3]) << 8 |
           static_cast<std::uint32_t>(bytes[4]) << 16 | static_cast<std::uint32_t>(bytes[5]) << 24;
}

} // namespace

EngineLogo::EngineLogo(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < kBmpFileHeaderBytes || bytes.size() > kMaxEngineLogoBytes)
        return;
    const std::uint32_t stated = StatedBmpSize(bytes.data());
    if (stated < kBmpFileHeaderBytes || stated > bytes.size())
        return;
    // Bytes behind the stated size are dropped: 5000 bytes stating 4150 keep 4150.
    bytes.resize(stated);
    bmp = std::move(bytes);
}

EngineLogo EngineLogo::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return EngineLogo();
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    // A failed tellg gives -1, which the lower bound catches before the length sizes the vector.
    if (length < static_cast<std::streamoff>(kBmpFileHeaderBytes) ||
        length > static_cast<std::streamoff>(kMaxEngineLogoBytes))
        return EngineLogo();
    file.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), length))
        return EngineLogo();
    return EngineLogo(std::move(bytes));
}

// The memory must be readable for as many bytes as its header states, since no length comes with
// the pointer.
EngineLogo EngineLogo::FromResource(const std::uint8_t* data) {
    if (data == nullptr)
        return EngineLogo();
    const std::uint32_t stated = StatedBmpSize(data);
    if (stated < kBmpFileHeaderBytes || stated > kMaxEngineLogoBytes)
        return EngineLogo();
    return EngineLogo(std::vector<std::uint8_t>(data, data + stated));
}

void SetEngineLogoPainter(EngineLogoPainter* painter) {
    installedLogoPainter = painter;
}

EngineLogoPainter* GetEngineLogoPainter() {
    return installedLogoPainter;
}

// "Rook 12 x64" has its first digit at 5 and the cut moves back to 4, giving "Rook"; "3Rooks" and
// a name without digits stay whole.
SString LogoNameText(const SString& name) {
    const std::string text = name.GetStr();
    std::size_t digit = 0;
    while (digit < text.size() && (text[digit] < '0' || text[digit] > '9'))
        ++digit;
    if (digit == 0 || digit == text.size())
        return name;
    std::size_t end = digit;
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return SString(text.substr(0, end).c_str());
}
