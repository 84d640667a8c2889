/*
 * Carries a challenge between its fields and the routed message, keeps the default one in the
 * settings, and produces the lobby's texts and comparisons. Read and ToMessage mirror each other
 * field by field, and challengeFlags decides in both whether stakes are present. The inherited
 * imageIndex holds the state, which selects the state text and whether a rating is shown.
 * SetOwnerId and SetStakes keep the stakes' owner equal to the challenger.
 */
#include "app/online/models/challengeitem.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {

constexpr std::int32_t kUnratedText = 1884;
constexpr std::int32_t kRatedText = 1885;
constexpr std::int32_t kTypeSuffixText = 1996;
constexpr std::int32_t kPlainTypeText = 379;
constexpr std::int32_t kNoFormulaTestText = 2317;
constexpr std::int32_t kStakesText = 2609;
constexpr std::int32_t kUntimedText = 1898;
constexpr std::int32_t kWhiteText = 62;
constexpr std::int32_t kBlackText = 63;
constexpr std::int32_t kAnyColourText = 1906;
constexpr std::int32_t kOtherStateText = 2073;
// State texts of the states 0 to 5.
constexpr std::int32_t kStateTexts[] = {1900, 1901, 1903, 1905, 1904, 1902};

} // namespace

ChallengeItem::ChallengeItem() : ListItem(SString(), 0) {}

// The result of Read is dropped here; a caller who must know whether the payload was complete uses
// the default constructor and calls Read.
ChallengeItem::ChallengeItem(SocketsMessage& message) : ChallengeItem() {
    Read(message);
}

// Fields are filled as they are read, so after a false result the item may hold a mixture of new
// and earlier values.
bool ChallengeItem::Read(SocketsMessage& message) {
    if (!message.HasPayload())
        return false;
    DataBuffer& buffer = message.GetReadStream();
    imageIndex = static_cast<std::int16_t>(buffer.ReadInt());
    challengerId = buffer.ReadInt();
    targetId = buffer.ReadInt();
    senderId = buffer.ReadInt();
    colour = buffer.ReadInt();
    spare = buffer.ReadInt();
    challengeFlags = buffer.ReadInt();
    connectionWord = static_cast<std::uint16_t>(buffer.ReadShort());
    secondWord = static_cast<std::uint16_t>(buffer.ReadShort());
    clock.Read(buffer);
    ratingFlags = buffer.ReadShort();
    bool complete = ratings.Read(buffer);
    // A byte tells whether a formula follows. If it is 0 or the payload has ended, the formula
    // keeps its earlier value.
    if (buffer.Available() > 0 && buffer.ReadByte() != 0)
        formula.Read(buffer);
    if (buffer.EnterBlock() == 0)
        return false;
    // Works only because the flags were read earlier; stakes read without the flag would shift the
    // variation and the name.
    if (challengeFlags & kStakes)
        stakes.Read(buffer);
    variation.Read(buffer);
    // ReadString stands before the && so that the name is read even when the ratings were
    // incomplete.
    complete = buffer.ReadString(name, kMaxNameLength) && complete;
    buffer.LeaveBlock();
    return complete;
}

SocketsMessage ChallengeItem::ToMessage() const {
    UserDataMessage message(kSubType);
    message.userId = senderId;
    // With challenger 70 and target 90, a message sent by 70 goes to 90 and one sent by 90 goes to
    // 70.
    message.value = senderId == targetId ? challengerId : targetId;
    DataBuffer& buffer = message.GetStream();
    buffer.WriteInt(imageIndex);
    for (std::int32_t value : {challengerId, targetId, senderId, colour, spare, challengeFlags})
        buffer.WriteInt(value);
    buffer.WriteShort(static_cast<std::int16_t>(connectionWord));
    buffer.WriteShort(static_cast<std::int16_t>(secondWord));
    clock.Write(buffer);
    buffer.WriteShort(static_cast<std::int16_t>(ratingFlags));
    ratings.Write(buffer);
    // An inactive formula is sent as the single byte 0, so its ranges do not reach the receiver.
    buffer.WriteByte(formula.IsActive() ? 1 : 0);
    if (formula.IsActive())
        formula.Write(buffer);
    buffer.BeginBlock();
    if (challengeFlags & kStakes)
        stakes.Write(buffer);
    variation.Write(buffer);
    buffer.WriteString(name);
    buffer.EndBlock();
    return message;
}

void ChallengeItem::Save(RZConfig& config) const {
    clock.Save(config);
    config.WriteLong("ChallFlags", challengeFlags);
    variation.Save(config);
}

void ChallengeItem::Load(RZConfig& config) {
    clock.Load(config);
    config.ReadLong("ChallFlags", challengeFlags);
    variation.Load(config);
}

void ChallengeItem::SetOwnerId(std::int32_t id) {
    challengerId = id;
    stakes.ownerId = id;
}

