#pragma once
// Reading a chess board from a picture square by square, as a person compares a printed
// diagram with the board on the screen: whether a square holds a man, of which colour, of which
// outline, and whether the square is drawn dark. A board on the screen is read by colour (the
// square's own colour at its corners, the man where the picture differs from it); a printed
// diagram by ink, its dark squares hatched with lines that run to the square's edges, each man
// kept clear of them. The pictures are read through a function of the pixel (0x00RRGGBB), so
// that the printing tests and the desktop paths read their pictures alike.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace board_squares {

// One flag per pixel of a square, row by row.
using Cells = std::vector<std::uint8_t>;

// What stands on a square.
enum class Man { kNone, kWhite, kBlack };

// The outline of a man: the area it covers (holes filled), cut to its bounding box and scaled
// to a grid of kShapeSize squares with its longer side filling the grid, centred.
constexpr int kShapeSize = 24;
using Shape = std::array<bool, kShapeSize * kShapeSize>;

struct Square {
    Man man = Man::kNone;
    bool dark = false; // printed: hatched; shown: not read (the board's colours say it)
    Shape shape{};
};

// How much of the square a man must cover to count.
constexpr double kLeastMan = 0.03;
// A printed square is hatched when this much of it is hatching.
constexpr double kLeastHatching = 0.08;
// A man is white when this much of its area is light well inside it (a thirty-second of the
// square from any ink): the white queen, of many lines, holds 0.045 to 0.09 of hers, the white
// pawn about 0.3, a black man with his white lines at most 0.025.
constexpr double kLeastWhiteCore = 0.032;

inline int Luminance(std::uint32_t pixel) {
    return (int(pixel >> 16 & 0xFF) * 30 + int(pixel >> 8 & 0xFF) * 59 + int(pixel & 0xFF) * 11) /
           100;
}

inline int ColourDistance(std::uint32_t a, std::uint32_t b) {
    return std::abs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF)) +
           std::abs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) +
           std::abs(int(a & 0xFF) - int(b & 0xFF));
}

// The cells of a size x size square reached from its edge through cells that are not walls.
inline Cells ReachedFromEdge(const Cells& wall, int size) {
    Cells reached(wall.size(), 0);
    std::deque<int> queue;
    auto push = [&](int x, int y) {
        const int i = y * size + x;
        if (x < 0 || y < 0 || x >= size || y >= size || reached[std::size_t(i)] ||
            wall[std::size_t(i)])
            return;
        reached[std::size_t(i)] = 1;
        queue.push_back(i);
    };
    for (int k = 0; k < size; ++k) {
        push(k, 0), push(k, size - 1), push(0, k), push(size - 1, k);
    }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % size, y = i / size;
        push(x - 1, y), push(x + 1, y), push(x, y - 1), push(x, y + 1);
    }
    return reached;
}

// The cells of `on` joined (8 ways) to an `on` cell of the square's edge.
inline Cells JoinedToEdge(const Cells& on, int size) {
    Cells joined(on.size(), 0);
    std::deque<int> queue;
    auto push = [&](int x, int y) {
        const int i = y * size + x;
        if (x < 0 || y < 0 || x >= size || y >= size || joined[std::size_t(i)] ||
            !on[std::size_t(i)])
            return;
        joined[std::size_t(i)] = 1;
        queue.push_back(i);
    };
    for (int k = 0; k < size; ++k) {
        push(k, 0), push(k, size - 1), push(0, k), push(size - 1, k);
    }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % size, y = i / size;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                push(x + dx, y + dy);
    }
    return joined;
}

