#include "framework/draw/animatedgif.h"

#include "framework/base/direntry.h"
#include "platform/system/filesystem.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::size_t GifHeaderSize = 13;
constexpr int MaxCodes = 4096;
constexpr int MaxCodeSize = 12;
// The largest logical screen played: its canvas and every frame on it stay below 64 MB.
constexpr std::int64_t MaxScreenPixels = std::int64_t(1) << 24;
// An LZW code of at most 12 bits stands for at most 4096 pixels: no frame holds more pixels
// than this many times the bytes of its image data (the true bound is about 2730).
constexpr std::int64_t MaxPixelsPerDataByte = 4096;
constexpr int DisposalLeave = 4;
constexpr int DisposalBackground = 8;
constexpr int DisposalPrevious = 12;
constexpr std::chrono::milliseconds SleepStep{100};
constexpr std::chrono::milliseconds PollStep{10};

// Interlaced rows: pass k starts at row InterlaceStart[k] and steps by InterlaceStep[k].
constexpr int InterlaceStart[4] = {0, 4, 2, 1};
constexpr int InterlaceStep[4] = {8, 8, 4, 2};

int Le16(const std::uint8_t* at) {
    return at[0] | at[1] << 8;
}

bool RestoresArea(int disposal) {
    return disposal == DisposalBackground || disposal == DisposalPrevious;
}

} // namespace

AnimatedGif::AnimatedGif(Window* parent, int borderWidth) : parent(parent), border(borderWidth) {
    background.ChangeColor(Color(ColorButtonFace));
}

AnimatedGif::~AnimatedGif() {
    if (playState == StatePlaying)
        playState = StateStopRequested;
    WaitForThread();
    plat::DeleteObject(canvas);
    plat::DeleteObject(window);
}

void AnimatedGif::CreatePlatformWindow() {
    if (window == nullptr)
        window = plat::CreateScreenBitmap(std::max(outputSize.Width(), 1),
                                          std::max(outputSize.Height(), 1));
}

void AnimatedGif::WaitForThread() {
    while (running)
        std::this_thread::sleep_for(PollStep);
    if (thread.joinable())
        thread.join();
}

void AnimatedGif::FreeData() {
    plat::DeleteObject(canvas);
    canvas = nullptr;
    globalColors.clear();
    data.clear();
    pixels.clear();
    cursor = 0;
    screenWidth = screenHeight = backgroundIndex = 0;
    disposal = delay = transparentIndex = 0;
    transparent = false;
}

// ---- Loading ----

// GIF header, little-endian: 0 "GIF87a" or "GIF89a"; 6 u16 screen width; 8 u16 screen
// height; 10 packed (bit 7: global table, bits 0-2: its size); 11 background index;
// 12 aspect (unused); then the global colour table of 3-byte entries.
int AnimatedGif::Load(const DirEntry& path) {
    Stop();
    WaitForThread();
    FreeData();
    DirEntry file(path);
    file.ChangeExtension("anm");
    SString full = file.GetFull();
    std::ifstream in(plat::ToLinuxPath(std::string_view(full.GetStr(), full.Len())),
                     std::ios::binary);
    if (!in)
        return Refuse(LoadFault::CannotRead);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (bytes.size() < GifHeaderSize || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F' ||
        bytes[3] != '8' || (bytes[4] != '7' && bytes[4] != '9') || bytes[5] != 'a')
        return Refuse(LoadFault::CannotRead);
    screenWidth = Le16(&bytes[6]);
    screenHeight = Le16(&bytes[8]);
    if (std::int64_t(screenWidth) * screenHeight > MaxScreenPixels)
        return Refuse(LoadFault::ScreenTooLarge);
    const std::uint8_t packed = bytes[10];
    backgroundIndex = bytes[11];
    std::size_t tableBytes = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
    if (bytes.size() < GifHeaderSize + tableBytes)
        return Refuse(LoadFault::CannotRead);
    globalColors.assign(bytes.begin() + GifHeaderSize, bytes.begin() + GifHeaderSize + tableBytes);
    data.assign(bytes.begin() + GifHeaderSize + tableBytes, bytes.end());
    if (!FramesFitTheirData())
        return Refuse(LoadFault::LargerThanItsBytes);
    loadFault = LoadFault::None;
    if (plat::HBITMAP first = FirstImage()) {
        outputSize = Size(frameWidth + 2 * border, frameHeight + 2 * border);
        if (window != nullptr) {
            plat::DeleteObject(window);
            window = nullptr;
            CreatePlatformWindow();
        }
        plat::DeleteObject(first);
    }
    return 1;
}

