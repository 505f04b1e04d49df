/*
 * Pins the trace text character by character, including times outside one day and bytes that never
 * came.
 */
#include "ft980/trace_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace ft980 {
namespace {

TEST(TraceLines, TimesOfDayToTheMillisecond) {
  struct Case {
    int64_t ms;
    const char* text;
  };
  // The last two cases leave the day on either side: 86400007 wraps to 7 ms, -1 to the day's last
  // millisecond.
  const Case cases[] = {{0, "00:00:00.000"},
                        {((14 * 60 + 5) * 60 + 9) * 1000 + 120, "14:05:09.120"},
                        {24 * 3600 * 1000 - 1, "23:59:59.999"},
                        {24 * 3600 * 1000 + 7, "00:00:00.007"},  // the next day
                        {-1, "23:59:59.999"}};
  for (const Case& c : cases) EXPECT_EQ(TimeOfDayText(c.ms), c.text) << c.ms;
}

TEST(TraceLines, EachDirectionHasItsForm) {
  const std::vector<uint8_t> frame{0x00, 0x50, 0x42, 0x01, 0x08};
  EXPECT_EQ(HexBytes(frame), "00 50 42 01 08");
  EXPECT_EQ(ToRadioLine(frame, "CmdSetFrequency"), "> 00 50 42 01 08  CmdSetFrequency");
  EXPECT_EQ(EchoLine(frame), "< 00 50 42 01 08  echo");
  EXPECT_EQ(EchoLine({}), "< (nothing)  echo");
  EXPECT_EQ(ReplyLine(1, std::vector<uint8_t>{0x7F}), "< reply 1: 7F");
  // The length printed is the one passed in, so it stays 148 with no byte received.
  EXPECT_EQ(ReplyLine(148, {}), "< reply 148: (nothing)");
  EXPECT_EQ(RemarkLine("RTS on"), "= RTS on");
}

}  // namespace
}  // namespace ft980
