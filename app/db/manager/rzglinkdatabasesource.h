#pragma once
// The source that opens a native database for a link manager through the database manager and
// reads the program's replacements of database objects.
#include "app/editor/linkdatabasesource.h"
#include "app/editor/textlinkdatabase.h"

#include <memory>

class RzgLinkDatabaseSource : public LinkDatabaseSource {
public:
    // The native database of the main file opened through the database manager, held by the
    // answer; null when it does not open or is not native.
    std::unique_ptr<TextLinkDatabase> Open(const SString& mainFile) override;
    // A database change event of kind 70: the replaced object and the one that takes its
    // place.
    bool ReadReplacement(const AppEvent& event, const void*& old, const void*& now) const override;
};
