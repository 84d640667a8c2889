#pragma once
// The main window's title and the wait cursor while an import between native databases runs.
#include "app/db/database/importprogresslistener.h"

struct ImportParameters;

// Shows what an import tells through the feedback manager: the headers copied so far and each
// pass with its range ("Games: 1-500") in the main window's title, the wait cursor while busy.
// Nothing without a feedback manager.
class ImportTitles : public ImportProgressListener {
public:
    // The title: the number of the item.
    void HeadersCopied(int item) override;
    // The title: the pass's name, ": ", first, "-", last.
    void PassBegins(Pass pass, int first, int last) override;
    // The wait cursor on or off.
    void Busy(bool on) override;
};

// Lends the parameters an ImportTitles for its own lifetime, unless they are null or already
// carry a listener; takes it back at the end.
class ImportTitlesScope {
public:
    explicit ImportTitlesScope(ImportParameters* parameters);
    ~ImportTitlesScope();
    ImportTitlesScope(const ImportTitlesScope&) = delete;
    ImportTitlesScope& operator=(const ImportTitlesScope&) = delete;

private:
    ImportTitles titles_;
    ImportParameters* lentTo_ = nullptr;
};
