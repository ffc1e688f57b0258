#pragma once

#include <iosfwd>
#include <memory>
#include <string>

struct WettbewerbType;

// Where warnings of the commands go (standard error); nowhere when not set.
void CliWarnungenAn(std::ostream* Ziel);
// One line of warning, after the program's name.
void CliWarnung(const std::string& Text);

// Reads a competition file for a command; an unusable file ends the command
// with exit code 2 and a one-line message naming the file and the reason. A
// file that seems cut short is read with a warning.
std::unique_ptr<WettbewerbType> CliWettbewerbLaden(const std::string& Datei);

// Writes the competition, recalculated, in the format to the file, keeping the
// previous file as its ".bak". A file that cannot be written (read-only, no
// folder, full disk) ends the command with exit code 2; a ".bak" that cannot
// be made is a warning.
void CliWettbewerbSchreiben(const std::string& Datei, WettbewerbType& w, int Format);

// Recalculates everything, as the program does before it shows or prints results.
void CliNeuberechnen(WettbewerbType& w);
