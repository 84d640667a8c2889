/*
 * Checks that RZException keeps its text when copied, thrown and caught as std::exception, and
 * that InterpreterException can be caught apart from it.
 */
#include "app/core/system/rzexception.h"

#include <gtest/gtest.h>

TEST(RZException, CarriesItsTextThroughCopiesAndHandlers) {
    try {
        const RZException original(SString("Cannot open the book"));
        throw RZException(original);
    } catch (const std::exception& caught) {
        EXPECT_STREQ(caught.what(), "Cannot open the book");
        // The handler holds a reference, so the thrown object keeps its full type and the cast
        // finds it.
        const auto* exception = dynamic_cast<const RZException*>(&caught);
        ASSERT_NE(exception, nullptr);
        EXPECT_STREQ(exception->GetMessage().GetStr(), "Cannot open the book");
    }
}

TEST(RZException, InterpreterErrorsAreCaughtByTheirOwnType) {
    bool interpreterCaught = false;
    try {
        throw InterpreterException(SString("Unknown command"));
    } catch (const InterpreterException& caught) {
        interpreterCaught = true;
        // This binds because InterpreterException derives from RZException, so a handler for the
        // base takes both.
        const RZException& base = caught;
        EXPECT_STREQ(base.GetMessage().GetStr(), "Unknown command");
    }
    EXPECT_TRUE(interpreterCaught);
    // A plain program exception is no interpreter error.
    EXPECT_THROW(
        try { throw RZException(SString("other")); } catch (const InterpreterException&){},
        RZException);
}
