#pragma once
// What the game check tests share.

namespace gamechecktest {

// The text key under which a move keeps its comment.
constexpr int kCommentKey = 7;

} // namespace gamechecktest