// Forgets what was read and keeps the reason; answers Load's failure.
int AnimatedGif::Refuse(LoadFault fault) {
    FreeData();
    loadFault = fault;
    return 0;
}

// Walks the blocks as the player does, without decoding: each frame's area may be at most
// MaxPixelsPerDataByte times the bytes of its image data, so that decoding every frame once
// costs at most a fixed multiple of the file's size. A structure the walk cannot follow ends
// it; the player stops at the same place.
bool AnimatedGif::FramesFitTheirData() {
    cursor = 0;
    bool fits = true;
    while (fits && cursor < data.size()) {
        const std::uint8_t kind = data[cursor++];
        if (kind == 0x2C) {
            if (data.size() - cursor < 10)
                break;
            const std::uint8_t* d = &data[cursor];
            const std::int64_t area = std::int64_t(Le16(d + 4)) * Le16(d + 6);
            const std::size_t table = (d[8] & 0x80) ? 3 * (std::size_t(2) << (d[8] & 7)) : 0;
            cursor += 10; // the descriptor and the minimum code size
            if (data.size() - cursor < table)
                break;
            cursor += table;
            fits = area <= std::int64_t(CountSubBlockBytes()) * MaxPixelsPerDataByte;
        } else if (kind == 0x21 && cursor < data.size()) {
            ++cursor; // the extension's label
            if (!SkipSubBlocks())
                break;
        } else {
            break;
        }
    }
    cursor = 0;
    return fits;
}

// The bytes of the data sub-blocks from the cursor, which moves past their terminator; a
// sub-block reaching beyond the data ends them, as it ends the decoder's reading.
std::size_t AnimatedGif::CountSubBlockBytes() {
    std::size_t total = 0;
    while (cursor < data.size()) {
        const std::size_t length = data[cursor++];
        if (length == 0 || length > data.size() - cursor)
            break;
        total += length;
        cursor += length;
    }
    return total;
}

// ---- Frame search ----

plat::HBITMAP AnimatedGif::FirstImage() {
    cursor = 0;
    return NextImage();
}

// Skips data sub-blocks from the cursor up to and including their terminator; false when a
// sub-block would reach beyond the data.
bool AnimatedGif::SkipSubBlocks() {
    while (cursor < data.size()) {
        std::size_t length = data[cursor++];
        if (length == 0)
            return true;
        if (length > data.size() - cursor)
            return false;
        cursor += length;
    }
    return false;
}

plat::HBITMAP AnimatedGif::NextImage() {
    // The trailer sends the search back to the start once; data without any image then
    // ends the search instead of looping for ever.
    bool wrapped = false;
    while (cursor < data.size()) {
        const std::uint8_t kind = data[cursor++];
        if (kind == 0x00 || kind == 0x3B) {
            if (wrapped)
                return nullptr;
            wrapped = true;
            cursor = 0;
            continue;
        }
        if (kind == 0x2C)
            return TakeIt();
        if (kind != 0x21 || cursor >= data.size())
            return nullptr;
        const std::uint8_t label = data[cursor++];
        if (label == 0xF9) {
            // Graphic control: size byte (4), packed, delay (u16), transparent index.
            if (data.size() - cursor < 5)
                return nullptr;
            const std::uint8_t packed = data[cursor + 1];
            disposal = packed & 0x1C;
            transparent = (packed & 1) != 0;
            delay = Le16(&data[cursor + 2]);
            transparentIndex = data[cursor + 4];
        } else if (label != 0x01 && label != 0xFE && label != 0xFF) {
            return nullptr;
        }
        if (!SkipSubBlocks())
            return nullptr;
    }
    cursor = 0;
    return nullptr;
}

