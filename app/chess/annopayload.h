#pragma once
// The small tagged payload record that some annotation entries carry: a code, a kind (0 none,
// 1 to 4) and an owned record of that kind. The records are copied and freed, never interpreted.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Payload of kind 1.
struct AnnoPayloadRecord1 {
    // An entry of three 16-bit words.
    struct Entry6 {
        std::uint16_t words[3] = {10, 30, 0};
    };
    // An entry of two 32-bit words.
    struct Entry8 {
        std::uint32_t words[2] = {0, 0};
    };
    std::array<std::uint16_t, 5> head = {0, 10, 0, 40, 40};
    std::array<SString, 3> firstTexts;
    std::array<std::vector<Entry6>, 2> shortTables;
    std::array<std::vector<Entry8>, 4> longTables;
    std::array<std::uint16_t, 5> tail = {10, 30, 0, 10, 30};
    std::array<std::uint8_t, 18> zeros = {};
    SString pieceText = "KQNBRP.x+";
    std::array<SString, 3> secondTexts;
    SString pieceLetters; // the notation letters, held as text
    std::uint32_t last = 0;
};

// Payload of kind 2.
struct AnnoPayloadRecord2 {
    std::array<std::uint16_t, 4> words = {};
    std::uint16_t word = 0;
    std::array<std::uint32_t, 6> longs = {};
    std::array<std::uint32_t, 2> extra = {};
};

// Payload of kind 3.
struct AnnoPayloadRecord3 {
    std::array<std::uint32_t, 2> words = {};
};

// Payload of kind 4.
struct AnnoPayloadRecord4 {
    std::array<std::uint16_t, 4> firstWords = {};
    SString firstText;
    std::array<std::uint16_t, 4> secondWords = {};
    SString secondText;
    std::uint16_t last = 0;
};

// A tagged payload: code 265 for every payload the factory makes, the kind and its record.
class AnnoPayload {
public:
    // Code of every payload made by Create.
    static constexpr std::uint16_t kCode = 265;

    // No payload (kind 0, code 0).
    AnnoPayload() = default;
    // A deep copy (Assign).
    AnnoPayload(const AnnoPayload& other);
    // A deep copy (Assign); self-assignment changes nothing.
    AnnoPayload& operator=(const AnnoPayload& other);
    ~AnnoPayload() = default;

    // Makes the payload of a kind (1..4; other kinds give 0) with its defaults; code 265.
    void Create(std::uint16_t kind);
    // Frees the payload; kind 0.
    void Destroy();
    // Makes this a kind-1 payload holding a copy of the record.
    void SetKind1(const AnnoPayloadRecord1& record);
    // Makes this a kind-2 payload holding a copy of the record.
    void SetKind2(const AnnoPayloadRecord2& record);
    // Makes this a kind-3 payload holding a copy of the record.
    void SetKind3(const AnnoPayloadRecord3& record);
    // Makes this a kind-4 payload holding a copy of the record.
    void SetKind4(const AnnoPayloadRecord4& record);
    // Copies code and kind, then the record.
    void Assign(const AnnoPayload& other);
    // Always an empty text.
    SString ToText() const;

    // The code.
    std::uint16_t GetCode() const { return code_; }
    // The kind, 0 none.
    std::uint16_t GetKind() const { return kind_; }
    // The kind-1 record, null for other kinds.
    const AnnoPayloadRecord1* GetKind1() const { return kind_ == 1 ? record1_.get() : nullptr; }
    // The kind-2 record, null for other kinds.
    const AnnoPayloadRecord2* GetKind2() const { return kind_ == 2 ? record2_.get() : nullptr; }
    // The kind-3 record, null for other kinds.
    const AnnoPayloadRecord3* GetKind3() const { return kind_ == 3 ? record3_.get() : nullptr; }
    // The kind-4 record, null for other kinds.
    const AnnoPayloadRecord4* GetKind4() const { return kind_ == 4 ? record4_.get() : nullptr; }

private:
    std::uint16_t code_ = 0;
    std::uint16_t kind_ = 0;
    std::unique_ptr<AnnoPayloadRecord1> record1_;
    std::unique_ptr<AnnoPayloadRecord2> record2_;
    std::unique_ptr<AnnoPayloadRecord3> record3_;
    std::unique_ptr<AnnoPayloadRecord4> record4_;
};
