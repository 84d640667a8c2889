#pragma once

// Where a test or benchmark program finds the source tree and its own build folder.
//
// The build writes the file "testfolders.txt" at the top of every build folder, holding the
// source root. A test program finds it in the first folder at or above its own file, so the
// same compiled program works in any build folder of any clone, and no compile line carries an
// absolute path (which would make each clone's compilations miss the compiler cache).
//
// Every test and benchmark program has this header included before its first line
// (cmake/ArdenixTesting.cmake), with ARDENIX_TEST_DATA_FOLDER set to its library's test data
// folder relative to the source root. The macros below keep the names the tests use.

namespace ardenix_testing {

// <source root>/<relative>, or the source root itself for an empty relative path.
const char* SourcePath(const char* relative);
// <build root>/<relative>, or the build root itself for an empty relative path.
const char* BuildPath(const char* relative);

} // namespace ardenix_testing

#define ARDENIX_SOURCE_DIR ::ardenix_testing::SourcePath("")
#define ARDENIX_BUILD_DIR ::ardenix_testing::BuildPath("")
#define ARDENIX_SCREENSHOTS ::ardenix_testing::BuildPath("screenshots")
#ifdef ARDENIX_TEST_DATA_FOLDER
#define ARDENIX_TEST_DATA ::ardenix_testing::SourcePath(ARDENIX_TEST_DATA_FOLDER)
#endif
