/*
 * Sets up the zeroed yearly counters and the path of their side file, and deletes that file on
 * request.
 */
#include "app/core/files/yearcounterfile.h"

#include <algorithm>

#include "app/core/data/rzstream.h"
#include "app/core/dates/packeddate.h"

namespace {

constexpr int kEarliestLastYear = 1998;
constexpr int kLatestLastYear = 2020;

} // namespace

// The vectors' size needs lastYear, which is therefore declared before them: 2020 gives 2020 -
// 1828 + 1 = 193 counters each.
YearCounterFile::YearCounterFile(const DirEntry& databasePath, bool withText,
                                 std::uint32_t packedDate)
    : path(databasePath), hasText(withText),
      lastYear(std::clamp(static_cast<int>(PackedDate(packedDate).GetYear()), kEarliestLastYear,
                          kLatestLastYear)),
      firstCounters(static_cast<std::size_t>(lastYear - kFirstYear + 1)),
      secondCounters(firstCounters.size()) {
    path.ChangeExtension(SString("ypr"));
}

// Defined here because the header only declares RZFileStream.
YearCounterFile::~YearCounterFile() = default;

void YearCounterFile::CloseAndDelete() {
    stream.reset();
    path.Kill();
}
