#pragma once

// All pages of a print client as a PDF file on A4.

#include <filesystem>
#include <string>

class DruckClient;

// Writes every page of the client, A4 in the client's orientation. The file is
// written beside the target under a temporary name and renamed over it only
// when complete, so a failed run leaves a previous file as it was. False with
// a reason in Fehler when the file could not be written.
bool PdfSchreiben(DruckClient& Client, const std::filesystem::path& Datei, std::string* Fehler);
