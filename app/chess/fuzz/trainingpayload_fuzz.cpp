// The training annotation's payload: whatever a damaged or hostile game file holds there is
// read into a question, which must keep its answer count and texts within their limits and
// must write a payload that reads back to the same bytes.
#include "app/chess/trainingitem.h"

#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TrainingItemHolder holder;
    holder.Read(std::span<const std::uint8_t>(data, size));
    TrainingItem* item = holder.GetItem();
    if (item == nullptr)
        return 0;
    if (item->GetAnswerCount() < 0 || item->GetAnswerCount() > TrainingItem::kMaxAnswers)
        std::abort();
    for (int table = 1; table <= TrainingItem::kTables; ++table)
        for (int answer = 0; answer < TrainingItem::kAnswers; ++answer)
            for (int variant = 0; variant < TrainingItem::kVariants; ++variant)
                (void)item->GetText(table, answer, variant);
    (void)item->GetBestAnswerIndex();
    (void)holder.HasAudio();
    const std::vector<std::uint8_t> written = holder.ToPayload();
    TrainingItemHolder again;
    again.Read(written);
    if (again.ToPayload() != written)
        std::abort();
    return 0;
}
