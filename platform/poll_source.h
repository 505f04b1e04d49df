// A source of events beside the terminal and the serial lines, such as the
// network server: the machine's waits wake when one of its descriptors is
// ready, and every service of events gives it its turn.
#pragma once

#include <poll.h>

#include <vector>

namespace platform {

class PollSource {
 public:
  virtual ~PollSource() = default;
  // The descriptors to wake for, each with the events it waits for.
  virtual void AppendPollFds(std::vector<pollfd>& fds) const = 0;
  // Does whatever is ready, without blocking.
  virtual void Service() = 0;
};

}  // namespace platform
