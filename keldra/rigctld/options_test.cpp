/*
 * Checks how the text of the listen address, the PTT time limit and the idle time becomes a value
 * or a refusal. Each text is parsed on its own, with nothing carried from one to the next.
 * Refusals compare the whole message, so rewording one in a parser means changing it here too.
 */
#include "keldra/rigctld/options.h"

#include <gtest/gtest.h>

namespace keldra::rigctld {
namespace {

TEST(ListenAddress, PortOrAddressAndPortWithLoopbackByDefault) {
  struct Case {
    const char* text;
    const char* address;
    uint16_t port;
    bool loopback;
  };
  const Case cases[] = {
      {"", "127.0.0.1", 4532, true},
      {"4533", "127.0.0.1", 4533, true},
      {"1", "127.0.0.1", 1, true},
      {"65535", "127.0.0.1", 65535, true},
      {"127.0.0.1:4532", "127.0.0.1", 4532, true},
      {"localhost:4533", "127.0.0.1", 4533, true},
      {"127.1.2.3:5000", "127.1.2.3", 5000, true},
      {"0.0.0.0:4532", "0.0.0.0", 4532, false},
      {"192.168.1.20:4600", "192.168.1.20", 4600, false},
  };
  for (const Case& c : cases) {
    Parsed<ListenAddress> parsed = ParseListenAddress(c.text);
    // An assertion that ends the test, because the lines below dereference the value.
    ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.value->address, c.address) << c.text;
    EXPECT_EQ(parsed.value->port, c.port) << c.text;
    EXPECT_EQ(parsed.value->IsLoopback(), c.loopback) << c.text;
  }
}

TEST(ListenAddress, RefusesWhatIsNoPortOrNoAddress) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0", "the port must be a number from 1 to 65535, not \"0\""},
      {"65536", "the port must be a number from 1 to 65535, not \"65536\""},
      {"-1", "the port must be a number from 1 to 65535, not \"-1\""},
      {"45x", "the port must be a number from 1 to 65535, not \"45x\""},
      {"127.0.0.1:", "the port must be a number from 1 to 65535, not \"\""},
      {"127.0.0.1:+80", "the port must be a number from 1 to 65535, not \"+80\""},
      {"example:4532", "the address must be an IPv4 address such as 127.0.0.1, not \"example\""},
      {":4532", "the address must be an IPv4 address such as 127.0.0.1, not \"\""},
      {"127.0.0:4532", "the address must be an IPv4 address such as 127.0.0.1, not \"127.0.0\""},
      {"127.0.0.256:4532", "the address must be an IPv4 address such as 127.0.0.1, not \"127.0.0.256\""},
      {"127.0.0.01:4532", "the address must be an IPv4 address such as 127.0.0.1, not \"127.0.0.01\""},
      {"1.2.3.4.5:4532", "the address must be an IPv4 address such as 127.0.0.1, not \"1.2.3.4.5\""},
      {"[::1]:4532", "IPv6 addresses are not served; name an IPv4 address such as 127.0.0.1, not \"[::1]:4532\""},
      {"::1", "IPv6 addresses are not served; name an IPv4 address such as 127.0.0.1, not \"::1\""},
      {"+4532", "the port must be a number from 1 to 65535, not \"+4532\""},
  };
  for (const Case& c : cases) {
    Parsed<ListenAddress> parsed = ParseListenAddress(c.text);
    EXPECT_FALSE(parsed.value) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

TEST(PttLimit, SecondsFromOneToAnHour) {
  // An empty optional compares unequal to a number, so a refusal fails here without a dereference.
  EXPECT_EQ(ParsePttLimitSeconds("1").value, 1);
  EXPECT_EQ(ParsePttLimitSeconds("120").value, 120);
  EXPECT_EQ(ParsePttLimitSeconds("3600").value, 3600);
  // 0 and 3601 lie one step outside the range; "2m" shows that no unit is accepted.
  for (const char* text : {"0", "3601", "", "2m", "-5", "99999"}) {
    Parsed<int> parsed = ParsePttLimitSeconds(text);
    EXPECT_FALSE(parsed.value) << text;
    EXPECT_EQ(
        parsed.error,
        std::string("the PTT time limit must be a number of seconds from 1 to 3600, not \"") + text + "\"");
  }
}

TEST(IdleTime, SecondsFromOneToADay) {
  EXPECT_EQ(ParseIdleSeconds("1").value, 1);
  EXPECT_EQ(ParseIdleSeconds("86400").value, 86400);
  // 86400 is the last value accepted, so 86401 is the first refused at the top.
  for (const char* text : {"0", "86401", "", "10m", "-1"}) {
    Parsed<int> parsed = ParseIdleSeconds(text);
    EXPECT_FALSE(parsed.value) << text;
    EXPECT_EQ(parsed.error,
              std::string("the idle time must be a number of seconds from 1 to 86400, not \"") + text + "\"");
  }
}

}  // namespace
}  // namespace keldra::rigctld
