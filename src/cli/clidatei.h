#pragma once

#include <memory>
#include <string>

struct WettbewerbType;

// Reads a competition file for a command; an unusable file ends the command
// with exit code 2 and a one-line message naming the file and the reason.
std::unique_ptr<WettbewerbType> CliWettbewerbLaden(const std::string& Datei);

// Recalculates everything, as the program does before it shows or prints results.
void CliNeuberechnen(WettbewerbType& w);
