/*
 * Builds key records and the states derived from them. Headers number themselves from one shared
 * counter. A pose key copies the header it is given, so keys built from one header share a serial,
 * while the command factories start from a default key and so take a new serial each time.
 */
#include "app/game/characters/keyframe.h"

#include <atomic>

namespace {

// The function-local static is initialised on first use, even if a header is built during another
// file's static initialisation. fetch_add returns the value before the addition, so the first
// header gets serial 0.
std::atomic<std::int32_t>& SerialCounter() {
    static std::atomic<std::int32_t> counter{0};
    return counter;
}

} // namespace

CharCommandHeader::CharCommandHeader() : serial(SerialCounter().fetch_add(1)) {}

CharCommandHeader::CharCommandHeader(std::int32_t modeIn)
    : serial(SerialCounter().fetch_add(1)), mode(modeIn) {}

CharCommandHeader::CharCommandHeader(double timeIn)
    : time(timeIn), serial(SerialCounter().fetch_add(1)) {}

KeyFrame::KeyFrame(const dxmath::Matrix& matrixIn, const CharCommandHeader& headerIn,
                   const KeyAction& actionIn)
    : matrix(matrixIn), action(actionIn), header(headerIn) {}

KeyFrame KeyFrame::Command(std::int32_t kind, std::uint8_t byteParam1, std::int32_t intParam2) {
    KeyFrame key;
    key.kind = kind;
    key.byteParam1 = byteParam1;
    key.intParam2 = intParam2;
    return key;
}

KeyFrame KeyFrame::Record(std::any payload) {
    KeyFrame key;
    key.kind = 5;
    key.payload = std::move(payload);
    return key;
}

KeyFrame KeyFrame::Text(std::int32_t intParam, const SString& text) {
    KeyFrame key;
    key.kind = 6;
    key.intParam = intParam;
    key.text = text;
    return key;
}

KeyFrame KeyFrame::Pair(std::uint8_t byteParam2, std::uint8_t byteParam1) {
    KeyFrame key;
    key.kind = 7;
    key.byteParam2 = byteParam2;
    key.byteParam1 = byteParam1;
    return key;
}

KeyFrame KeyFrame::Short(std::int16_t shortParam, const SString& text2) {
    KeyFrame key;
    key.kind = 8;
    key.shortParam = shortParam;
    key.text2 = text2;
    return key;
}

FrameKeyState::FrameKeyState(const dxmath::Matrix& matrixIn, const KeyAction& actionIn)
    : matrix(matrixIn), action(actionIn) {}

// Parameters outside the key's kind keep their defaults: a kind 3 key made by Command with an
// intParam2 of 9 yields a state whose intParam2 is 0. The matrix and action aren't taken over, so
// a pose key needs the constructor above.
FrameKeyState::FrameKeyState(const KeyFrame& key) : kind(key.kind) {
    switch (kind) {
    case 1:
    case 3:
    case 4:
        byteParam1 = key.byteParam1;
        break;
    case 2:
        byteParam1 = key.byteParam1;
        intParam2 = key.intParam2;
        break;
    case 5:
        payload = key.payload;
        break;
    case 6:
        intParam = key.intParam;
        text = key.text;
        break;
    case 7:
        byteParam1 = key.byteParam1;
        byteParam2 = key.byteParam2;
        break;
    case 8:
        shortParam = key.shortParam;
        text2 = key.text2;
        break;
    default:
        break;
    }
}

FrameKeyState::FrameKeyState(const FrameKeyState& other) {
    *this = other;
}

FrameKeyState& FrameKeyState::operator=(const FrameKeyState& other) {
    if (this == &other)
        return *this;
    matrix = other.matrix;
    action = other.action;
    payload = other.payload;
    kind = other.kind;
    intParam = other.intParam;
    // Assigning from a state of another kind clears a text left by an earlier kind 6 state; the
    // other parameters are copied whatever the kind.
    text = other.kind == 6 ? other.text : SString();
    byteParam1 = other.byteParam1;
    byteParam2 = other.byteParam2;
    intParam2 = other.intParam2;
    shortParam = other.shortParam;
    text2 = other.text2;
    return *this;
}
