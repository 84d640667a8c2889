// Feeds arbitrary bytes to the readers of a tactics run's payloads as the server sends them:
// the first byte picks the grant's parameters (800, 806), a task game (804) or the results
// (805); a task that is read goes on to its solutions and a run's judging of an answer.
#include <cstddef>
#include <cstdint>

#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/tactics/tacticparams.h"
#include "app/online/tactics/tacticresults.h"
#include "app/online/tactics/tacticsolutions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 20))
        return 0;
    DataBuffer buffer(data + 1, static_cast<std::int32_t>(size - 1));
    buffer.Rewind();
    switch (data[0] % 3) {
    case 0: {
        TacticParams params;
        if (params.Read(buffer) && params.GetClockPeriod().moves != 1000)
            __builtin_trap();
        break;
    }
    case 1: {
        RZGame task;
        if (!task.Read(buffer))
            break;
        TacticGameSession run(nullptr, TacticParams());
        run.OnBoardReady(true);
        run.LoadTask(task);
        const TacticSolutions& solutions = run.GetSolutions();
        const CompactMove answer =
            solutions.IsEmpty() ? TacticSolutions::EmptyMove() : solutions.First();
        run.SubmitMove(answer, 0, 100, 100, 0);
        if (!solutions.IsEmpty() && run.GetResults().solved != 1)
            __builtin_trap();
        break;
    }
    default: {
        TacticResults results;
        if (results.Read(buffer))
            (void)results.GetRateText();
        break;
    }
    }
    return 0;
}
