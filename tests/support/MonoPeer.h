#pragma once
// A C# program built and run with Debian's Mono (mcs, mono), whose serialiser is the reference
// for the data files. Tests skip when Mono is not installed.
#include <string>
#include <vector>

namespace testing_mono {

struct PeerRun {
  int status = -1;
  std::string out;
};

class MonoPeer {
 public:
  // Whether both mcs and mono are on the PATH.
  static bool Installed();

  // Compiles `source` (a .cs file) into `dir`/peer.exe; Error() says why when it fails.
  MonoPeer(const std::string& source, const std::string& dir);
  bool Built() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // Runs the program with the arguments; standard output is captured.
  PeerRun Run(const std::vector<std::string>& args) const;

 private:
  std::string exe_;
  std::string error_;
};

}  // namespace testing_mono
