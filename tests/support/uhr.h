#pragma once

// A clock that stands still, so that dates in pages and names come out the
// same on every run.

#include "foundation/platform.h"

namespace testsupport {

class FesteUhr : public platform::Clock {
public:
  explicit FesteUhr(const platform::LocalDateTime& Jetzt) : jetzt_(Jetzt) {}
  platform::LocalDateTime Now() const override { return jetzt_; }

private:
  platform::LocalDateTime jetzt_;
};

} // namespace testsupport
