// The port initialiser on a machine of its own: the register accesses in
// their exact order and time, the state the UARTs are left in, and what a
// real tty (a pseudo-terminal) is set to.
#include "portinit/portinit.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host_serial_line.h"
#include "platform/null_host.h"
#include "tests/testing/screen_view.h"

namespace portinit {
namespace {

struct Access {
  char kind;  // 'O' out, 'I' in
  uint16_t port;
  uint8_t value;  // written; 0 for a read
  int64_t atMs;
  bool operator==(const Access&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Access& a) {
  char text[48];
  std::snprintf(text, sizeof text, "%c %03X %02X at %lld ms", a.kind, a.port, a.value,
                static_cast<long long>(a.atMs));
  return out << text;
}

// Stands where the four UARTs would be and writes down every access.
class BusRecorder final : public platform::IoDevice {
 public:
  explicit BusRecorder(const platform::Clock& clock) : clock_(clock) {}
  uint8_t In(uint16_t port) override {
    accesses.push_back({'I', port, 0, clock_.NowMs()});
    return 0xFF;
  }
  void Out(uint16_t port, uint8_t value) override { accesses.push_back({'O', port, value, clock_.NowMs()}); }
  std::vector<Access> accesses;

 private:
  const platform::Clock& clock_;
};

// A cable to nowhere that remembers what the UART set on it.
class RecordingLine final : public platform::SerialLine {
 public:
  void Transmit(uint8_t, int64_t) override {}
  bool Receive(uint8_t&, int64_t) override { return false; }
  void SetSettings(const platform::LineSettings& s) override { settings = s; }
  void SetOutputs(const platform::ModemOutputs& o, int64_t) override { outputs = o; }
  platform::ModemInputs Inputs(int64_t) override { return {}; }
  platform::LineSettings settings{};
  platform::ModemOutputs outputs{true, true, true, true};
};

class PortinitTest : public ::testing::Test {
 protected:
  std::string Row(int row) { return testing_session::ScreenView(machine.video).Row(row); }
  void ExpectFourLines() {
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(Row(n).substr(0, 17), "Initalizing Com" + std::to_string(n) + " ");
    }
    EXPECT_EQ(Row(5), std::string(80, ' '));
  }

