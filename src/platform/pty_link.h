// A pseudo-terminal whose slave side is published as a symbolic link for
// another program to open as a serial port (the simulated radio's line, the
// panel's virtual CAT port). It keeps a raw slave descriptor of its own open
// so the master never sees a hang-up between clients, and removes the link
// again when it goes.
#pragma once

#include <memory>
#include <string>

namespace qd {

class PtyLink {
 public:
  // Creates the pty and links `linkPath` to it, replacing a stale link (never
  // another kind of file); nullptr with `error` set when that fails.
  static std::unique_ptr<PtyLink> Create(const std::string& linkPath, std::string& error);
  ~PtyLink();
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  int MasterFd() const { return master_; }
  const std::string& SlavePath() const { return slavePath_; }
  const std::string& LinkPath() const { return linkPath_; }

 private:
  PtyLink() = default;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::string linkPath_;
};

}  // namespace qd
