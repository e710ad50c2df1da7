#pragma once
// The game run as a child process, as a player starts it: its output, wall time, peak memory and
// processor time, and (for the automation protocol) a line-by-line conversation.
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

struct ChildRun {
  int status = -1;
  std::string out;
  double wallSeconds = 0;
  double peakMegabytes = 0;  // resident
  double cpuSeconds = 0;     // user and system, every thread
};

// Runs the program to its end.
ChildRun RunChild(const std::vector<std::string>& args);

// A running program spoken to through its standard input and output.
class Conversation {
 public:
  explicit Conversation(const std::vector<std::string>& args);
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Sends one line and returns the answer line (empty if the program ended).
  std::string Ask(const std::string& line);
  // User and system seconds the program has used so far.
  double CpuSeconds() const;
  ChildRun Finish();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
  double started_ = 0;
};

}  // namespace bench
