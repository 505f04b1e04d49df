#include "keldra/rigctld/dump_state.h"

#include <gtest/gtest.h>

namespace keldra::rigctld {
namespace {

// Every line a client reads when it opens, in its order.
TEST(DumpState, IsTheFt980InTheLinesAClientReads) {
  EXPECT_EQ(DumpState(),
            "1\n"  // protocol version
            "2\n"  // model
            "0\n"  // region
            // receive
            "150000 29999990 0x3f -1 -1 0x10000003 0x1\n"
            "0 0 0 0 0 0 0\n"
            // transmit: the amateur bands, 100 W, and 25 W of AM carrier
            "1800000 2000000 0x3e 5000 100000 0x10000003 0x1\n"
            "1800000 2000000 0x1 5000 25000 0x10000003 0x1\n"
            "3500000 4000000 0x3e 5000 100000 0x10000003 0x1\n"
            "3500000 4000000 0x1 5000 25000 0x10000003 0x1\n"
            "7000000 7300000 0x3e 5000 100000 0x10000003 0x1\n"
            "7000000 7300000 0x1 5000 25000 0x10000003 0x1\n"
            "10100000 10150000 0x3e 5000 100000 0x10000003 0x1\n"
            "10100000 10150000 0x1 5000 25000 0x10000003 0x1\n"
            "14000000 14350000 0x3e 5000 100000 0x10000003 0x1\n"
            "14000000 14350000 0x1 5000 25000 0x10000003 0x1\n"
            "18068000 18168000 0x3e 5000 100000 0x10000003 0x1\n"
            "18068000 18168000 0x1 5000 25000 0x10000003 0x1\n"
            "21000000 21450000 0x3e 5000 100000 0x10000003 0x1\n"
            "21000000 21450000 0x1 5000 25000 0x10000003 0x1\n"
            "24890000 24990000 0x3e 5000 100000 0x10000003 0x1\n"
            "24890000 24990000 0x1 5000 25000 0x10000003 0x1\n"
            "28000000 29700000 0x3e 5000 100000 0x10000003 0x1\n"
            "28000000 29700000 0x1 5000 25000 0x10000003 0x1\n"
            "0 0 0 0 0 0 0\n"
            // tuning steps
            "0x3f 10\n"
            "0x3f 100\n"
            "0x3f 1000\n"
            "0x3f 5000\n"
            "0 0\n"
            // filters, a mode's normal one first
            "0x8 2400\n"
            "0x4 2400\n"
            "0x2 2400\n"
            "0x2 600\n"
            "0x1 6000\n"
            "0x1 2400\n"
            "0x10 2400\n"
            "0x20 12000\n"
            "0 0\n"
            "10000\n"  // RIT
            "0\n"      // XIT
            "0\n"      // IF shift
            "0\n"      // announces
            "\n"       // preamp
            "\n"       // attenuator
            "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n"
            // protocol 1: a VFO word addresses frequency and mode
            "vfo_ops=0x0\n"
            "ptt_type=0x1\n"
            "targetable_vfo=0x3\n"
            "has_set_vfo=1\n"
            "has_get_vfo=1\n"
            "has_set_freq=1\n"
            "has_get_freq=1\n"
            "has_set_conf=0\n"
            "has_get_conf=0\n"
            "has_power2mW=0\n"
            "has_mW2power=0\n"
            "timeout=6000\n"
            "done\n");
}

}  // namespace
}  // namespace keldra::rigctld
