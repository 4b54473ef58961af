/*
 * Checks that the log keeps a fixed number of recent lines and cuts long ones, with the echo
 * switched off meanwhile.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace rl {
namespace {

TEST(Log, KeepsTheRecentLinesOnlyAndCutsLongOnes) {
  Log::SetEcho(nullptr);
  Log::Clear();
  const std::size_t written = Log::kKeptLines * 3;
  for (std::size_t i = 0; i < written; ++i) Log::Write("line " + std::to_string(i));
  Log::Write(std::string(Log::kKeptLineLength * 100, 'x'));
  EXPECT_EQ(Log::Lines().size(), Log::kKeptLines);
  EXPECT_EQ(Log::Lines().back().size(), Log::kKeptLineLength);
  EXPECT_TRUE(Log::Contains("line " + std::to_string(written - 1)));
  EXPECT_FALSE(Log::Contains("line 0\n"));
  // The long line follows the numbered ones and takes a place too: if 4 lines were kept of 12
  // numbered ones, 9, 10, 11 and the long one would remain, and 12 - 4 + 1 = 9.
  EXPECT_EQ(Log::Lines().front(), "line " + std::to_string(written - Log::kKeptLines + 1));
  Log::Clear();
  Log::SetEcho(stderr);
}

}  // namespace
}  // namespace rl
