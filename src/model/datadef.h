#pragma once

// Person names and single fields of the keyed competition file.

#include "foundation/l_str.h"
#include "model/teilnehmer.h"

namespace TDataDefForm {

// Empties title, first name and last name.
void SetNameDatenDefault(NameType* NamePtr);
// "Nachname Vorname Titel" or "Titel Vorname Nachname", joined by single
// blanks and trimmed at both ends (an empty middle part leaves a double blank).
u16 CnvNameTypToNameStr(const NameType* NamePtr, bool NachnameZuerst);
// Fills a name from typed or stored text. FormatNr below 3: up to three
// blank-separated words (last name first with FormatTeilnehmer); 3 and above:
// quoted comma-separated fields last name, first name, title.
void NameDatenParseTitelVorNachname(NameType* NamePtr, const u16& zeile, int FormatNr,
                                    bool FormatTeilnehmer);
// The first field of a comma-separated file line, without its enclosing single
// quotes; zeile keeps the rest after that comma.
u16 SpalteErstenWertAusZeileAb(u16& zeile);
// Zeile in single quotes for file formats above 2.
u16 SetIntoInvertetKommaIfNewFormat(const u16& Zeile, int FormatNr);

} // namespace TDataDefForm

// The formatted name shortened for a column of 22 characters.
u16 CutTeilnNameStr(const NameType* NamePtr, bool NachnameZuerst);
