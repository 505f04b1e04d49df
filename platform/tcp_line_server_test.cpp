// The line server over 127.0.0.1 on ports the system picks: lines and
// answers, a port in use, the client beyond the limit, lines too long,
// clients that never read and clients that hang up halfway.
#include "platform/tcp_line_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "tests/testing/loopback_client.h"

namespace platform {
namespace {

using ClientId = TcpLineServer::ClientId;
using testing_session::LoopbackClient;

// Answers each line with "got LINE" (or with a long answer), closes the
// client on "q", and writes down what it saw.
class Recorder final : public TcpLineServer::Handler {
 public:
  void OnLine(ClientId client, std::string_view line) override {
    lines.emplace_back(client, std::string(line));
    if (line == "q") {
      server->Close(client);
    } else {
      server->Send(client, answer.empty() ? "got " + std::string(line) + "\n" : answer);
    }
  }
  void OnEnd(ClientId client) override { ended.push_back(client); }

  TcpLineServer* server = nullptr;
  std::string answer;
  std::vector<std::pair<ClientId, std::string>> lines;
  std::vector<ClientId> ended;
};

class TcpLineServerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void Start(TcpLineServer::Limits limits) {
    std::string error;
    server = TcpLineServer::Listen("127.0.0.1", 0, recorder, error, limits);
    ASSERT_TRUE(server) << error;
    recorder.server = server.get();
  }
  // Services the server as a program's waits would, and serves every line
  // that waits, until done holds (or a generous while, for a test that is
  // failing).
  bool ServiceUntil(const std::function<bool()>& done, int turns = 2000) {
    for (int turn = 0; turn < turns; ++turn) {
      std::vector<pollfd> fds;
      server->AppendPollFds(fds);
      poll(fds.data(), fds.size(), 1);
      server->Service();
      while (server->ServeLine()) {
      }
      if (done()) return true;
    }
    return false;
  }
  bool Connect(LoopbackClient& client, size_t count) {
    return client.connected() && ServiceUntil([&] { return server->ClientCount() == count; });
  }

  Recorder recorder;
  std::unique_ptr<TcpLineServer> server;
};

TEST_F(TcpLineServerTest, LinesInAnswersOutAndEveryEndReportedOnce) {
  LoopbackClient client(server->port());
  ASSERT_TRUE(Connect(client, 1));
  // A line may come in pieces, and several in one piece.
  client.Send("f\r\n\\get");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.lines.size() == 1; }));
  client.Send("_freq\nm\n");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.lines.size() == 3; }));
  EXPECT_EQ(recorder.lines[0].second, "f\r");
  EXPECT_EQ(recorder.lines[1].second, "\\get_freq");
  EXPECT_EQ(recorder.lines[2].second, "m");
  std::string answers;
  while (answers.size() < 22 && !client.eof) answers += client.Receive(1000);
  EXPECT_EQ(answers, "got f\r\ngot \\get_freq\ngot m\n");

  // Asked to end: the line after it is never seen.
  client.Send("q\nf\n");
  ASSERT_TRUE(ServiceUntil([&] { return !recorder.ended.empty(); }));
  EXPECT_EQ(recorder.lines.size(), 4u);
  EXPECT_EQ(client.Receive(1000), "");
  EXPECT_TRUE(client.eof);

  // A client that closes is reported the same way, once.
  LoopbackClient second(server->port());
  ASSERT_TRUE(Connect(second, 1));
  second.Close();
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 2; }));
  ServiceUntil([] { return false; }, 20);
  EXPECT_EQ(recorder.ended.size(), 2u);
  EXPECT_NE(recorder.ended[0], recorder.ended[1]);
  EXPECT_EQ(server->ClientCount(), 0u);
}

TEST_F(TcpLineServerTest, APortInUseIsAClearError) {
  Recorder other;
  std::string error;
  EXPECT_EQ(TcpLineServer::Listen("127.0.0.1", server->port(), other, error), nullptr);
  EXPECT_EQ(error,
            "cannot listen on 127.0.0.1:" + std::to_string(server->port()) + ": the port is already in use");
  EXPECT_EQ(TcpLineServer::Listen("localhost", 0, other, error), nullptr);
  EXPECT_EQ(error, "cannot listen on localhost:0: not an IPv4 address");
}

TEST_F(TcpLineServerTest, TheClientBeyondTheLimitIsClosedAtOnce) {
  std::vector<std::unique_ptr<LoopbackClient>> clients;
  for (size_t i = 1; i <= 8; ++i) {
    clients.push_back(std::make_unique<LoopbackClient>(server->port()));
    ASSERT_TRUE(Connect(*clients.back(), i));
  }
  LoopbackClient ninth(server->port());
  ASSERT_TRUE(ninth.connected());  // the system takes it; the server turns it away
  ServiceUntil([&] { return ninth.Receive(1), ninth.eof; });
  EXPECT_TRUE(ninth.eof);
  EXPECT_EQ(server->ClientCount(), 8u);
  EXPECT_TRUE(recorder.ended.empty());

  // The eight are served still, and a place that comes free is taken again.
  clients[7]->Send("t\n");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.lines.size() == 1; }));
  EXPECT_EQ(clients[7]->Receive(1000), "got t\n");
  clients[0]->Close();
  ASSERT_TRUE(ServiceUntil([&] { return server->ClientCount() == 7; }));
  LoopbackClient latecomer(server->port());
  ASSERT_TRUE(Connect(latecomer, 8));
  latecomer.Send("v\n");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.lines.size() == 2; }));
  EXPECT_EQ(latecomer.Receive(1000), "got v\n");
}

