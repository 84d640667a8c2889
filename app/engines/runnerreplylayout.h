#pragma once
// The layout of the runner's reply records beyond their head: u32 size, u32 lock word, u32
// engine number at 8, u32 loader argument at 12, u32 user-interface thread at 16; then the
// fields of each code at the offsets below. The engine thread writes them, Engine32 reads them.
#include <cstddef>
#include <cstdint>

namespace RunnerReplyLayout {
constexpr std::size_t kHeadEngineId = 8;
constexpr std::size_t kHeadLoaderArgument = 12;
constexpr std::size_t kHeadHostThread = 16;
// 304: the engine thread.
constexpr std::size_t kThreadReplyBytes = 40;
constexpr std::size_t kThreadId = 36;
// 311, 312, 325, 336, 338: a zero-terminated text.
constexpr std::size_t kText = 24;
// 316: the status.
constexpr std::size_t kStatusReplyBytes = 120;
constexpr std::size_t kStatusSearchRecord = 28;
constexpr std::size_t kStatusFlags = 36;
constexpr std::size_t kStatusElo = 40;
constexpr std::size_t kStatusHash = 44;
constexpr std::size_t kStatusVariantLow = 112;
constexpr std::size_t kStatusVariantHigh = 116;
// 317: the logo handles, count n at 56 and n - 1 handles from 60.
constexpr std::size_t kLogoReplyBytes = 60;
constexpr std::size_t kLogoCount = 56;
constexpr std::size_t kLogoHandles = 60;
// 348: ready, with the error number.
constexpr std::size_t kReadyReplyBytes = 28;
constexpr std::size_t kReadyError = 24;
// 349: an exception, with its number.
constexpr std::size_t kExceptionReplyBytes = 52;
constexpr std::size_t kExceptionNumber = 48;
// 350: the hash resized.
constexpr std::size_t kHashReplyBytes = 48;
constexpr std::size_t kHashReplyKB = 44;
// 305 and 347: the engine ended, the search finished; 347 with the search's answer as the
// plug-in's search call returned it (0: searched; a plug-in's own code for a task it refused).
constexpr std::size_t kEndReplyBytes = 24;
constexpr std::size_t kEndSearchAnswer = 20;
// The shared search record: its lock word and the engine number.
constexpr std::size_t kSearchLock = 4;
constexpr std::size_t kSearchEngineId = 8;
} // namespace RunnerReplyLayout
