#pragma once

// Text conversions shared by the files of the main window.

#include <QString>

#include "foundation/l_str.h"

inline QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

// Menu captions take "&" as the accelerator mark; a file name or round alias
// must show its "&" as it is.
inline QString MenueText(const u16& s) {
  return Q(s).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
