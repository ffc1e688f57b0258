#pragma once

// The print commands of the score sheets and the transmitter labels: their
// preview clients, the label dialog and the menu commands.

class TMainForm;
class TEtikettDialog;

void ZettelDruckAnbinden(TMainForm& Haupt);
// "Startzettel drucken": the sheets of the preliminary rounds by name in the
// preview, or the hint that the flight order is missing.
void StartzettelAusdruck(TMainForm& Haupt);
// "Etikett drucken": the label dialog, or the hint.
void EtikettAusdruck(TMainForm& Haupt);
// What "Ok" of the label dialog shows: the labels by name in the preview.
void EtikettVorschau(TMainForm& Haupt);
TEtikettDialog* GetEtikettDialog();
