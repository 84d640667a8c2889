#pragma once
// The records of a character's key frames: the header every key carries (its time and the
// serial that ties the keys of one animation together across all bones), the action a pose
// key carries for the character layer, the key itself (a pose key with the bone's local
// matrix, or one of eight command kinds), and the state one animation step yields for a bone.
#include "app/game/direct3d/dxmath.h"
#include "framework/base/sstring.h"

#include <any>
#include <array>
#include <cstdint>

struct CharCommandHeader {
    double time = 0;
    std::int32_t serial = 0;
    const void* syncToken = nullptr;
    // On an animation's first key: 2 eased time, 3 eased with four-key blending, else linear.
    std::int32_t mode = 0;
    double extra = 0;

    // Each construction takes the next serial of the program-wide counter, which pushes from
    // several threads share (hence atomic); copies keep the serial.
    CharCommandHeader();
    explicit CharCommandHeader(std::int32_t mode);
    explicit CharCommandHeader(double time);
    CharCommandHeader(const CharCommandHeader&) = default;
    CharCommandHeader& operator=(const CharCommandHeader&) = default;
};

struct KeyAction {
    std::int32_t kind = 0;
    std::int32_t index1 = -1;
    std::int32_t index2 = -1;
    std::int32_t word = 0;
    dxmath::Vector3f point;
    std::array<std::int32_t, 6> words{};
    std::array<std::int32_t, 3> moreWords{};
    float blend = 0;
    std::uint8_t flag = 0;

    bool IsActive() const { return kind >= 1 && kind <= 5; }
};

struct KeyFrame {
    static constexpr std::int32_t kPoseKey = 0;

    dxmath::Matrix matrix = dxmath::Matrix::Identity();
    KeyAction action;
    std::int32_t kind = kPoseKey;
    std::uint8_t byteParam1 = 0;
    std::uint8_t byteParam2 = 0;
    std::int32_t intParam = 0;
    SString text;
    std::int32_t intParam2 = 0;
    CharCommandHeader header;
    // The command record of kind 5, the character layer's own type.
    std::any payload;
    std::int16_t shortParam = 0;
    SString text2;

    // A pose key.
    KeyFrame(const dxmath::Matrix& matrix, const CharCommandHeader& header,
             const KeyAction& action);
    // Command keys, each with a new header: kinds 1 to 4; 5; 6; 7; 8.
    static KeyFrame Command(std::int32_t kind, std::uint8_t byteParam1, std::int32_t intParam2);
    static KeyFrame Record(std::any payload);
    static KeyFrame Text(std::int32_t intParam, const SString& text);
    static KeyFrame Pair(std::uint8_t byteParam2, std::uint8_t byteParam1);
    static KeyFrame Short(std::int16_t shortParam, const SString& text2);

    bool IsCommand() const { return kind != kPoseKey; }

private:
    KeyFrame() = default;
};

struct FrameKeyState {
    dxmath::Matrix matrix = dxmath::Matrix::Identity();
    KeyAction action;
    std::any payload;
    std::int32_t kind = KeyFrame::kPoseKey;
    std::int32_t intParam = 0;
    SString text;
    std::uint8_t byteParam1 = 0;
    std::uint8_t byteParam2 = 0;
    std::int32_t intParam2 = 0;
    std::int16_t shortParam = 0;
    SString text2;

    FrameKeyState() = default;
    // A pose: the matrix and the action.
    FrameKeyState(const dxmath::Matrix& matrix, const KeyAction& action);
    // A command key's kind with the parameters of that kind.
    explicit FrameKeyState(const KeyFrame& key);
    // Copies take the text of kind 6 only from a state of kind 6.
    FrameKeyState(const FrameKeyState& other);
    FrameKeyState& operator=(const FrameKeyState& other);
};
