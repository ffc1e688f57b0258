#pragma once

// All pages of a print client as a PDF file on A4.

#include <filesystem>
#include <string>

class DruckClient;

// Writes every page of the client, A4 in the client's orientation, through the
// program's safe writer: a failed run leaves a previous file as it was, and a
// pipe or device under the name is refused. False with a German reason in
// Fehler (UTF-8) when the file could not be written.
bool PdfSchreiben(DruckClient& Client, const std::filesystem::path& Datei, std::string* Fehler);
