/*
 * Keeps the user's list of excluded start numbers and the state behind its editor. The list is
 * read from the settings store as text divided by semicolons, changed only in memory by the
 * buttons and stored again by WriteRegistry. Each button's change ends in NachAenderung, which
 * drops the selection and checks the field against the new list; field and selection together
 * decide which buttons are enabled.
 */
#include "flightorder/startnrex.h"

#include "foundation/l_regist.h"

namespace {
constexpr const char16_t* kExcludeStartNr = u"ExcludeStartNr";
}

TStartNrForm& TStartNrForm::Instanz() {
  static TStartNrForm instanz;
  return instanz;
}

void TStartNrForm::ReadRegistry() {
  AusschlussStartNr.fill(0);
  u16 rest = L_REGIST_GetStringValue(kExcludeStartNr, HKEY_CURRENT_USER);
  int n = 0;
  while (!rest.empty() && n < MAX_EXCLUDE) {
    const std::size_t p = rest.find(u';');
    const u16 stueck = p == u16::npos ? rest : rest.substr(0, p);
    rest = p == u16::npos ? u16() : L_STR_Unblank(rest.substr(p + 1));
    const int zahl = L_STR_CnvStrToInteger(L_STR_Unblank(stueck));
    // Pieces that do not convert to a positive number take no slot, so a freshly loaded list has
    // no holes.
    if (zahl > 0) AusschlussStartNr[++n] = zahl;
  }
}

void TStartNrForm::WriteRegistry() const {
  u16 text;
  // Holes are left out: 13, -1, 17 is stored as "13;17;".
  for (int nr : AusschlussStartNr)
    if (nr > 0) text += StrInt(nr) + u";";
  L_REGIST_SetStringValue(kExcludeStartNr, HKEY_CURRENT_USER, text);
}

bool TStartNrForm::IsStartNrAvailable(int StartNr) const {
  for (int nr : AusschlussStartNr) {
    if (nr == StartNr) return false;
    // Only 0 ends the search; a hole of -1 may still have numbers behind it.
    if (nr == 0) break;
  }
  return true;
}

void TStartNrForm::SetWinPosOfMainForm(int Left, int Top) {
  MainLeft_ = Left;
  MainTop_ = Top;
}

void TStartNrForm::FormShow() {
  ReadRegistry();
  AdresseAusListe = 0;
  ListenAdresseGueltig = false;
  EditChange(u16());
}

std::vector<int> TStartNrForm::ListenEintraege() const {
  std::vector<int> v;
  for (int nr : AusschlussStartNr)
    if (nr > 0) v.push_back(nr);
  return v;
}

void TStartNrForm::EditChange(const u16& Text) {
  FeldText_ = Text;
  const int zahl = L_STR_CnvStrToInteger(L_STR_Unblank(L_STR_Upcase(Text)));
  bool gelistet = false;
  for (int nr : AusschlussStartNr)
    gelistet = gelistet || (nr > 0 && nr == zahl);
  EditAdresseGueltig = zahl > 0 && !gelistet;
  AdresseAusEdit = EditAdresseGueltig ? zahl : 0;
}

void TStartNrForm::ListeClick(int StartNr) {
  AdresseAusListe = StartNr > 0 ? StartNr : 0;
  ListenAdresseGueltig = AdresseAusListe != 0;
  // The field takes over the selected number. Being listed, it is no valid new number, so only
  // Entfernen is enabled until the field is edited.
  if (ListenAdresseGueltig) EditChange(StrInt(AdresseAusListe));
}

bool TStartNrForm::NeuEnabled() const {
  return EditAdresseGueltig && ListenEintraege().size() < static_cast<std::size_t>(MAX_EXCLUDE);
}

bool TStartNrForm::AendernEnabled() const {
  return EditAdresseGueltig && ListenAdresseGueltig;
}

bool TStartNrForm::EntfernenEnabled() const {
  return ListenAdresseGueltig && !ListenEintraege().empty();
}

void TStartNrForm::NeuClick() {
  if (!NeuEnabled()) return;
  // Fills the first hole or free slot, so no number ever lands behind a 0.
  for (int& nr : AusschlussStartNr)
    if (nr <= 0) {
      nr = AdresseAusEdit;
      break;
    }
  NachAenderung(FeldText_);
}

void TStartNrForm::AendernClick() {
  if (!AendernEnabled()) return;
  for (int& nr : AusschlussStartNr)
    if (nr == AdresseAusListe) nr = AdresseAusEdit;
  NachAenderung(FeldText_);
}

void TStartNrForm::EntfernenClick() {
  if (!EntfernenEnabled()) return;
  // Not 0, which would hide all later numbers from IsStartNrAvailable.
  for (int& nr : AusschlussStartNr)
    if (nr == AdresseAusListe) nr = -1;
  NachAenderung(FeldText_);
}

void TStartNrForm::EnterGedrueckt() {
  // Read before acting, because a click changes all three. With a line selected and a new number
  // typed, Neu and Aendern are both enabled and Enter does nothing; once the list is full, only
  // Aendern remains and runs.
  const bool neu = NeuEnabled(), aendern = AendernEnabled(), entfernen = EntfernenEnabled();
  if (neu + aendern + entfernen != 1) return;
  if (neu) NeuClick();
  if (aendern) AendernClick();
  if (entfernen) EntfernenClick();
}

void TStartNrForm::NachAenderung(const u16& FeldText) {
  AdresseAusListe = 0;
  ListenAdresseGueltig = false;
  EditChange(FeldText);
}

void LoadAusschlussStartNr() {
  TStartNrForm::Instanz().LoadAusschlussStartNr();
}
bool IsStartNrAvailable(int StartNr) {
  return TStartNrForm::Instanz().IsStartNrAvailable(StartNr);
}
