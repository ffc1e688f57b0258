#include "flightorder/startreihenfolgeergebnisreport.h"

#include <algorithm>

#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"

namespace TStartreihenfolgeErgebnisReportForm {

namespace {
int minGruppe = 32767;
int maxGruppe = -1;
} // namespace

bool GetDurchgangStartreihenfolgeEingeteilt(WettbewerbType* Wettbewerb) {
  if (!Wettbewerb) return false;
  const int a = TDataWettbewerbForm::CalcAnzahlGruppen(
      TDataTeilnehmerForm::GetTeilnehmerAnzahl(Wettbewerb->TeilnehmerRootPtr),
      Wettbewerb->AnzTeilnGruppe);
  const int vorrunden = std::clamp(Wettbewerb->AnzVorrunden, 0, MAX_DURCHGAENGE);
  bool alle = true;
  for (int d = 1; d <= vorrunden; ++d) {
    DurchgangType* runde = TDataDurchgangForm::GetPtr(Wettbewerb->DurchgangRootPtr, d, true);
    minGruppe = 32767;
    maxGruppe = -1;
    bool ok = true;
    for (const TeilnehmerType& t : Wettbewerb->TeilnehmerRootPtr) {
      if (t.EdvNr <= 0 || t.Name.NachnameStr.empty()) continue;
      const int g = t.Gruppe[d];
      minGruppe = std::max(1, std::min(minGruppe, g));
      maxGruppe = std::min(a, std::max(maxGruppe, g));
      ok = Wettbewerb->Gruppenstart ? g >= minGruppe && g <= maxGruppe : g == 1;
      if (!ok) break;
    }
    if (ok && Wettbewerb->Gruppenstart && maxGruppe - minGruppe <= 1) ok = false;
    runde->DurchgangEingeteilt = ok;
    alle = alle && ok;
  }
  return alle;
}

int MinGruppeImDurchg() {
  return minGruppe;
}
int MaxGruppeImDurchg() {
  return maxGruppe;
}

} // namespace TStartreihenfolgeErgebnisReportForm
