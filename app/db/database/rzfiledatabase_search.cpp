#include "app/db/database/rzfiledatabase.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/search/searchjob.h"

#include <algorithm>

namespace {

// Title of the search's progress display.
constexpr std::int32_t kMsgSearching = 484;
// Candidates between two updates of the display's hit count.
constexpr int kHitCountInterval = 250;

} // namespace

// Tests the job's listed games, or every game from the first candidate on, and reports each
// hit to the job. The scan ends early when the user cancels the display or the job's observer
// refuses a hit.
void RZFileDatabase::Search(SearchJob* job) {
    RZGame work;
    GameReplayBuffer info;
    GameSearchMask& mask = job->mask;
    const int first = BeginSearch(&mask);
    const SortedLONGArr* list = job->games.get();
    int count = 0;
    if (list != nullptr)
        count = list->GetCount();
    else if (first != kNoCandidate)
        count = std::max(GetGameCount() - first + 1, 0);
    if (count > 0) {
        FeedBackObject display(count, 0, GetPlainMessageText(kMsgSearching));
        for (int i = 0; i < count; ++i) {
            const int n = list != nullptr ? *list->At(i) : first + i;
            const int value = MatchGame(&mask, &info, &work, n);
            if (value != kNoMatch && !job->AddHit(work, n, value))
                break;
            job->SetPercentage(static_cast<std::int32_t>((std::int64_t{i} + 1) * 100 / count));
            if ((i + 1) % kHitCountInterval == 0)
                display.ForwardValueB(job->GetHitCount());
            if (display.SetProgress(i + 1, 1, 0))
                break;
        }
    }
    EndSearch();
}
