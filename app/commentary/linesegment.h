#pragma once
// LineSegment: two squares on a board; whether a third one lies strictly between them on a
// file, a rank or a diagonal.
class LineSegment {
public:
    LineSegment(int a, int b) : a(a), b(b) {}
    bool IsBetween(int square) const;

private:
    int a;
    int b;
};
