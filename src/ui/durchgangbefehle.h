#pragma once

// The menu "Durchgang hinzufügen/entfernen": preliminary rounds and the two
// fly-offs, each added or removed by the rounds module.

class TMainForm;

void DurchgangBefehleAnbinden(TMainForm& Haupt);