// A line too long is answered with the overlong reply, after the lines
// before it, and ends the connection; the lines after it are never seen.
TEST_F(TcpLineServerTest, ALineLongerThanTheLimitIsAnsweredAndEndsItsConnection) {
  Start({.overlongReply = "too long\n"});
  LoopbackClient client(server->port());
  ASSERT_TRUE(Connect(client, 1));
  client.Send(std::string(1024, 'x') + "\n");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.lines.size() == 1; }));
  EXPECT_EQ(recorder.lines[0].second.size(), 1024u);
  client.Send("f\n" + std::string(1025, 'y') + "\nm\n");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 1; }));
  EXPECT_EQ(recorder.lines.size(), 2u);
  std::string answers;
  while (!client.eof) answers += client.Receive(1000);
  EXPECT_EQ(answers, "got " + std::string(1024, 'x') + "\ngot f\ntoo long\n");

  // Without its end: the server does not wait for one.
  LoopbackClient endless(server->port());
  ASSERT_TRUE(Connect(endless, 1));
  endless.Send(std::string(1025, 'z'));
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 2; }));
  EXPECT_EQ(recorder.lines.size(), 2u);
  EXPECT_EQ(endless.Receive(1000), "too long\n");
}

// Lines are handed over one at a time, the clients in turn, whatever each
// sent at once; a held client waits.
TEST_F(TcpLineServerTest, LinesAreServedOneAtATimeTheClientsInTurn) {
  LoopbackClient first(server->port());
  ASSERT_TRUE(Connect(first, 1));
  LoopbackClient second(server->port());
  ASSERT_TRUE(Connect(second, 2));
  first.Send("a1\na2\na3\n");
  second.Send("b1\nb2\n");
  std::vector<pollfd> fds;
  for (int turn = 0; turn < 200 && !(server->LineWaiting() && recorder.lines.empty()); ++turn) {
    fds.clear();
    server->AppendPollFds(fds);
    poll(fds.data(), fds.size(), 5);
    server->Service();
  }
  // Both batches are in before the first line is served.
  for (int turn = 0; turn < 50; ++turn) {
    fds.clear();
    server->AppendPollFds(fds);
    poll(fds.data(), fds.size(), 1);
    server->Service();
  }
  const ClientId firstId = 1;
  EXPECT_TRUE(server->ServeLine(firstId));  // held: the second client's
  while (server->ServeLine()) {
  }
  std::vector<std::string> order;
  for (const auto& [client, line] : recorder.lines) order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "b2", "a2", "a3"}));
  EXPECT_FALSE(server->LineWaiting());
}

// A connection that sends nothing for the idle limit is closed; one that
// spoke within it stays.
TEST_F(TcpLineServerTest, AConnectionSilentForTheIdleLimitIsClosed) {
  VirtualClock clock;
  Start({.idleMs = 60000, .clock = &clock});
  LoopbackClient silent(server->port());
  ASSERT_TRUE(Connect(silent, 1));
  LoopbackClient talker(server->port());
  ASSERT_TRUE(Connect(talker, 2));
  clock.AdvanceTo(59000);
  talker.Send("f\n");
  ASSERT_TRUE(ServiceUntil([&] { return recorder.lines.size() == 1; }));
  clock.AdvanceTo(60001);
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 1; }));
  silent.Receive(1000);
  EXPECT_TRUE(silent.eof);
  EXPECT_EQ(server->ClientCount(), 1u);
  clock.AdvanceTo(119000);
  ServiceUntil([] { return false; }, 20);
  EXPECT_EQ(server->ClientCount(), 1u);
  clock.AdvanceTo(119001);
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 2; }));
}

TEST_F(TcpLineServerTest, AClientThatNeverReadsIsClosedAndOthersGoOn) {
  Start({.maxQueuedBytes = 8 * 1024});
  recorder.answer = std::string(1000, 'a') + "\n";
  LoopbackClient reader(server->port());
  ASSERT_TRUE(Connect(reader, 1));
  LoopbackClient deaf(server->port(), 4096);
  ASSERT_TRUE(Connect(deaf, 2));
  // Each line asks for a long answer that is never read: the system's
  // buffers fill (megabytes on loopback), then the server's queue, and the
  // client goes.
  ASSERT_TRUE(ServiceUntil(
      [&] {
        deaf.Send("\\dump_state\n");
        return !recorder.ended.empty();
      },
      100000));
  EXPECT_EQ(server->ClientCount(), 1u);
  reader.Send("f\n");
  std::string answer;
  ServiceUntil([&] { return (answer += reader.Receive()).size() == recorder.answer.size(); });
  EXPECT_EQ(answer, recorder.answer);
}

TEST_F(TcpLineServerTest, AHangUpHalfwayDropsTheUnfinishedLine) {
  LoopbackClient client(server->port());
  ASSERT_TRUE(Connect(client, 1));
  client.Send("F 7050000\nF 1425");
  client.Close();
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 1; }));
  ASSERT_EQ(recorder.lines.size(), 1u);
  EXPECT_EQ(recorder.lines[0].second, "F 7050000");

  // Reset with answers on their way: the writes into the dead socket fail
  // quietly (a SIGPIPE would end the program).
  LoopbackClient rude(server->port());
  ASSERT_TRUE(Connect(rude, 1));
  recorder.answer = std::string(1000, 'b') + "\n";
  rude.Send("a\nb\nc\n");
  rude.Abort();
  ASSERT_TRUE(ServiceUntil([&] { return recorder.ended.size() == 2; }));
  EXPECT_EQ(server->ClientCount(), 0u);
}

}  // namespace
}  // namespace platform
