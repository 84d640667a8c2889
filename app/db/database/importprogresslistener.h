#pragma once
// What an import of native items tells whoever asked for it about its passes, beside the steps
// it reports to the feedback manager's progress display. The import sets no window title and
// no cursor: the one who asked shows what it is told.

#include "app/db/database/busylistener.h"

// Busy (from BusyListener) is told while the import is busy with its passes over many items,
// and again while it builds the search booster at its end.
class ImportProgressListener : public BusyListener {
public:
    // The passes over the items after the header pass.
    enum class Pass {
        GameRecords, // the games' move records
        Annotations, // the annotations and texts
    };

    virtual ~ImportProgressListener() = default;
    // The header pass has copied the headers up to the item (told every 1000 items while the
    // import shows detailed progress).
    virtual void HeadersCopied(int item) = 0;
    // The pass over items first to last begins (told for more than two items).
    virtual void PassBegins(Pass pass, int first, int last) = 0;
};
