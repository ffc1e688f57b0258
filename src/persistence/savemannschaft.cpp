/*
 * Turns the team list into text lines, one per call. InitMannschaftsDaten starts a pass, and each
 * GetNextMannschaftDaten then moves the index on and looks that team up through position_. The
 * line itself comes from the static MakeMannschaftZeile, which uses no iterator state and checks
 * members against the participant list.
 */
#include "persistence/savemannschaft.h"

#include "model/datateilnehmer.h"

void TSaveMannschaftForm::InitMannschaftsDaten() {
  MannschaftsIndex = 0;
  position_.Reset();
}

u16 TSaveMannschaftForm::GetNextMannschaftDaten(const MannschaftListe& MannschaftRootPtr,
                                                TeilnehmerListe& TeilnehmerRootPtr, int FormatNr) {
  ++MannschaftsIndex;
  const MannschaftType* m = position_.Element(MannschaftRootPtr.get(), MannschaftsIndex);
  if (!m) return u16();
  return MakeMannschaftZeile(m, TeilnehmerRootPtr, FormatNr);
}

u16 TSaveMannschaftForm::MakeMannschaftZeile(const MannschaftType* MannschaftPtr,
                                             TeilnehmerListe& TeilnehmerRootPtr, int FormatNr) {
  if (!MannschaftPtr || MannschaftPtr->Name.empty() || MannschaftPtr->Nr <= 0) return u"-";
  const MannschaftType& m = *MannschaftPtr;
  Wtb::WertListe z;
  z.Int(m.Nr).Text(m.Name);
  // Before format 3 two constant 0 fields stand between the name and the members.
  if (FormatNr < 3) z.Text(u"0").Text(u"0");
  // Slots count from 1; older formats hold ten members, later slots are not written.
  const int mitglieder = FormatNr < 3 ? 10 : MAX_MANNSCHAFT;
  for (int i = 1; i <= mitglieder; ++i) {
    const int edv = m.TeilnehmerEdvNr[i];
    const TeilnehmerType* t =
        edv > 0 ? TDataTeilnehmerForm::GetPtr(TeilnehmerRootPtr, edv, false) : nullptr;
    z.Int(t && !t->Name.NachnameStr.empty() ? edv : 0);
  }
  return Wtb::SchluesselFeld(u"MANNSCHAFT") + z.str();
}

TSaveMannschaftForm& SaveMannschaftForm() {
  static TSaveMannschaftForm instanz;
  return instanz;
}