// The area's outline scaled to the shape grid.
inline Shape ShapeOf(const Cells& area, int size) {
    int left = size, top = size, right = -1, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (area[std::size_t(y * size + x)]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    Shape shape{};
    if (right < 0)
        return shape;
    const int width = right - left + 1, height = bottom - top + 1;
    const double scale = double(std::max(width, height)) / kShapeSize;
    const double offsetX = (kShapeSize - width / scale) / 2;
    const double offsetY = (kShapeSize - height / scale) / 2;
    for (int gy = 0; gy < kShapeSize; ++gy)
        for (int gx = 0; gx < kShapeSize; ++gx) {
            const int x = left + int((gx + 0.5 - offsetX) * scale);
            const int y = top + int((gy + 0.5 - offsetY) * scale);
            shape[std::size_t(gy * kShapeSize + gx)] = x >= left && x <= right && y >= top &&
                                                       y <= bottom &&
                                                       area[std::size_t(y * size + x)];
        }
    return shape;
}

// The man of the area (cells covered), black or white by the light cells well inside it (a
// white man's body; a black man's white lines are too thin to hold any), `dark` the cells of
// ink or dark colour.
inline void ReadMan(Square& square, const Cells& area, const Cells& dark, int size) {
    // Sums of the cells outside the area or dark over each rectangle from the corner, so that
    // each cell's neighbourhood is counted at once.
    const int side = size + 1;
    std::vector<int> sums(std::size_t(side * side), 0);
    std::size_t covered = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t i = std::size_t(y * size + x);
            covered += area[i] ? 1 : 0;
            sums[std::size_t((y + 1) * side + x + 1)] =
                (!area[i] || dark[i] ? 1 : 0) + sums[std::size_t(y * side + x + 1)] +
                sums[std::size_t((y + 1) * side + x)] - sums[std::size_t(y * side + x)];
        }
    if (covered < kLeastMan * double(area.size()))
        return;
    const int reach = std::max(2, size / 32);
    std::size_t core = 0;
    for (int y = reach; y < size - reach; ++y)
        for (int x = reach; x < size - reach; ++x) {
            const int top = y - reach, left = x - reach, bottom = y + reach + 1,
                      right = x + reach + 1;
            const int outside =
                sums[std::size_t(bottom * side + right)] - sums[std::size_t(top * side + right)] -
                sums[std::size_t(bottom * side + left)] + sums[std::size_t(top * side + left)];
            core += outside == 0 ? 1 : 0;
        }
    square.man = core < kLeastWhiteCore * double(covered) ? Man::kBlack : Man::kWhite;
    square.shape = ShapeOf(area, size);
}

// A square of a board shown on the screen, its top left corner and size in pixels.
template <class PixelAt> Square ReadShownSquare(const PixelAt& at, int left, int top, int size) {
    Square square;
    const int inset = std::max(1, size / 20);
    const std::array<std::uint32_t, 4> corners = {
        at(left + inset, top + inset), at(left + size - 1 - inset, top + inset),
        at(left + inset, top + size - 1 - inset),
        at(left + size - 1 - inset, top + size - 1 - inset)};
    std::uint32_t ground = corners[0];
    int agreeing = -1;
    for (std::uint32_t corner : corners) {
        const int count = int(std::count_if(corners.begin(), corners.end(), [&](std::uint32_t c) {
            return ColourDistance(c, corner) < 24;
        }));
        if (count > agreeing)
            ground = corner, agreeing = count;
    }
    Cells man(std::size_t(size * size)), dark(man.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = at(left + x, top + y);
            man[std::size_t(y * size + x)] = ColourDistance(pixel, ground) > 60;
            dark[std::size_t(y * size + x)] = Luminance(pixel) < 96;
        }
    const Cells outside = ReachedFromEdge(man, size);
    Cells area(man.size());
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = !outside[i];
    ReadMan(square, area, dark, size);
    return square;
}

