#pragma once

// The HTML and CSV export commands of the main window's three menus.

class TMainForm;
class THtmlExportDialog;
class TCsvExportDialog;

// The registration list, start list and team result pages.
inline constexpr int HTML_SEITE_MELDUNG = 0;
inline constexpr int HTML_SEITE_START = 1;
inline constexpr int HTML_SEITE_TEAMERGEBNIS = 2;

// Asks for the file of one of the three pages (proposing the stored one),
// writes the page and opens it. PruefeStartreihenfolge: the start list first
// wants the flight order of the current round and shows the hint instead.
void HtmlSeiteExportieren(TMainForm& Haupt, int Seite, bool PruefeStartreihenfolge = true);

// Creates the two dialogs and hooks up every export command.
void HtmlExportAnbinden(TMainForm& Haupt);
THtmlExportDialog* GetHtmlExportDialog();
TCsvExportDialog* GetCsvExportDialog();
