/*
 * Converts the formula between its fields, the wire block, a settings group and a line of text,
 * and tests challenges and challengers against it. Write and Read depend on one field order, Save
 * and Load on one set of key names. The tests are independent, each covering its own conditions,
 * so a caller combines those it needs. MatchesChallenge and MatchesPlayer let everything pass
 * while kActive is clear; the rating, stakes and connection tests do not look at that flag.
 */
#include "app/online/models/challengeformula.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockparams.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/memberrank.h"
#include "app/online/models/challengeitem.h"
#include "app/online/ratingset.h"
#include "app/online/ratingstakes.h"
#include "app/settings/rzconfig.h"

namespace {

// The heading of the formula's text.
constexpr std::int32_t kFormulaText = 2074;
// Player state bits of computer and centaur accounts.
constexpr std::uint32_t kComputerAccount = 0x800;
constexpr std::uint32_t kCentaurAccount = 0x1000;
// The rating category word of centaur games.
constexpr std::int32_t kCentaurRatingFlags = 16;

// " min-max<unit>" for a range that is not the plain one; the second part only when it differs.
void AppendRange(SString& text, std::int32_t minimum, std::int32_t maximum, const char* unit) {
    // The unit follows both numbers: 3 and 10 with "min" give " 3min-10min", 5 and 5 give " 5min".
    text += " ";
    text += minimum;
    text += unit;
    if (maximum > minimum) {
        text += "-";
        text += maximum;
        text += unit;
    }
}

} // namespace

void ChallengeFormula::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    // The ranges are held in 32 bits but travel in 16, so only values from -32768 to 32767 arrive
    // unchanged.
    for (std::int32_t value : {eloMin, eloMax, totalMin, totalMax, incrementMin, incrementMax})
        buffer.WriteShort(static_cast<std::int16_t>(value));
    buffer.WriteShort(minRank);
    buffer.WriteInt(flags);
    buffer.WriteShort(minThalers);
    buffer.EndBlock();
}

bool ChallengeFormula::Read(DataBuffer& buffer) {
    buffer.EnterBlock();
    // The order must stay that of Write; a field added to one has to be added to the other at the
    // same place.
    for (std::int32_t* value :
         {&eloMin, &eloMax, &totalMin, &totalMax, &incrementMin, &incrementMax})
        *value = buffer.ReadShort();
    minRank = buffer.ReadShort();
    flags = buffer.ReadInt();
    minThalers = buffer.ReadShort();
    buffer.LeaveBlock();
    return true;
}

SocketsMessage ChallengeFormula::ToMessage() const {
    UserDataMessage message(kSubType);
    Write(message.GetStream());
    return message;
}

void ChallengeFormula::Save(RZConfig& config, const SString& suffix) const {
    if (!config.ResetGroup(SString("Formula") + suffix))
        return;
    config.WriteLong("EloMin", eloMin);
    config.WriteLong("EloMax", eloMax);
    config.WriteLong("TotalTMin", totalMin);
    config.WriteLong("TotalTMax", totalMax);
    config.WriteLong("IncMin", incrementMin);
    config.WriteLong("IncMax", incrementMax);
    config.WriteLong("Flags", flags);
    config.WriteShort("MinRank", minRank);
    config.WriteShort("MinThalers", minThalers);
}

void ChallengeFormula::Load(RZConfig& config, const SString& suffix) {
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(SString("Formula") + suffix))
        return;
    // When the group cannot be opened, the fields keep the values they had before the call.
    config.ReadLong("EloMin", eloMin);
    config.ReadLong("EloMax", eloMax);
    config.ReadLong("TotalTMin", totalMin);
    config.ReadLong("TotalTMax", totalMax);
    config.ReadLong("IncMin", incrementMin);
    config.ReadLong("IncMax", incrementMax);
    config.ReadLong("Flags", flags);
    config.ReadShort("MinRank", minRank);
    config.ReadShort("MinThalers", minThalers);
}

