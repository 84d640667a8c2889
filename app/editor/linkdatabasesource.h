#pragma once
// LinkDatabaseSource: where a link manager gets a database from after it gave its own up: the
// program opens a database by its main file for the links, and reads from a replacement event
// which database object it lets go of and which takes its place.
#include "framework/base/sstring.h"

#include <memory>

class AppEvent;
class TextLinkDatabase;

class LinkDatabaseSource {
public:
    LinkDatabaseSource() = default;
    LinkDatabaseSource(const LinkDatabaseSource&) = delete;
    LinkDatabaseSource& operator=(const LinkDatabaseSource&) = delete;
    virtual ~LinkDatabaseSource() = default;

    // The database of the main file for links, owned by the caller; null when it does not
    // open.
    virtual std::unique_ptr<TextLinkDatabase> Open(const SString& mainFile) = 0;
    // Of an event that replaces a database object: the object let go of and the one that
    // takes its place (null when none does); false when the event names no replacement.
    virtual bool ReadReplacement(const AppEvent& event, const void*& old,
                                 const void*& now) const = 0;
};
