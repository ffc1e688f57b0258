#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct TeilnehmerType;

// How the commands show participants and their points.

// Points with at most two decimals.
std::u16string PunkteText(double Punkte);
std::u16string GanzzahlText(long long Zahl);
// "Nachname, Vorname", with " (J)" for youth when asked.
std::u16string AnzeigeName(const TeilnehmerType& t, bool MitJugend);
// The name parts as the JSON output writes them.
nlohmann::ordered_json NameJson(const TeilnehmerType& t);
