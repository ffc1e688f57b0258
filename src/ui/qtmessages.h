#pragma once

#include "foundation/platform.h"

// Messages of the core shown as German message boxes over the active window.
class TQtMessages : public platform::Messages {
public:
  void Notice(const std::u16string& title, const std::u16string& text) override;
  void Warning(const std::u16string& title, const std::u16string& text) override;
  platform::Answer Question(const std::u16string& title, const std::u16string& text,
                            bool withCancel, platform::Answer defaultAnswer) override;
};