SString ChallengeFormula::GetText() const {
    SString text = "<";
    text += GetMessageText(kFormulaText);
    text += "> ";
    if (flags & kRated)
        text += "rated";
    if (flags & kUnrated)
        text += " unrated";
    if (flags & kThalers)
        text += " Thalers";
    // The plain range here starts at 500 while the default eloMin is 0, so an untouched formula
    // does show "0-3000Elo".
    if (eloMin != 500 || eloMax != 3000) {
        text += " ";
        text += eloMin;
        text += "-";
        text += eloMax;
        text += "Elo";
    }
    // The limits compared here and for the increment are the defaults of the fields, so untouched
    // ranges add nothing.
    if (totalMin != 1 || totalMax != 120)
        AppendRange(text, totalMin, totalMax, "min");
    if (incrementMin != 0 || incrementMax != 100)
        AppendRange(text, incrementMin, incrementMax, "s");
    if (minRank > 0) {
        text += " >=";
        text += MemberRank(minRank, 0).GetFullName();
    }
    if (flags & kNoComputers)
        text += " nocomps";
    if (flags & kNoCentaurs)
        text += " nocentaurs";
    if (flags & kAudioVideo)
        text += " audio/video";
    return text;
}

bool ChallengeFormula::MatchesChallenge(const ChallengeItem& challenge) const {
    if (!IsActive())
        return true;
    const std::int32_t kinds = challenge.challengeFlags;
    const bool rated = (kinds & ChallengeItem::kRated) != 0;
    // Rated and unrated challenges each need their own flag; neither implies the other. The
    // default flags 0x230 hold kRated, kUnrated and kThalers, but not kAudioVideo.
    if (rated ? !(flags & kRated) : !(flags & kUnrated))
        return false;
    if ((kinds & ChallengeItem::kStakes) && !(flags & kThalers))
        return false;
    const ClockParams& clock = challenge.clock;
    // Both ends belong to the range: with the default maximum of 120, a game of 120 minutes passes
    // and one of 121 fails.
    if (clock.minutes < totalMin || clock.minutes > totalMax)
        return false;
    if (clock.incrementSeconds < incrementMin || clock.incrementSeconds > incrementMax)
        return false;
    // The flag permits audio/video and does not demand it: a challenge without it passes either
    // way.
    return !((kinds & ChallengeItem::kAudioVideo) && !(flags & kAudioVideo));
}

bool ChallengeFormula::MatchesRating(const RatingSet& ratings, std::uint32_t playerState,
                                     const ClockParams& clock, std::int32_t variant) const {
    std::int32_t gameFlags = clock.GetRatingFlags(variant);
    // The account's kind decides which rating counts. The centaur bit is tested first, so an
    // account with both bits is judged by its centaur rating, whatever the clock.
    if (playerState & kCentaurAccount)
        gameFlags = kCentaurRatingFlags;
    else if (playerState & kComputerAccount)
        gameFlags = clock.GetEngineRatingFlags(false);
    const std::int32_t rating = ratings.Get(static_cast<std::uint32_t>(gameFlags));
    return rating >= eloMin && rating <= eloMax;
}

bool ChallengeFormula::MatchesPlayer(std::int16_t rankCode, std::uint32_t playerState,
                                     const RatingSet& ratings, const ClockParams& clock,
                                     std::int32_t variant) const {
    if (!IsActive())
        return true;
    // Ranks compare as plain numbers, and a code equal to the minimum is enough.
    if (rankCode < minRank)
        return false;
    if (!MatchesRating(ratings, playerState, clock, variant))
        return false;
    if ((flags & kNoComputers) && (playerState & kComputerAccount))
        return false;
    return !((flags & kNoCentaurs) && (playerState & kCentaurAccount));
}

bool ChallengeFormula::AcceptsStakes(const RatingStakes& stakes) const {
    // Zero stakes are refused even when minThalers is 0, where the comparison below would let them
    // pass.
    if (stakes.a == 0 && stakes.b == 0)
        return false;
    // The sum is negated, so it must be negative to reach a positive minimum: a = -3 and b = -2
    // give 5, which meets a minimum of 5 but not 6.
    return -(stakes.a + stakes.b) >= minThalers;
}

bool ChallengeFormula::MatchesConnection(std::uint16_t challengerWord,
                                         std::uint16_t ownWord) const {
    if (!(flags & kConnectionTest))
        return true;
    // Fast means an upper byte below 0x29 and a lower byte below 150; slow is the exact opposite,
    // so the two limits must change together. Own 0x1432 is fast. Challenger 0x2A10 is slow by its
    // upper byte and 0x1496 by its lower byte of 150, so both are refused. An own connection that
    // is not fast refuses nobody.
    const bool ownFast = ownWord < 0x2900 && (ownWord & 0xFF) < 150;
    const bool challengerSlow = challengerWord > 0x28FF || (challengerWord & 0xFF) > 149;
    return !(ownFast && challengerSlow);
}
