// Fuzz target of the UCI output reader: the input is engine output, cut into lines and each
// line parsed as the reading thread parses it, by a driver without a process in the middle
// of a search.
#include "app/engines/ucidriver.h"
#include "app/engines/ucipipereader.h"
#include "app/engines/uciworker.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ChessEngineUCI::UCIDriver driver("", "", {});
    ChessEngine64::EngineAnalyse request;
    request.options.mode = ChessEngine64::kSearchInfinite;
    request.options.lines = 3;
    driver.Analyse(request);
    ChessEngineUCI::UCIWorker worker(driver);
    ChessEngineUCI::UCIPipeReader reader;
    reader.Append(reinterpret_cast<const char*>(data), size,
                  [&worker](const char* line, std::size_t length) {
                      worker.ParseLine(std::string_view(line, length));
                  });
    return 0;
}