// ---- Frame decoding ----

// Image descriptor after 0x2C, little-endian: u16 left, top, width, height; packed (bit 7:
// local table, bit 6: interlaced, bits 0-2: table size); then the local table, the minimum
// code size and the LZW data sub-blocks.
plat::HBITMAP AnimatedGif::TakeIt() {
    if (data.size() - cursor < 10)
        return nullptr;
    const std::uint8_t* d = &data[cursor];
    frameLeft = Le16(d);
    frameTop = Le16(d + 2);
    int width = Le16(d + 4);
    int height = Le16(d + 6);
    framePacked = d[8];
    cursor += 9;
    // A frame is never larger than the logical screen it is drawn on.
    if (width == 0 || height == 0 || width > screenWidth || height > screenHeight)
        return nullptr;
    frameWidth = width;
    frameHeight = height;

    plat::RGBQUAD colors[256] = {};
    const std::uint8_t* table = globalColors.data();
    std::size_t entries = globalColors.size() / 3;
    if (framePacked & 0x80) {
        entries = std::size_t(2) << (framePacked & 7);
        if (data.size() - cursor < entries * 3)
            return nullptr;
        table = &data[cursor];
        cursor += entries * 3;
    }
    for (std::size_t i = 0; i < entries; ++i)
        colors[i] = plat::RGBQUAD{table[i * 3 + 2], table[i * 3 + 1], table[i * 3], 0};
    if (transparent)
        transparentColor = plat::COLORREF(colors[transparentIndex].rgbRed) |
                           plat::COLORREF(colors[transparentIndex].rgbGreen) << 8 |
                           plat::COLORREF(colors[transparentIndex].rgbBlue) << 16;

    if (cursor >= data.size())
        return nullptr;
    const int minimum = data[cursor++];
    if (minimum < 1 || minimum >= MaxCodeSize)
        return nullptr;
    stride = (width + 3) & ~3;
    pixels.assign(std::size_t(stride) * std::size_t(height), 0);
    column = row = pass = 0;
    bitBuffer = 0;
    bitsLeft = blockLength = blockTaken = 0;
    dataEnded = false;
    initialCodeSize = minimum + 1;
    codeSize = initialCodeSize;

    const int clear = 1 << minimum;
    const int end = clear + 1;
    const int firstFree = clear + 2;
    std::vector<std::uint16_t> prefix(MaxCodes, 0);
    std::vector<std::uint8_t> suffix(MaxCodes, 0);
    for (int i = 0; i < clear; ++i)
        suffix[std::size_t(i)] = std::uint8_t(i);
    std::vector<std::uint8_t> stack;
    stack.reserve(MaxCodes);
    int nextFree = firstFree;
    int previous = 0;

    // Outputs the string of `code` and returns its first character; -1 for a broken chain.
    auto outputString = [&](int code) -> int {
        stack.clear();
        while (code >= clear) {
            int before = prefix[std::size_t(code)];
            if (before >= code)
                return -1;
            stack.push_back(suffix[std::size_t(code)]);
            code = before;
        }
        Output(std::uint8_t(code));
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            Output(*it);
        return code;
    };
    auto addEntry = [&](int first) {
        if (nextFree >= MaxCodes)
            return;
        prefix[std::size_t(nextFree)] = std::uint16_t(previous);
        suffix[std::size_t(nextFree)] = std::uint8_t(first);
        ++nextFree;
        if (nextFree == (1 << codeSize) && codeSize < MaxCodeSize)
            ++codeSize;
    };

    bool failed = false;
    for (int code = GetCode(); code >= 0 && code != end; code = GetCode()) {
        if (code == clear) {
            codeSize = initialCodeSize;
            nextFree = firstFree;
            do
                code = GetCode();
            while (code == clear);
            if (code < 0 || code == end)
                break;
            if (code >= firstFree) {
                failed = true;
                break;
            }
            Output(std::uint8_t(code));
            previous = code;
            continue;
        }
        int first;
        if (code < nextFree) {
            first = outputString(code);
        } else {
            first = outputString(previous);
            if (first >= 0)
                Output(std::uint8_t(first));
        }
        if (first < 0) {
            failed = true;
            break;
        }
        addEntry(first);
        previous = code < nextFree ? code : nextFree - 1;
    }
    // The rest of the image data up to its terminator.
    cursor += std::size_t(blockLength - blockTaken);
    if (failed || !SkipSubBlocks())
        return nullptr;

    plat::BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biBitCount = 8;
    header.biClrUsed = 256;
    header.biClrImportant = 256;
    return plat::CreateDIBitmap(header, colors, pixels.data(), pixels.size());
}

