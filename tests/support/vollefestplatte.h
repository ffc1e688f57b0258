#pragma once

// Lets writes fail beyond a size, as a full disk does, while it lives.

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class VolleFestplatte {
public:
  explicit VolleFestplatte(rlim_t grenze) {
    alterHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &alt_);
    rlimit neu = alt_;
    neu.rlim_cur = grenze;
    setrlimit(RLIMIT_FSIZE, &neu);
  }
  ~VolleFestplatte() {
    setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, alterHandler_);
  }
  VolleFestplatte(const VolleFestplatte&) = delete;
  VolleFestplatte& operator=(const VolleFestplatte&) = delete;

private:
  rlimit alt_{};
  void (*alterHandler_)(int);
};

} // namespace testsupport