  platform::NullHost host;
  platform::Machine machine{std::make_unique<platform::VirtualClock>(), true, host};
};

// ProgramUart as the hardware sees it, starting at startMs.
std::vector<Access> Programming(uint16_t base, uint8_t divisorLow, uint8_t lineControl, int64_t startMs) {
  const int64_t endMs = startMs + 500;
  return {
      {'O', uint16_t(base + 1), 0x00, startMs}, {'O', uint16_t(base + 4), 0x10, startMs},
      {'O', uint16_t(base + 3), 0x80, startMs}, {'O', uint16_t(base + 0), divisorLow, startMs},
      {'O', uint16_t(base + 1), 0x00, startMs}, {'O', uint16_t(base + 3), lineControl, startMs},
      {'I', uint16_t(base + 0), 0x00, startMs}, {'I', uint16_t(base + 0), 0x00, endMs},
      {'O', uint16_t(base + 4), 0x00, endMs},   {'O', uint16_t(base + 1), 0x00, endMs},
  };
}

TEST_F(PortinitTest, WritesAndReadsTheRegistersInOrderWithTheWaits) {
  BusRecorder recorder(machine.clock());
  for (uint16_t base : {0x3F8, 0x2F8, 0x3E8, 0x2E8}) machine.bus.Map(base, 8, &recorder);
  RunPortinit(machine);

  std::vector<Access> expected;
  auto add = [&](std::vector<Access> part) { expected.insert(expected.end(), part.begin(), part.end()); };
  add(Programming(0x3F8, 24, 0x07, 0));
  add(Programming(0x2F8, 12, 0x03, 500));
  add(Programming(0x2F8, 12, 0x03, 1500));  // half a second after the first
  add(Programming(0x3E8, 12, 0x03, 2000));
  add(Programming(0x2E8, 24, 0x07, 2500));
  EXPECT_EQ(recorder.accesses, expected);
  EXPECT_GE(machine.NowMs(), 2500);
  ExpectFourLines();
}

struct Registers {
  uint16_t divisor;
  uint8_t lineControl, modemControl, interrupts;
};

// What a program reads back from the port afterwards.
Registers ReadBack(platform::IoBus& bus, uint16_t base) {
  Registers r{};
  r.lineControl = bus.In(base + 3);
  bus.Out(base + 3, r.lineControl | 0x80);
  r.divisor = static_cast<uint16_t>(bus.In(base) | bus.In(base + 1) << 8);
  bus.Out(base + 3, r.lineControl);
  r.modemControl = bus.In(base + 4);
  r.interrupts = bus.In(base + 1);
  return r;
}

TEST_F(PortinitTest, LeavesEachPortAtItsSpeedAndFormatWithTheLinesLow) {
  struct Expected {
    int com;
    uint16_t base, divisor;
    uint8_t lineControl;
    int baud, stopBits;
  };
  constexpr Expected ports[] = {{1, 0x3F8, 24, 0x07, 4800, 2},
                                {2, 0x2F8, 12, 0x03, 9600, 1},
                                {3, 0x3E8, 12, 0x03, 9600, 1},
                                {4, 0x2E8, 24, 0x07, 4800, 2}};
  // A machine with only COM1 and COM2: COM3 and COM4 are written all the
  // same, and nothing answers there.
  std::vector<RecordingLine*> lines;
  for (int com : {1, 2}) {
    auto line = std::make_unique<RecordingLine>();
    lines.push_back(line.get());
    machine.AttachSerial(com, std::move(line));
  }
  RunPortinit(machine);
  ExpectFourLines();
  for (const Expected& port : ports) {
    SCOPED_TRACE("COM" + std::to_string(port.com));
    Registers r = ReadBack(machine.bus, port.base);
    if (port.com > 2) {
      EXPECT_EQ(r.lineControl, 0xFF);  // no UART
      continue;
    }
    EXPECT_EQ(r.divisor, port.divisor);
    EXPECT_EQ(r.lineControl, port.lineControl);
    EXPECT_EQ(r.modemControl, 0x00);
    EXPECT_EQ(r.interrupts, 0x00);
    const RecordingLine& line = *lines[port.com - 1];
    EXPECT_EQ(line.settings.baud, port.baud);
    EXPECT_EQ(line.settings.dataBits, 8);
    EXPECT_EQ(line.settings.parity, 'N');
    EXPECT_EQ(line.settings.stopBits, port.stopBits);
    EXPECT_FALSE(line.outputs.dtr || line.outputs.rts || line.outputs.out1 || line.outputs.out2);
  }
}

// A pseudo-terminal the test owns, on the side a serial device would have.
struct Pty {
  Pty() {
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
  }
  ~Pty() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  int master = -1, slave = -1;
  std::string path;
};

TEST_F(PortinitTest, TheDeviceEndsAtTheProgrammedSpeedAndFormat) {
  Pty com1, com2;
  ASSERT_FALSE(com1.path.empty());
  ASSERT_FALSE(com2.path.empty());
  for (auto [com, pty] : {std::pair{1, &com1}, std::pair{2, &com2}}) {
    std::string error;
    auto line = platform::OpenHostSerialLine(pty->path, error);
    ASSERT_NE(line, nullptr) << error;
    machine.AttachSerial(com, std::move(line));
  }
  RunPortinit(machine);
  machine.AttachSerial(1, nullptr);  // the devices closed, as at the end
  machine.AttachSerial(2, nullptr);

  termios modes{};
  ASSERT_EQ(tcgetattr(com1.slave, &modes), 0);
  EXPECT_EQ(cfgetospeed(&modes), B4800);
  EXPECT_EQ(cfgetispeed(&modes), B4800);
  EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_NE(modes.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(modes.c_cflag & PARENB, 0u);
  ASSERT_EQ(tcgetattr(com2.slave, &modes), 0);
  EXPECT_EQ(cfgetospeed(&modes), B9600);
  EXPECT_EQ(modes.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(modes.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(modes.c_cflag & PARENB, 0u);
}

}  // namespace
}  // namespace portinit
