/*
 * Chooses the brackets and labels that set variation lines apart. LevelBracket builds on its own
 * state: Init extends the label already held in the object, and Next moves the last mark on by
 * one, so Next has to be called once per line and in order. LevelBracketDeep works out its mark in
 * Init from the line number instead.
 */
#include "app/textexport/levelbracket.h"

char LevelBracket::Init(int level, int line, int lineCount, bool deep) {
    (void)line;
    labelLength = kNoLabel;
    active = true;
    labelShown = false;
    if (level <= 1) {
        open = '[';
        close = ']';
        if (lineCount > 1 && deep) {
            label = "a)";
            labelLength = 1;
            labelShown = true;
        } else {
            label.clear();
        }
        return close;
    }
    if (lineCount > 1 && deep) {
        // The parent's label grows by one place: "a)" becomes "a1)" (or "aA)" past nine lines).
        const int parent = label.empty() ? 0 : static_cast<int>(label.size()) - 1;
        if (parent == 0) {
            label = "a)";
            labelLength = 1;
            labelShown = true;
        } else if (parent < kNoLabel) {
            label.pop_back();
            label += lineCount <= 9 ? '1' : 'A';
            label += ')';
            labelLength = parent + 1;
            labelShown = true;
        } else {
            labelLength = parent;
        }
    }
    if (HasLabel()) {
        open = 0;
        close = ';';
    } else {
        open = '(';
        close = ')';
    }
    return close;
}

char LevelBracket::Next(int level, int line, int lineCount) {
    if (labelShown && HasLabel() && line > 0 && label.size() >= 2)
        ++label[label.size() - 2];
    // Only the first line carries the opening bracket. Of three unlabelled lines at level 2, the
    // first two return a semicolon and the last a round bracket.
    if (active && line > 0)
        open = 0;
    if (line < lineCount - 1)
        return ';';
    close = level <= 1 ? ']' : HasLabel() ? ';' : ')';
    return close;
}

char LevelBracketDeep::Init(int level, int line, int lineCount, bool deep) {
    active = true;
    labelShown = false;
    if (level <= 1) {
        open = '[';
        close = ']';
        outline.clear();
        if (lineCount > 1 && deep) {
            outline = std::string(1, static_cast<char>('A' + line)) + ")";
            labelShown = true;
        }
        return close;
    }
    if (level <= kDeepestLevel && lineCount > 1 && deep) {
        const char mark = level == 2                     ? static_cast<char>('A' + line)
                          : lineCount <= 9 && level != 4 ? static_cast<char>('1' + line)
                                                         : static_cast<char>('a' + line);
        const std::size_t at = static_cast<std::size_t>(level - 2);
        // The outline has one place per level, starting at level 2. Growing fills skipped levels
        // with A; the cut after it drops the old bracket and deeper marks. At level 3, line index
        // 2 of four turns B) into B3).
        if (outline.size() < at + 1)
            outline.resize(at + 1, 'A');
        outline.resize(at + 1);
        outline[at] = mark;
        outline += ')';
        labelShown = true;
    }
    open = 0;
    close = 0;
    return close;
}
