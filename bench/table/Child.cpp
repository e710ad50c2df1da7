/*
 * Runs programs as child processes over a pair of pipes and measures what they cost. Spawn starts
 * the child and hands back the parent's two pipe ends, ReadAll drains the output to end of file,
 * and Reap waits for the exit and fills in the times and memory. RunChild does all of this in one
 * call, while a Conversation keeps the pipes open between requests and reaps in Finish. Output is
 * drained before the wait, because a child blocked on a full pipe would not exit.
 */
#include "bench/table/Child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

double Now() {
  // The monotonic clock keeps intervals right when the system time is changed during a run.
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Starts the program with pipes on its standard input and output (stderr is dropped).
pid_t Spawn(const std::vector<std::string>& args, int& in, int& out) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
    close(toChild[1]);
    close(fromChild[0]);
    std::vector<char*> argv;
    // The pointers borrow the strings of args, which is enough because execv copies them into the
    // new program image.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; the parent then sees status 127. _exit skips the exit handlers
    // and buffer flushes inherited from the parent.
    _exit(127);
  }
  close(toChild[0]);
  // While the parent held this write end open, ReadAll would never see end of file.
  close(fromChild[1]);
  in = toChild[1];
  out = fromChild[0];
  return pid;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  return text;
}

ChildRun Reap(pid_t pid, double started) {
  ChildRun run;
  int status = 0;
  rusage usage{};
  // wait4 returns the usage of this one child, where getrusage would add up all children reaped so
  // far.
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = Now() - started;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Linux reports ru_maxrss in kilobytes, so 40960 becomes 40 MB.
  run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
  run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  return run;
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& args) {
  int in = -1, out = -1;
  const double started = Now();
  pid_t pid = Spawn(args, in, out);
  if (pid < 0) return {};
  // No input is sent, so a program that reads its standard input gets end of file at once.
  close(in);
  std::string text = ReadAll(out);
  close(out);
  ChildRun run = Reap(pid, started);
  run.out = std::move(text);
  return run;
}

Conversation::Conversation(const std::vector<std::string>& args) : started_(Now()) {
  pid_ = Spawn(args, in_, out_);
}

Conversation::~Conversation() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Finish();
}

std::string Conversation::Ask(const std::string& line) {
  std::string request = line + "\n";
  if (write(in_, request.data(), request.size()) != ssize_t(request.size())) return "";
  for (;;) {
    // One read may bring part of a line or several lines. After "a\nb\n" this call returns "a" and
    // leaves "b\n" in pending_ for the next one.
    if (auto end = pending_.find('\n'); end != std::string::npos) {
      std::string answer = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return answer;
    }
    char buffer[4096];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, std::size_t(n));
  }
}

double Conversation::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name (which may hold spaces): state is the 3rd, utime the 14th.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  // The kernel counts these fields in clock ticks: 150 ticks at 100 per second are 1.5 seconds.
  return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

ChildRun Conversation::Finish() {
  if (pid_ <= 0) return {};
  // End of file on its input lets a program that reads requests until then leave by itself; the
  // drain below lasts until its output closes.
  close(in_);
  ReadAll(out_);
  close(out_);
  ChildRun run = Reap(pid_, started_);
  // Marks the child as reaped, so a second Finish returns an empty run and the destructor sends no
  // signal.
  pid_ = -1;
  return run;
}

}  // namespace bench
