// The laid-out notation against pgn-extract: every move of the main line and the variations in
// the order pgn-extract writes them, and every comment once, in order.
#include "app/notation/model/tests/notationtesthelpers.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace notationtest;
using namespace NotationFlags;

// One game as either side sees it. Moves lie flat, main line and variations together in written
// order, so a line laid out in another place shows as a mismatch.
struct Written {
    std::vector<std::string> moves;
    std::vector<std::string> comments;
};

// Splits at whitespace and joins the words with single blanks, so wrapping cannot make equal
// comments differ. Text made of blanks alone gives an empty string.
std::string Normalised(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// The move text with the figurine bytes of the pieces written as English letters.
std::string EnglishLetters(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Plain char may be signed, and 0xA4 would then be negative and miss the range. As an
        // unsigned byte, 0xA4 - 0xA2 = 2 picks N.
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0xA2 && byte <= 0xA7 ? "KQNBRP"[byte - 0xA2] : c;
    }
    return out;
}

// Our move writer names the piece's file or rank also when the other piece that could reach the
// square is pinned; pgn-extract leaves it out then. Both name the same move.
bool SameMove(const std::string& ours, const std::string& theirs) {
    if (ours == theirs)
        return true;
    // Nbd2 against Nd2 passes, since N and d2 remain once the second character is dropped. The
    // allowance runs in this direction only, and a pawn move such as exd5, which starts in lower
    // case, has to match exactly.
    return ours.size() == theirs.size() + 1 && std::isupper(static_cast<unsigned char>(ours[0])) &&
           ours[0] + ours.substr(2) == theirs;
}

// A move token of either side as both write it: no number, no check sign, castling in
// letters.
std::string MoveToken(std::string token) {
    // Cutting behind the last dot handles both number forms: 12.Nf3 gives Nf3 and 12...Nf6 gives
    // Nf6.
    const std::size_t dots = token.find_last_of('.');
    if (dots != std::string::npos)
        token = token.substr(dots + 1);
    while (!token.empty() && (token.back() == '+' || token.back() == '#'))
        token.pop_back();
    // With the equals sign gone, e8=Q and e8Q compare equal.
    const std::size_t sign = token.find('=');
    if (sign != std::string::npos)
        token.erase(sign, 1);
    if (token == "0-0")
        token = "O-O";
    if (token == "0-0-0")
        token = "O-O-O";
    return token;
}

const char* const kPgnExtract = "/usr/games/pgn-extract";

// pgn-extract's games of the file: the moves of every line in written order and the comments.
std::vector<Written> PgnExtractGames(const std::string& path) {
    // Standard error is dropped so that messages cannot mix with the games, and quoting keeps a
    // path with blanks one argument.
    const std::string command = std::string(kPgnExtract) + " -s -w 100000 --nomovenumbers " +
                                ShellQuoted(path) + " 2>/dev/null";
    // The deleter closes the pipe on every way out and is not called for a null pipe. Without a
    // pipe the list stays empty, which the caller's comparison of game counts catches.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<Written> games;
    if (!pipe)
        return games;
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        text.append(buffer.data(), n);
    // The move text of each game, its lines joined.
    std::vector<std::string> moveTexts;
    std::istringstream lines(text);
    std::string line;
    // Starting as true makes the first move line open an entry even when no tag precedes it, so
    // back() below never meets an empty list.
    bool inTags = true;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        if (line[0] == '[') {
            inTags = true;
            continue;
        }
        // Only the first move line after tags starts a game. Later lines join it, and blank lines
        // do not end it.
        if (inTags)
            moveTexts.emplace_back();
        inTags = false;
        moveTexts.back() += " " + line;
    }
    for (const std::string& moves : moveTexts) {
        line = moves;
        Written game;
        std::size_t pos = 0;
        while (pos < line.size()) {
            // Comments are taken out before brackets and blanks are looked at, because both may
            // occur inside a comment.
            if (line[pos] == '{') {
                const std::size_t end = line.find('}', pos);
                game.comments.push_back(Normalised(line.substr(pos + 1, end - pos - 1)));
                pos = end + 1;
                continue;
            }
            if (line[pos] == ' ' || line[pos] == '(' || line[pos] == ')') {
                ++pos;
                continue;
            }
            // A bracket ends a token as a blank does: Nf6) yields Nf6 and leaves the bracket to be
            // skipped on the next round.
            const std::size_t end = line.find_first_of(" ()", pos);
            const std::string token =
                line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? line.size() : end;
            // LaidOut leaves out result items as well, so neither side counts a result as a move.
            if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*")
                continue;
            if (token[0] == '$') {
                // The move symbols as the notation writes them behind the move.
                static const char* const kSymbols[] = {"", "!", "?", "!!", "??", "!?", "?!"};
                // The number follows the dollar sign: $3 after Nf3 makes the stored move Nf3!!.
                // Numbers outside 1 to 6, and symbols before the first move, are dropped.
                const int nag = std::atoi(token.c_str() + 1);
                if (!game.moves.empty() && nag >= 1 && nag <= 6)
                    game.moves.back() += kSymbols[nag];
                continue;
            }
            game.moves.push_back(MoveToken(token));
        }
        games.push_back(game);
    }
    return games;
}