// Reads from the current sub-block, starting the next when it is used up; the end of the
// data (a terminator or a sub-block reaching beyond it) yields 0xFF and marks the data ended.
int AnimatedGif::GetByte() {
    if (blockTaken == blockLength) {
        if (cursor >= data.size() || data[cursor] == 0 ||
            std::size_t(data[cursor]) >= data.size() - cursor) {
            dataEnded = true;
            blockLength = blockTaken = 0;
            return 0xFF;
        }
        blockLength = data[cursor++];
        blockTaken = 0;
    }
    ++blockTaken;
    return data[cursor++];
}

int AnimatedGif::GetCode() {
    while (bitsLeft < codeSize) {
        int byte = GetByte();
        if (dataEnded)
            return -1;
        bitBuffer |= std::uint32_t(byte) << bitsLeft;
        bitsLeft += 8;
    }
    int code = int(bitBuffer & ((1u << codeSize) - 1));
    bitBuffer >>= codeSize;
    bitsLeft -= codeSize;
    return code;
}

void AnimatedGif::Output(std::uint8_t pixel) {
    if (row < frameHeight && column < frameWidth)
        pixels[std::size_t(row) * std::size_t(stride) + std::size_t(column)] = pixel;
    if (++column < frameWidth)
        return;
    column = 0;
    if (!(framePacked & 0x40)) {
        ++row;
        return;
    }
    row += InterlaceStep[pass];
    while (row >= frameHeight && pass < 3) {
        ++pass;
        row = InterlaceStart[pass];
    }
}

// ---- Playing ----

bool AnimatedGif::Play() {
    if (running)
        return false;
    if (window == nullptr || data.empty() || playState == StatePlaying)
        return true;
    if (thread.joinable())
        thread.join();
    cursor = 0;
    playState = StatePlaying;
    thread = std::thread(&AnimatedGif::Play1, this);
    return true;
}

void AnimatedGif::Stop() {
    if (playState != StatePlaying)
        return;
    playState = StateStopRequested;
    while (playState != StateStopped)
        std::this_thread::sleep_for(PollStep);
}

void AnimatedGif::SetBackgroundTexture(const Texture& texture) {
    bool wasRunning = running || playState == StatePlaying;
    if (playState == StatePlaying)
        playState = StateStopRequested;
    WaitForThread();
    background = texture;
    if (wasRunning)
        Play();
}