// A square of a printed diagram, its top left corner and size in pixels: its hatching is the
// ink joined to its edges, its man the ink apart from them with what that ink encloses.
template <class PixelAt> Square ReadPrintedSquare(const PixelAt& at, int left, int top, int size) {
    Square square;
    Cells ink(std::size_t(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ink[std::size_t(y * size + x)] = Luminance(at(left + x, top + y)) < 128;
    const Cells hatching = JoinedToEdge(ink, size);
    Cells man(ink.size());
    std::size_t hatched = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        man[i] = ink[i] && !hatching[i];
        hatched += hatching[i] ? 1 : 0;
    }
    square.dark = hatched > kLeastHatching * double(ink.size());
    const Cells outside = ReachedFromEdge(man, size);
    Cells area(man.size());
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = !outside[i] && !hatching[i];
    ReadMan(square, area, man, size);
    return square;
}

// How far two outlines agree: the cells both cover over the cells either covers (1 for two
// empty outlines).
inline double Agreement(const Shape& a, const Shape& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 1.0 : double(both) / either;
}

// The squares of a board as the picture shows them, row by row from the top left.
using Board = std::array<Square, 64>;

// The board of a printed diagram inside its frame: its top left corner and size in pixels.
struct Frame {
    int left = 0;
    int top = 0;
    int size = 0; // 0 when no frame was found
};

// The first long horizontal line of ink (a fifth of the width or more) whose left end starts
// a vertical line as long: the frame's top left corner; the board lies inside the frame's
// lines.
template <class PixelAt> Frame FindPrintedBoard(const PixelAt& at, int width, int height) {
    const auto ink = [&](int x, int y) { return Luminance(at(x, y)) < 128; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            if (!ink(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && ink(x, y))
                ++x;
            const int length = x - start;
            if (length < width / 5 || y + length > height)
                continue;
            int down = 0;
            while (down < length && ink(start, y + down))
                ++down;
            if (down < length * 98 / 100)
                continue;
            int line = 0;
            while (line < length / 8 && ink(start + length / 2, y + line))
                ++line;
            return Frame{start + line, y + line, length - 2 * line};
        }
    return {};
}

// The board of a picture whose squares start at the corner, each `size` pixels, read by the
// reader of shown or of printed squares; each printed square is read a pixel inside its edges,
// which its neighbours' hatching may touch.
template <class PixelAt> Board ReadShownBoard(const PixelAt& at, int left, int top, int size) {
    Board board;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            board[std::size_t(row * 8 + column)] =
                ReadShownSquare(at, left + column * size, top + row * size, size);
    return board;
}

template <class PixelAt> Board ReadPrintedBoard(const PixelAt& at, int left, int top, int size) {
    Board board;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            board[std::size_t(row * 8 + column)] =
                ReadPrintedSquare(at, left + column * size + 1, top + row * size + 1, size - 2);
    return board;
}

// The FEN's board field as 64 letters (a blank for an empty square), a8 first: the squares of a
// board seen from White.
inline std::string LettersOfFen(const std::string& fen) {
    std::string letters;
    for (char c : fen) {
        if (c == ' ')
            break;
        if (c >= '1' && c <= '8')
            letters.append(std::size_t(c - '0'), ' ');
        else if (c != '/')
            letters += c;
    }
    return letters;
}

inline Man ManOfLetter(char letter) {
    return letter == ' ' ? Man::kNone : letter >= 'a' && letter <= 'z' ? Man::kBlack : Man::kWhite;
}

inline const char* ManName(Man man) {
    return man == Man::kNone ? "empty" : man == Man::kWhite ? "white" : "black";
}

// Where the printed board differs from the shown one, one line per fault (none when they
// agree), the letters of the men in the order of the pictures' squares (the FEN's for a board
// seen from White, reversed for one seen from Black; each square named by its row and column
// from the top left): a square whose man, shown or printed, is
// not the letter's; a printed square hatched
// though light or not though dark; a printed man whose outline is most like that of a shown
// man of another kind (a white and a black man of one kind share their outline).
inline std::vector<std::string> Differences(const Board& shown, const Board& printed,
                                            const std::string& letters) {
    std::vector<std::string> faults;
    if (letters.size() != 64)
        return {"the board has " + std::to_string(letters.size()) + " squares"};
    for (std::size_t i = 0; i < 64; ++i) {
        const std::string name =
            "row " + std::to_string(i / 8 + 1) + " column " + std::to_string(i % 8 + 1);
        const Man man = ManOfLetter(letters[i]);
        if (shown[i].man != man)
            faults.push_back(name + " shown " + ManName(shown[i].man) + ", not " + ManName(man));
        if (printed[i].man != man)
            faults.push_back(name + " printed " + ManName(printed[i].man) + ", not " +
                             ManName(man));
        const bool dark = (i % 8 + i / 8) % 2 == 1;
        if (printed[i].dark != dark)
            faults.push_back(name + " printed " + (dark ? "light" : "dark"));
        if (man == Man::kNone || printed[i].man != man)
            continue;
        std::size_t likest = i;
        double best = -1;
        for (std::size_t j = 0; j < 64; ++j)
            if (shown[j].man != Man::kNone) {
                const double agreement = Agreement(printed[i].shape, shown[j].shape);
                if (agreement > best)
                    best = agreement, likest = j;
            }
        if (std::tolower(letters[likest]) != std::tolower(letters[i]))
            faults.push_back(name + " printed " + letters[i] + " looks like the shown " +
                             letters[likest]);
    }
    return faults;
}

// The lines joined, for a failure's message.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

} // namespace board_squares
