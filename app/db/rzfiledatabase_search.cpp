#include "app/db/rzfiledatabase.h"

// The search job and the criterion tests of the search mask belong to the search subsystem,
// which supplies the loop over the candidates; a file database alone has nothing to test.
void RZFileDatabase::Search(SearchJob* /*job*/) {}

