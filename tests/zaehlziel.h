#pragma once

// A print target that records every page on one canvas and counts the page
// breaks between them.

#include "foundation/canvas.h"
#include "output/druckclient.h"

struct ZaehlZiel : DruckZiel {
  AufzeichnungsCanvas C{707, 1000};
  int Umbrueche = 0;
  Canvas& Leinwand() override { return C; }
  bool NeueSeite() override {
    ++Umbrueche;
    return true;
  }
};
