#pragma once
// Reads opening books of older formats: streams of 2-byte move records in depth-first order
// (the program's own older format "qbk" and the formats "bok"/"cgs", "mvs" and "obk"). The
// whole book becomes one game with variations, which is added to a position tree.
//
// A record: byte 0 bits 0-5 the coded departure square, bit 6 the branch bit, bit 7 the end
// of a line; byte 1 bits 0-5 the coded target square, bits 6-7 the index of the move's
// assessment.
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>
#include <vector>

class PositionTree;
class RZGame;

class OldBookImporter {
public:
    // Answers of ReadBook and Import.
    static constexpr int kOk = 0;
    static constexpr int kCannotOpen = -1;
    static constexpr int kBadRecords = -4;
    static constexpr int kNoGame = -10;
    static constexpr int kTreeRefused = -11;

    // The format of an extension (lower case): 1 "qbk" and every unknown one, 2 "bok" and
    // "cgs", 3 "mvs", 4 "obk".
    static int FormatOf(const std::string& extension);

    // Reads the book file into the game (from the standard start); kOk, or kCannotOpen.
    int ReadBook(const SString& path, RZGame& game);
    // The same from the file's bytes, in the format given.
    int ReadRecords(const std::vector<std::uint8_t>& bytes, int format, RZGame& game);
    // Reads the book and adds its game to the tree (ply limit 600, variations and marks);
    // kOk, a ReadBook answer, or kTreeRefused.
    int Import(const SString& path, PositionTree& tree);
};
