#pragma once
// The control numbers that frames give the bars they make. One running counter serves every
// frame of the program, so no two bars ever share a number.

// The number the counter starts at.
constexpr int kFirstFrameControlId = 1676;

// Answers the counter's current number and moves it on by one.
int TakeFrameControlId();
