#pragma once

#include "foundation/platform.h"

// Messages nobody reads while the fuzzer runs; questions get their default.
class Stumm : public platform::Messages {
public:
  void Notice(const std::u16string&, const std::u16string&) override {}
  void Warning(const std::u16string&, const std::u16string&) override {}
  platform::Answer Question(const std::u16string&, const std::u16string&, bool,
                            platform::Answer d) override {
    return d;
  }
};
