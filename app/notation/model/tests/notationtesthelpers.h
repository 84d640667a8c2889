#pragma once
// What the notation model's tests share: a painter of fixed character widths that records
// what is drawn, games read from PGN text, and readable forms of the laid-out lines.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/notation/model/fullnotation.h"
#include "app/pgn/filepgn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace notationtest {

// Every character is 6 pixels wide, 7 in the bold slots (1 and 5) or when measured bold;
// lines are 12 pixels high and the icons 10 by 10.
class FixedPainter : public NotationPainter {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kBoldWidth = 7;
    static constexpr int kLineHeight = 12;

    struct Drawn {
        int x = 0;
        int y = 0;
        std::string text;
        int slot = 0;
        int colour = -1; // named colour, or -1
        std::uint32_t rgb = 0;
        int stretchWidth = 0;  // 0 unless stretched
        bool figurines = true; // the figurine switch as it stood
    };

    void SelectFont(int newSlot) override {
        slot = newSlot;
        colour = -1;
        rgb = 0;
    }
    void SetNamedColor(int name) override { colour = name; }
    void SetRgbColor(std::uint32_t value) override { rgb = value; }
    int MeasureText(const SString& text, unsigned start, unsigned count, bool bold) override {
        if (figurines)
            measuredWithFigurines.push_back(std::string(SString(text, start, count).GetStr()));
        const unsigned length = text.Len();
        if (start >= length)
            return 0;
        const unsigned n = std::min(count, length - start);
        return static_cast<int>(n) * (bold || slot == 1 || slot == 5 ? kBoldWidth : kCharWidth);
    }
    int GetLineHeight() override { return kLineHeight; }
    void DrawText(int x, int y, const SString& text, unsigned start, unsigned count) override {
        drawn.push_back({x, y, std::string(SString(text, start, count).GetStr()), slot, colour, rgb,
                         0, figurines});
    }
    void DrawStretchedText(int x, int y, int width, const SString& text, unsigned start,
                           unsigned count) override {
        drawn.push_back({x, y, std::string(SString(text, start, count).GetStr()), slot, colour, rgb,
                         width, figurines});
    }
    bool GetFigurineMode() const override { return figurines; }
    void SetFigurineMode(bool on) override { figurines = on; }
    NotationSize GetIconSize(int) override { return {10, 10}; }
    void DrawIcon(int index, const NotationRect& rect, bool) override {
        icons.push_back({index, rect});
    }
    void DrawMedal(std::int32_t, const NotationRect&) override {}

    struct IconDrawn {
        int index;
        NotationRect rect;
    };
    std::vector<Drawn> drawn;
    std::vector<IconDrawn> icons;
    // The texts measured while the figurine switch was on.
    std::vector<std::string> measuredWithFigurines;
    int slot = 0;
    int colour = -1;
    std::uint32_t rgb = 0;
    bool figurines = true;
};

// The games of a PGN text.
inline std::vector<std::unique_ptr<RZGame>> GamesFromPgn(const std::string& text) {
    FilePgn file;
    file.OpenText(text);
    std::vector<std::unique_ptr<RZGame>> games;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        auto game = std::make_unique<RZGame>();
        EXPECT_EQ(file.ReadGame(n, *game), 0) << "game " << n;
        games.push_back(std::move(game));
    }
    return games;
}

// The first game of a PGN text, or of a bare move text.
inline std::unique_ptr<RZGame> GameFromPgn(const std::string& text) {
    const bool bare = text.empty() || text[0] != '[';
    auto games = GamesFromPgn(bare ? "[Event \"?\"]\n\n" + text + "\n" : text);
    return games.empty() ? std::make_unique<RZGame>() : std::move(games.front());
}

// A notation of a game with the fixed painter; the game and a cursor live beside it.
struct Notation {
    explicit Notation(std::unique_ptr<RZGame> ownedGame, int width = 600)
        : game(std::move(ownedGame)), cursor(game.get()) {
        auto owned = std::make_unique<FixedPainter>();
        painter = owned.get();
        model = std::make_unique<FullNotation>(std::move(owned), cursor);
        model->SetWidth(width);
        model->SetLineHeight(FixedPainter::kLineHeight);
    }
    explicit Notation(const std::string& pgn, int width = 600)
        : Notation(GameFromPgn(pgn), width) {}

    // Clears and lays out the whole game.
    FullNotation& Layout() {
        model->Clear();
        model->Layout(false);
        return *model;
    }
    // The texts drawn for one line, joined.
    std::string LineText(int line) {
        painter->drawn.clear();
        model->DrawLine(line, 0, 0, 0);
        std::string text;
        for (const auto& d : painter->drawn)
            text += d.text;
        return text;
    }
    // Every line's text.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (int i = 0; i < model->GetLineCount(); ++i)
            out.push_back(LineText(i));
        return out;
    }
    // The items of a line without the terminator.
    std::vector<NotationItem> Items(int line) const {
        const NotationLine* items = model->GetLine(line);
        if (items == nullptr)
            return {};
        return std::vector<NotationItem>(items->begin(), items->end() - 1);
    }
    // The items of every line, in order.
    std::vector<NotationItem> AllItems() const {
        std::vector<NotationItem> out;
        for (int i = 0; i < model->GetLineCount(); ++i) {
            const auto items = Items(i);
            out.insert(out.end(), items.begin(), items.end());
        }
        return out;
    }

    std::unique_ptr<RZGame> game;
    GameCursor cursor;
    FixedPainter* painter = nullptr;
    std::unique_ptr<FullNotation> model;
};

// The line and x of the middle of the first item whose drawn text contains the text; false
// when none does.
inline bool FindText(Notation& notation, const std::string& wanted, int& line, int& x) {
    for (int l = 0; l < notation.model->GetLineCount(); ++l) {
        notation.painter->drawn.clear();
        notation.model->DrawLine(l, 0, 0, 0);
        for (const auto& d : notation.painter->drawn) {
            if (d.text.find(wanted) != std::string::npos) {
                line = l;
                x = d.x + static_cast<int>(d.text.size()) * FixedPainter::kCharWidth / 2;
                return true;
            }
        }
    }
    return false;
}

} // namespace notationtest
