#pragma once

// The fixture of the scoring tests: one competition under manual entry, so
// that the entered value is the raw points, its rounds not normalised to the
// best flight. Each test adds its pilots in the list order it needs.

#include <gtest/gtest.h>

#include <memory>

#include "support/wettbewerb.h"

namespace testsupport {

class Handeingabe : public ::testing::Test {
protected:
  void SetUp() override;

  // The value a pilot entered in a round (made when missing).
  WertungType* Eintrag(int EdvNr, int Runde, double Roh, int ReflyOrder = 0);
  void Rechne() { testsupport::Rechne(*w); }
  TeilnehmerType& T(int EdvNr) { return testsupport::T(*w, EdvNr); }
  GruppeType* Gruppe(int Runde, int Nr) { return testsupport::Gruppe(*w, Runde, Nr); }

  std::unique_ptr<WettbewerbType> w;
};

} // namespace testsupport
