/*
 * Keeps a running rating from samples, and for tactics also the counts of tried and solved
 * problems. The binary and the comma-separated text form share one field order, base values first
 * and the tactics counts after them, so a change to one side must be made to its counterpart.
 * Loading and parsing take values as they come; Validate is the separate step that checks them.
 */
#include "app/online/ratings/tacticsrating.h"

#include "app/core/data/databuffer.h"
#include "app/core/dates/packeddate.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kSettledSamples = 10;

double TokenDouble(const SString& text, unsigned n) {
    return std::strtod(text.GetToken(n, ',').GetStr(), nullptr);
}

// Text that does not start with a number gives 0, and no error is reported.
std::int32_t TokenInt(const SString& text, unsigned n) {
    return static_cast<std::int32_t>(std::strtol(text.GetToken(n, ',').GetStr(), nullptr, 10));
}

} // namespace

void SpecialRating::AddSample(std::int32_t value) {
    ++sampleCount;
    // A plain mean for the first nine samples, then a step of one tenth. Samples 1500 and 1600
    // give 1500, then 1550; once settled, a sample of 1700 moves 1500 to 1520. The test for 0
    // prevents a division by zero after a count of -1.
    const std::int32_t divisor =
        sampleCount == 0 || sampleCount >= kSettledSamples ? kSettledSamples : sampleCount;
    rating += (value - rating) / divisor;
    lastDate = static_cast<std::int32_t>(PackedDate().GetWord());
}

void SpecialRating::StoreBase(DataBuffer& buffer) const {
    buffer.WriteDouble(rating);
    buffer.WriteInt(sampleCount);
    buffer.WriteInt(lastDate);
}

bool SpecialRating::LoadBase(DataBuffer& buffer) {
    rating = buffer.ReadDouble();
    sampleCount = buffer.ReadInt();
    lastDate = buffer.ReadInt();
    return true;
}

void SpecialRating::ParseBase(const SString& text) {
    rating = TokenDouble(text, 0);
    sampleCount = TokenInt(text, 1);
    lastDate = TokenInt(text, 2);
}

SString SpecialRating::BaseText() const {
    SString text;
    text.Format("%f,%d,%d", rating, sampleCount, lastDate);
    return text;
}

int SpecialRating::ValidateBase() const {
    if (rating < 0.0)
        return -1100;
    if (sampleCount < 0)
        return -1101;
    const auto date = static_cast<std::uint32_t>(lastDate);
    // A date of 0 means none is set and passes.
    if (date != 0 && date < kFirstDate)
        return -1102;
    if (date > PackedDate().GetWord())
        return -1103;
    return 0;
}

std::unique_ptr<SpecialRating> TacticsRating::Clone() const {
    return std::make_unique<TacticsRating>(*this);
}

void TacticsRating::Store(DataBuffer& buffer) const {
    StoreBase(buffer);
    buffer.WriteInt(triedCount);
    buffer.WriteInt(solvedCount);
}

bool TacticsRating::Load(DataBuffer& buffer) {
    LoadBase(buffer);
    triedCount = buffer.ReadInt();
    solvedCount = buffer.ReadInt();
    return true;
}

int TacticsRating::Validate() const {
    if (triedCount < 0)
        return -1200;
    if (solvedCount < 0)
        return -1201;
    if (triedCount < solvedCount)
        return -1202;
    // Each session adds one sample, so this holds as long as a session has at least one attempt.
    if (triedCount < sampleCount)
        return -1203;
    return ValidateBase();
}

SString TacticsRating::ToText() const {
    SString text = BaseText();
    text += ",";
    text += static_cast<int>(triedCount);
    text += ",";
    text += static_cast<int>(solvedCount);
    return text;
}

void TacticsRating::FromText(const SString& text) {
    ParseBase(text);
    triedCount = TokenInt(text, 3);
    solvedCount = TokenInt(text, 4);
}

void TacticsRating::AddSessionResult(const TacticsSessionResult& result) {
    AddSample(result.rating);
    triedCount += result.solved + result.failed;
    solvedCount += result.solved;
}