// The moves and comments of the laid-out items, in their order.
Written LaidOut(Notation& n) {
    Written out;
    // The pending comment and its last piece outlive the loop over lines, because a wrapped
    // comment continues on the next line.
    std::string comment;
    const CommentPiece* previous = nullptr;
    for (int line = 0; line < n.model->GetLineCount(); ++line) {
        // Emptying the record for each line lets item i be paired with drawn text i.
        n.painter->drawn.clear();
        n.model->DrawLine(line, 0, 0, 0);
        const auto items = n.Items(line);
        EXPECT_EQ(items.size(), n.painter->drawn.size()) << "one drawn text per item";
        for (std::size_t i = 0; i < items.size() && i < n.painter->drawn.size(); ++i) {
            const NotationItem& item = items[i];
            const std::string text = n.painter->drawn[i].text;
            // A piece continues the comment when it comes from the same text and starts at or
            // behind the end of the previous piece. After a piece at 0 of length 10, one at 10 or
            // later continues; one at 0 begins a new comment.
            const bool continues = item.piece != nullptr && previous != nullptr &&
                                   item.piece->textIndex == previous->textIndex &&
                                   item.piece->start >= previous->start + previous->length;
            if (!continues && !comment.empty()) {
                out.comments.push_back(Normalised(comment));
                comment.clear();
            }
            if (item.piece != nullptr) {
                comment += " " + text;
                previous = item.piece;
                continue;
            }
            // Forgetting the piece here makes the next comment piece start a comment of its own,
            // even if its text index is the same.
            previous = nullptr;
            if (IsPlainMove(item.flags) && (item.flags & kResult) == 0)
                out.moves.push_back(MoveToken(EnglishLetters(Normalised(text))));
        }
    }
    // A comment that ends the game has no later item to close it.
    if (!comment.empty())
        out.comments.push_back(Normalised(comment));
    return out;
}

class PeerTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PeerTest, MovesAndCommentsMatchPgnExtract) {
    // A missing peer fails the test instead of skipping it, so the comparison cannot drop out
    // unnoticed.
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract))
        << "the peer " << kPgnExtract << " is missing: install pgn-extract (packages.txt)";
    const std::string path = GetParam();
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::stringstream content;
    content << file.rdbuf();
    const auto games = GamesFromPgn(content.str());
    const auto expected = PgnExtractGames(path);
    ASSERT_EQ(games.size(), expected.size()) << path;
    for (std::size_t g = 0; g < games.size(); ++g) {
        Notation n(std::make_unique<RZGame>(*games[g]), 500);
        n.Layout();
        const Written ours = LaidOut(n);
        // Equal counts are asserted first because the loop below indexes both lists with m.
        ASSERT_EQ(ours.moves.size(), expected[g].moves.size()) << "game " << g + 1;
        for (std::size_t m = 0; m < ours.moves.size(); ++m)
            EXPECT_TRUE(SameMove(ours.moves[m], expected[g].moves[m]))
                << "game " << g + 1 << " move " << m << ": " << ours.moves[m] << " against "
                << expected[g].moves[m];
        EXPECT_EQ(ours.comments, expected[g].comments) << "game " << g + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, PeerTest,
    ::testing::Values(std::string(ARDENIX_PGN_FIXTURES) + "/pgn-extract_test_fischer.pgn",
                      std::string(ARDENIX_PGN_FIXTURES) + "/pgn-extract_test_petrosian.pgn",
                      std::string(ARDENIX_TEST_DATA) + "/annotated.pgn"),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores: pgn-extract_test_fischer.pgn
        // becomes pgn_extract_test_fischer. The names must also differ from each other, so two
        // files with the same stem cannot both be listed.
        const std::string& path = info.param;
        std::string name = path.substr(path.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
