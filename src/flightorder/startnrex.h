#pragma once

// Start numbers that must never be handed out (unlucky or reserved ones). The
// list belongs to the user, not to a competition: it lives in the settings
// store as "ExcludeStartNr" and is reloaded before every use. This module also
// carries the state and rules of its editor "Startnummern auslassen"; the
// window itself only shows them.

#include <vector>

#include "foundation/l_str.h"
#include "model/liste.h"

inline constexpr int MAX_EXCLUDE = 100;

class TStartNrForm {
public:
  // The program's one instance.
  static TStartNrForm& Instanz();

  // Entries: a positive number is excluded, -1 is a removed entry (a hole),
  // 0 ends the used part.
  Feld<int, 1, MAX_EXCLUDE> AusschlussStartNr;
  int AdresseAusEdit = 0;
  bool EditAdresseGueltig = false;
  int AdresseAusListe = 0;
  bool ListenAdresseGueltig = false;

  void LoadAusschlussStartNr() { ReadRegistry(); }
  void ReadRegistry();
  void WriteRegistry() const;
  bool IsStartNrAvailable(int StartNr) const;

  // Remembered before the editor is shown.
  void SetWinPosOfMainForm(int Left, int Top);
  int EditorLeft() const { return MainLeft_ + 150; }
  int EditorTop() const { return MainTop_ + 50; }

  // Editor: showing it reloads the list and clears field and selection.
  void FormShow();
  // The positive entries in array order: the lines of the editor's list.
  std::vector<int> ListenEintraege() const;
  // The field "Startnummer:" was edited.
  void EditChange(const u16& Text);
  // A list line was selected (its number, 0 for none).
  void ListeClick(int StartNr);
  bool NeuEnabled() const;
  bool AendernEnabled() const;
  bool EntfernenEnabled() const;
  void NeuClick();
  void AendernClick();
  void EntfernenClick();
  // Enter in the field: the one enabled button, when exactly one is.
  void EnterGedrueckt();
  void OkClick() const { WriteRegistry(); }
  void AbbruchClick() { ReadRegistry(); }

  // Re-evaluates the field after the list changed (the editor refills its
  // list, which drops the selection).
  void NachAenderung(const u16& FeldText);

private:
  int MainLeft_ = 0;
  int MainTop_ = 0;
  u16 FeldText_;
};

// Shorthands for the callers that hand out start numbers.
void LoadAusschlussStartNr();
bool IsStartNrAvailable(int StartNr);
