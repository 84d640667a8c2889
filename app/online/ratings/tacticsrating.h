#pragma once
// Special ratings: small records that travel with a member's data in server messages. The
// only kind is the tactics rating of the online tactics training (kind 0): a moving rating
// over the sessions' results with the counts of tried and solved positions.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class DataBuffer;

// What one finished tactics session on the server reports.
struct TacticsSessionResult {
    std::int32_t solved = 0;
    std::int32_t failed = 0;
    // The session's rating value.
    std::int32_t rating = 0;
};

class SpecialRating {
public:
    // The packed form of 1 October 2007; earlier dates are implausible.
    static constexpr std::uint32_t kFirstDate = 1027905;

    virtual ~SpecialRating() = default;
    // The kind, which is also the rating's index in a SpecialRatingList.
    virtual std::int32_t GetKind() const = 0;
    virtual std::unique_ptr<SpecialRating> Clone() const = 0;
    virtual void Store(DataBuffer& buffer) const = 0;
    // Always true: a short buffer yields zeros.
    virtual bool Load(DataBuffer& buffer) = 0;
    // 0 when plausible, else a negative code.
    virtual int Validate() const = 0;
    virtual SString ToText() const = 0;
    virtual void FromText(const SString& text) = 0;

    // One more result in the moving rating: the plain average of the first ten, then a tenth
    // of the way toward each new one; the date becomes today.
    void AddSample(std::int32_t value);

    double rating = 0.0;
    std::int32_t sampleCount = 0;
    // A PackedDate word of the last update; 0 when never updated.
    std::int32_t lastDate = 0;

protected:
    SpecialRating() = default;
    SpecialRating(const SpecialRating&) = default;
    SpecialRating& operator=(const SpecialRating&) = default;

    // The rating's 8 bytes (the double's bits), then sample count and date (4 bytes each).
    void StoreBase(DataBuffer& buffer) const;
    bool LoadBase(DataBuffer& buffer);
    // Tokens 0 to 2 of the comma-separated text.
    void ParseBase(const SString& text);
    // "%f" of the rating, "," sample count, "," date.
    SString BaseText() const;
    // -1100 rating below 0, -1101 sample count below 0, -1102 a date before 1 October 2007,
    // -1103 a date after today; else 0.
    int ValidateBase() const;
};

class TacticsRating final : public SpecialRating {
public:
    TacticsRating() = default;

    std::int32_t GetKind() const override { return 0; }
    std::unique_ptr<SpecialRating> Clone() const override;
    // The base fields, then tried and solved counts: 24 bytes.
    void Store(DataBuffer& buffer) const override;
    bool Load(DataBuffer& buffer) override;
    // -1200 tried below 0, -1201 solved below 0, -1202 fewer tried than solved, -1203 fewer
    // tried than samples; then the base checks.
    int Validate() const override;
    SString ToText() const override;
    void FromText(const SString& text) override;

    // One finished session: its rating value as a sample, its positions counted.
    void AddSessionResult(const TacticsSessionResult& result);

    std::int32_t triedCount = 0;
    std::int32_t solvedCount = 0;
};
