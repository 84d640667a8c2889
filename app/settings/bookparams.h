#pragma once
// The book settings ("BookSettings"): how engines use the opening book, and the options of
// adding a line to a book. The set holds the program's record of the application's book
// settings, which the engines read.
#include "app/engines/booksettings.h"
#include "app/settings/params.h"

#include <cstdint>

class BookParams final : public Params {
public:
    // The defaults; the first set made holds the program's record until it goes.
    BookParams();
    ~BookParams() override;
    BookParams(const BookParams&) = delete;
    BookParams& operator=(const BookParams&) = delete;

    // Reads the keys Save writes; missing keys keep their values, and move-choice numbers
    // outside the ranges the book can use are brought to the nearest bound.
    void Load(const DirEntry& path) override;
    // Empties "BookSettings" and writes "UseBook", "BookType", "WhiteFlags", "BlackFlags",
    // "WithLines" and the move choice as "Stat0", "Weight0", "Learn0", "MinGames0",
    // "MaxMove0".
    void Save(const DirEntry& path) override;
    // Books used, type 0, no marks, no lines, the Normal move choice.
    void SetDefaults() override;
    // The set's group in its settings file.
    const char* GetGroup() const { return "BookSettings"; }

    // "UseBook", "BookType" and the move choice (index 0), as the engines read them.
    ChessEngine64::ApplicationBookSettings Book;
    std::int32_t WhiteFlags = 0; // "WhiteFlags": mark of White's moves of an added line
    std::int32_t BlackFlags = 0; // "BlackFlags": mark of Black's moves of an added line
    bool WithLines = false;      // "WithLines": third option of adding a line

    // The bounds of the move-choice numbers after loading: the statistics exponent, the
    // learn influence (percent), the learning strength, the least games and the last move.
    static constexpr std::int32_t kMaxStatistics = 1000;
    static constexpr std::int32_t kMaxInfluence = 100;
    static constexpr std::int32_t kMaxLearning = 500;
    static constexpr std::int32_t kMaxMinGames = 1000;
    static constexpr std::int32_t kMaxMaxMove = 100;

private:
    bool bound_ = false;
};
