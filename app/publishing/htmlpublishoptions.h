#pragma once
// The options of one HTML publication: what goes into the pages, where the files go, how they
// look, where they are uploaded and which live-page files are written. Filled from the stored
// set "HTML", edited by the publishing sheet and written back to the set.
#include "app/settings/savedhtmlparams.h"
#include "framework/base/sstring.h"

struct HtmlPublishOptions : HtmlPublishRecord {
    // The record's own defaults (base name "base", cream background, no destinations).
    HtmlPublishOptions();
    // The defaults, then every stored value of the set (passwords stay as the set holds them
    // in memory; they are never stored).
    explicit HtmlPublishOptions(const SavedHTMLParams& saved);

    // Writes the stored fields back into the set.
    void StoreInto(SavedHTMLParams& saved) const;
    void SetBaseName(const SString& name) { baseName = name; }

    // Set by the sheet's output-file step: false when the user cancelled it.
    bool outputConfirmed = true;
    // Handed to the generator unchanged: the list page shows the two time lists.
    bool reserved = false;
    // The name of the live pages; empty: the base name as given.
    SString livePageName;
};

// Whether the character may stay in a page's file name: a-z, A-Z, 0-9 and '_'.
bool IsFileNameChar(char character);
// Removes every other character from the name; true when one was removed.
bool CleanFileNameStem(SString& name);
