#pragma once

// "Teilnehmer entfernen" and "Teilnehmer einfügen": the participant clipboard
// of the participant grid, and removing a team on the team tab.

class TMainForm;

void TeilnehmerBefehleAnbinden(TMainForm& Haupt);
