/*
 * Carries the conduct counters over the wire and turns them into short grades. The grades are
 * tested from best to worst and the first match wins, so the order of the tests matters; when none
 * fits, the text is empty.
 */
#include "app/online/conductrecord.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

namespace {

// The counters in their wire order.
constexpr int kWireOrder[ConductRecord::kCount] = {1, 0, 2, 3, 5, 4, 6, 7, 8, 9, 10};

SString CountsText(const char* first, int a, const char* second, int b) {
    SString text(first);
    text += a;
    text += second;
    text += b;
    return text;
}

} // namespace

void ConductRecord::Write(DataBuffer& buffer) const {
    for (const int index : kWireOrder)
        buffer.WriteShort(counters[index]);
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool ConductRecord::Read(DataBuffer& buffer) {
    // 26 bytes must be waiting: 22 for the counters and 4 more for the block behind them.
    if (buffer.Available() < 2 * kCount + 4)
        return false;
    for (const int index : kWireOrder)
        counters[index] = buffer.ReadShort();
    // A block that claims more than is left fails the read, though the counters are already
    // replaced by then. The block is left on both paths.
    if (buffer.EnterBlock() > buffer.Available()) {
        buffer.LeaveBlock();
        return false;
    }
    buffer.LeaveBlock();
    return true;
}

SString ConductRecord::GetBehaviourText(bool counts) const {
    const int bad = counters[0];
    const int good = counters[1];
    if (counts)
        return CountsText("good=", good, ", bad=", bad);
    // Bad is zero or negative, so adding it lowers the sum. Good 50 with bad -3 gives 47, but -3
    // misses the first limit of -1, so the second grade is chosen.
    const int sum = bad + good;
    if (sum > 40 && bad >= -1)
        return GetMessageText(kBehaviourGrades[0]);
    if (sum > 20 && bad >= -4)
        return GetMessageText(kBehaviourGrades[1]);
    if (sum > 3 && bad >= -5)
        return GetMessageText(kBehaviourGrades[2]);
    if (sum < -12 || bad < -12)
        return "?!";
    return SString();
}

SString ConductRecord::GetFairnessText(bool counts) const {
    const int fair = counters[2];
    const int unfair = counters[3];
    const int modifier = counters[7];
    if (counts)
        return CountsText("fair=", fair, ", unfair=", unfair);
    const int sum = fair + unfair;
    if (sum > 40 && modifier >= -5)
        return GetMessageText(kFairnessGrades[0]);
    if (sum > 20 && modifier >= -7)
        return GetMessageText(kFairnessGrades[1]);
    if (sum > 4 && modifier >= -9)
        return "OK";
    // A modifier of exactly -10 with a sum of -4 or more matches no test and gives the empty text.
    if (sum < -4 || modifier < -10)
        return "?!";
    return SString();
}

SString ConductRecord::GetApplause() const {
    return SString(counters[8] + counters[9] + counters[10]);
}
