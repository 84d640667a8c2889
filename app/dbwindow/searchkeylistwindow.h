#pragma once
// SearchKeyListWindow: the list of a theme key (every key kind but the openings key). It
// walks its key as the openings key list does; the container makes one for each theme tab.
#include "app/dbwindow/keylistwindow.h"

class SearchKeyListWindow : public KeyListWindow {
public:
    // The list's name among the database window's lists.
    static constexpr const char* kListName = "SearchKey";

    SearchKeyListWindow(Window* parent, Database* database, std::uint64_t kind,
                        std::int32_t startKey, bool treeMode, const Font& font)
        : KeyListWindow(parent, database, kind, startKey, treeMode, font) {}
};
