/*
 * Checks the mapping between file extensions and kind numbers from both sides. A table leads from
 * extensions and paths to kinds, with 0 for an unknown or missing extension, and a loop over kinds
 * 0 to 17 leads from each book kind to its suffix and back.
 */
#include "app/db/database/databasekind.h"

#include "app/db/database/database.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseKindTest, ExtensionsNameTheirKindsInAnyLetterCase) {
    struct Case {
        const char* extension;
        int kind;
    };
    for (const Case& c :
         {Case{"rzh", 1}, Case{"RZG", 1}, Case{"rzf", 2}, Case{"Pgn", 3}, Case{"rtg", 4},
          Case{"online", 5}, Case{"cli", 6}, Case{"rzv", 9}, Case{"rzz", 9}, Case{"wmv", 12},
          Case{"rtg-g", 13}, Case{"RTG-960", 14}, Case{"rtg-ouk", 15}, Case{"rtg-t", 16},
          Case{"nnn", 0}, Case{"", 0}, Case{"rtg-x", 0}, Case{"txt", 0}}) {
        EXPECT_EQ(KindOfExtension(SString(c.extension)), c.kind) << c.extension;
    }
    EXPECT_EQ(KindOfPath(DirEntry(SString("/data/Games.RZH"))), 1);
    EXPECT_EQ(KindOfPath(DirEntry(SString("/data/openings"))), 0);
}

TEST(DatabaseKindTest, BookKindsAndTheirSuffixes) {
    for (int kind = 0; kind <= 17; ++kind) {
        const bool book = kind == 4 || (kind >= 13 && kind <= 16);
        EXPECT_EQ(IsBookKind(kind), book) << kind;
        // Kind 14 gives "-960", and "rtg-960" must lead back to 14. A kind that is no book has an
        // empty suffix.
        if (book)
            EXPECT_EQ(KindOfExtension(SString("rtg") + GetBookKindSuffix(kind)), kind) << kind;
        else
            EXPECT_EQ(GetBookKindSuffix(kind).Len(), 0u) << kind;
    }
    EXPECT_STREQ(GetBookKindSuffix(14).GetStr(), "-960");
}

} // namespace
