#pragma once

#include <ostream>
#include <string>

// "print kanalstatistik": the channel statistics page as a table of bands and
// columns, as JSON, or as a PDF.
void PrintKanalstatistik(std::ostream& out, const std::string& Datei, const std::string& Pdf,
                         bool Json);
