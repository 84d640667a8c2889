/*
 * Builds the short texts of a time control from small helpers, one per style. FormatTimeControl
 * picks the helper by the kind of the set's first period, while FormatTimeControlByType goes by
 * the type passed in and takes blitz values from a separate period. Numbers are cut to whole
 * minutes or seconds, never rounded.
 */
#include "app/game/clock/timecontroltext.h"

#include "app/core/texts/messagecatalog.h"

namespace {

constexpr std::int32_t kBlitzLabelMessage = 1952;
constexpr char kSecondsSign = '"';

// One minute is 6000 hundredths, so 9000 shows as 1 and anything positive below 6000 as 0.
int Minutes(const TimeControl& period) {
    return period.time / 6000;
}

SString BlitzText(const TimeControl& blitz) {
    SString text = GetMessageText(kBlitzLabelMessage);
    text += ":";
    text += Minutes(blitz);
    text += "'";
    return text;
}

// Serves increment and delay alike, so the two kinds look the same in the text.
SString IncrementText(const TimeControl& blitz) {
    SString text = BlitzText(blitz);
    text += "+";
    text += blitz.increment / 100;
    text += kSecondsSign;
    return text;
}

SString PerMoveText(const TimeControl& period) {
    SString text(period.time / 100);
    text += kSecondsSign;
    text += "/";
    text += period.moves;
    return text;
}

SString TournamentText(const TimeControlSet& set) {
    SString text;
    bool first = true;
    for (int index = 0; index < 3; ++index) {
        TimeControl period;
        set.GetPeriod(period, index);
        if (period.moves > 0 && (period.time > 0 || period.increment > 0)) {
            if (!first)
                text += "+";
            // Cleared only once a period has been written, so a skipped one leaves no stray plus
            // sign.
            first = false;
            text += Minutes(period);
            text += "'";
            if (period.increment > 0) {
                text += "+";
                text += period.increment / 100;
                text += kSecondsSign;
            }
            if (period.moves < TimeControl::kRestOfGame) {
                text += "/";
                text += period.moves;
            }
        }
        // Checked outside the block above: a period for the rest of the game ends the text even if
        // it has neither time nor increment and was itself left out.
        if (period.moves == TimeControl::kRestOfGame)
            break;
    }
    return text;
}

} // namespace

SString FormatTimeControl(const TimeControlSet& set) {
    TimeControl first;
    set.GetPeriod(first, 0);
    switch (first.kind) {
    case TimeControl::Blitz:
        return BlitzText(first);
    case TimeControl::Tournament:
        return TournamentText(set);
    case TimeControl::FixedPerMove:
        return PerMoveText(first);
    case TimeControl::BlitzIncrement:
    case TimeControl::BlitzDelay:
        return IncrementText(first);
    default:
        return SString();
    }
}

SString FormatTimeControlByType(std::int32_t type, const TimeControl& blitz,
                                const TimeControlSet& set) {
    switch (type) {
    case TimeControl::Blitz:
        return BlitzText(blitz);
    case TimeControl::Tournament:
        return TournamentText(set);
    case TimeControl::BlitzIncrement:
    case TimeControl::BlitzDelay:
        return IncrementText(blitz);
    // FixedPerMove also ends here, so its text is available through FormatTimeControl only.
    default:
        return SString();
    }
}
