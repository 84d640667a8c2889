#pragma once
// The link factory: builds the link object of a stored link record from its type word.
#include "app/editor/hyperlink.h"

#include <memory>

class LinkManager {
public:
    LinkManager() = default;
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;
    virtual ~LinkManager() = default;

    // The reader stands at the record's size word: reads the size and the size bytes, then
    // builds the link of the type from those bytes (game, table, text, key and media kinds);
    // the reader ends after the record whatever the link read. For a type this factory does
    // not build, or a record that runs past the data, it answers an EmptyLink.
    virtual std::unique_ptr<AHyperLink> CreateLink(int type, CBuffer& reader);
};