void ChallengeItem::SetStakes(const RatingStakes& newStakes) {
    stakes = newStakes;
    if (stakes.a != 0 || stakes.b != 0)
        challengeFlags |= kStakes;
    else
        challengeFlags &= ~kStakes;
    // Comes after the copy, which brought along the owner of newStakes.
    stakes.ownerId = challengerId;
}

void ChallengeItem::SwapColour() {
    // 3 - colour exchanges 1 and 2; any other value stays as it is.
    if (colour == 1 || colour == 2)
        colour = 3 - colour;
}

void ChallengeItem::MakeReply(std::int32_t ownId) {
    // The old challenger must be saved as target before the own id replaces it. Challenger 70
    // answered by 90 becomes target 70, challenger and sender 90, state 5.
    targetId = challengerId;
    challengerId = ownId;
    senderId = ownId;
    imageIndex = kReplyState;
}

void ChallengeItem::SetVariationTo(const ClockParams& varied) {
    // From 5 minutes and 3 seconds to 7 minutes and 2 seconds the variation is 2 and 0, as the
    // shorter increment is cut off at 0.
    variation.minutes = std::max(0, varied.minutes - clock.minutes);
    variation.seconds = std::max(0, varied.incrementSeconds - clock.incrementSeconds);
}

std::int32_t ChallengeItem::GetRatingValue() const {
    const std::int16_t state = GetState();
    if (state != 0 && state != kReplyState && state != 6)
        return 0;
    return ratings.GetForGameFlags(static_cast<std::uint32_t>(ratingFlags));
}

SString ChallengeItem::GetRatingText() const {
    const std::int32_t rating = GetRatingValue();
    // A rating of 0 stands for none and gives an empty text, also in the states for which
    // GetRatingValue returns 0.
    return rating == 0 ? SString() : SString(rating);
}

SString ChallengeItem::GetTypeText() const {
    // This flag overrides the others: neither rated nor stakes is mentioned then.
    if (challengeFlags & kPlainType)
        return GetPlainMessageText(kPlainTypeText);
    SString text;
    // The markers come first, each closed by "/", then the rated or unrated text, then the suffix
    // after a comma.
    if (challengeFlags & kNoFormulaTest)
        text += GetPlainMessageText(kNoFormulaTestText) + "/";
    if (challengeFlags & kStakes)
        text += GetPlainMessageText(kStakesText) + "/";
    text += GetPlainMessageText(IsRated() ? kRatedText : kUnratedText);
    if (challengeFlags & kTypeSuffix)
        text += ", " + GetPlainMessageText(kTypeSuffixText);
    return text;
}

SString ChallengeItem::GetClockText() const {
    return (challengeFlags & kTimed) ? clock.Format() : GetPlainMessageText(kUntimedText);
}

SString ChallengeItem::GetColourText() const {
    if (colour == 1)
        return GetPlainMessageText(kWhiteText);
    if (colour == 2)
        return GetPlainMessageText(kBlackText);
    return GetPlainMessageText(kAnyColourText);
}

SString ChallengeItem::GetStateText() const {
    const std::int16_t state = GetState();
    // The check also keeps the index inside kStateTexts. State 6, which still shows a rating, gets
    // the general text.
    if (state < 0 || state > 5)
        return GetPlainMessageText(kOtherStateText);
    return GetPlainMessageText(kStateTexts[state]);
}

SString ChallengeItem::GetSummary() const {
    // Without a rating the summary ends in a space.
    return GetTypeText() + " " + GetClockText() + " " + GetRatingText();
}

std::int32_t ChallengeItem::GetStakesSortValue() const {
    return (stakes.a != 0 || stakes.b != 0) ? stakes.a + stakes.b : 0;
}

bool ChallengeItem::IsSameChallenge(const ChallengeItem& other) const {
    // The ids are not compared, so challenges with equal names, terms and state count as the same
    // whoever they are addressed to.
    return name.Compare(other.name) == CompareEqual && GetState() == other.GetState() &&
           clock.minutes == other.clock.minutes &&
           clock.incrementSeconds == other.clock.incrementSeconds &&
           clock.oddsMinutes == other.clock.oddsMinutes && IsRated() == other.IsRated();
}

bool ChallengeItem::IsMirrorOf(const ChallengeItem& other) const {
    // The ids must match crosswise: 70 challenging 90 mirrors 90 challenging 70. Names, states and
    // colours play no part, but the stakes must agree in both parts.
    return clock.minutes == other.clock.minutes &&
           clock.incrementSeconds == other.clock.incrementSeconds &&
           clock.oddsMinutes == other.clock.oddsMinutes && challengerId == other.targetId &&
           targetId == other.challengerId && IsRated() == other.IsRated() &&
           (challengeFlags & kTimed) == (other.challengeFlags & kTimed) &&
           stakes.a == other.stakes.a && stakes.b == other.stakes.b;
}