void AnimatedGif::EraseCanvas(plat::HBITMAP target, int offsetX, int offsetY) const {
    plat::BITMAP size;
    if (!plat::GetObject(target, &size))
        return;
    Bitmap tile = background.GetBitmap();
    Size tileSize = tile.GetSize();
    plat::HBITMAP tileBits = tile.GetHBitmap();
    if (!background.IsBMP() || tileBits == nullptr || tileSize.Width() <= 0 ||
        tileSize.Height() <= 0) {
        plat::FillBitmapArea(target, 0, 0, size.bmWidth, size.bmHeight,
                             plat::COLORREF(static_cast<unsigned long>(background.GetColor())));
        return;
    }
    // Tiles aligned so that the pattern continues across the window.
    int startX = -((offsetX % tileSize.Width() + tileSize.Width()) % tileSize.Width());
    int startY = -((offsetY % tileSize.Height() + tileSize.Height()) % tileSize.Height());
    for (int y = startY; y < size.bmHeight; y += tileSize.Height())
        for (int x = startX; x < size.bmWidth; x += tileSize.Width())
            plat::CopyBitmapArea(target, x, y, tileSize.Width(), tileSize.Height(), tileBits, 0, 0,
                                 plat::CLR_NONE);
}

void AnimatedGif::Play1() {
    running = true;
    while (canvasBusy.exchange(true))
        std::this_thread::sleep_for(PollStep);
    plat::DeleteObject(canvas);
    canvas = plat::CreateScreenBitmap(screenWidth, screenHeight);
    EraseCanvas(canvas, 0, 0);
    canvasBusy = false;
    disposal = DisposalLeave;
    plat::HBITMAP saved = nullptr;
    int savedLeft = 0, savedTop = 0, savedWidth = 0, savedHeight = 0;

    while (playState != StateStopRequested) {
        const auto cycleStart = std::chrono::steady_clock::now();
        while (canvasBusy.exchange(true))
            std::this_thread::sleep_for(PollStep);
        if (saved != nullptr) {
            plat::CopyBitmapArea(canvas, savedLeft, savedTop, savedWidth, savedHeight, saved, 0, 0,
                                 plat::CLR_NONE);
            plat::DeleteObject(saved);
            saved = nullptr;
        }
        disposal = 0;
        if (plat::HBITMAP frame = NextImage()) {
            if (RestoresArea(disposal) &&
                (saved = plat::CreateScreenBitmap(frameWidth, frameHeight))) {
                savedLeft = frameLeft, savedTop = frameTop;
                savedWidth = frameWidth, savedHeight = frameHeight;
                plat::CopyBitmapArea(saved, 0, 0, frameWidth, frameHeight, canvas, frameLeft,
                                     frameTop, plat::CLR_NONE);
            }
            plat::CopyBitmapArea(canvas, frameLeft, frameTop, frameWidth, frameHeight, frame, 0, 0,
                                 plat::CLR_NONE);
            plat::DeleteObject(frame);
        }
        plat::CopyBitmapArea(window, border, border, screenWidth, screenHeight, canvas, 0, 0,
                             plat::CLR_NONE);
        canvasBusy = false;

        const std::chrono::milliseconds wait(delay > 0 ? delay * 10 : DefaultDelayMs);
        do
            std::this_thread::sleep_for(SleepStep);
        while (playState != StateStopRequested &&
               std::chrono::steady_clock::now() - cycleStart < wait);
    }
    plat::DeleteObject(saved);
    // Not running before stopped: Stop returns on the stopped state, and its caller must then
    // see the animation as not running and be able to play it again.
    running = false;
    playState = StateStopped;
}

// ---- Painting ----

void AnimatedGif::Paint(const CRectangle& rect) {
    if (window == nullptr)
        return;
    if (!running)
        DrawFirstFrame();
}

void AnimatedGif::DrawFirstFrame() {
    plat::HBITMAP frame = FirstImage();
    if (frame == nullptr)
        return;
    if (transparent) {
        plat::HBITMAP under = plat::CreateScreenBitmap(frameWidth, frameHeight);
        EraseCanvas(under, border, border);
        plat::CopyBitmapArea(window, border, border, frameWidth, frameHeight, under, 0, 0,
                             plat::CLR_NONE);
        plat::DeleteObject(under);
    }
    plat::CopyBitmapArea(window, border, border, frameWidth, frameHeight, frame, 0, 0,
                         transparent ? transparentColor : plat::CLR_NONE);
    plat::DeleteObject(frame);
}
