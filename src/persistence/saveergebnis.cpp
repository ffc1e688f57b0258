/*
 * Builds the text line of one participant's results from the values already stored in the record.
 * It computes nothing itself, so the scoring must have run before.
 */
#include "persistence/saveergebnis.h"

#include "persistence/wtbzeilen.h"

namespace TSaveErgebnisForm {

namespace {
// Decimal places of the points, two more than the score lines carry.
constexpr int ERGEBNIS_NACHKOMMA = 4;
}

u16 GetTeilnehmerErgebnisDaten(const TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr || TeilnehmerPtr->EdvNr <= 0 || TeilnehmerPtr->Name.NachnameStr.empty())
    return u"-";
  const TeilnehmerType& t = *TeilnehmerPtr;
  Wtb::WertListe z;
  z.Int(t.EdvNr);
  z.Real(t.Punkte, ERGEBNIS_NACHKOMMA)
      .Real(t.PunkteEndrunde, ERGEBNIS_NACHKOMMA)
      .Real(t.PunkteEndrundeJugend, ERGEBNIS_NACHKOMMA)
      .Real(t.StreicherPunkte, ERGEBNIS_NACHKOMMA);
  z.Int(t.PlatzNr).Int(t.PlatzNrJugend).Int(t.PlatzNrFlyOff).Int(t.PlatzNrFlyOffJugend);
  z.Real(t.ExportPunkte[0], ERGEBNIS_NACHKOMMA).Real(t.ExportPunkte[1], ERGEBNIS_NACHKOMMA);
  return Wtb::SchluesselFeld(u"ERGEBNIS") + z.str();
}

} // namespace TSaveErgebnisForm
