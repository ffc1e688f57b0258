#pragma once

// What an overall ranking takes over from the page of an imported
// competition. The page comes from outside (another club's files), so only
// what our own result pages hold between their markers is kept: table rows
// and cells with their text, the anchors and internal links between the
// lists, and simple text formatting, each rebuilt and escaped anew. Scripts,
// event attributes, foreign links, comments, any other element and text
// outside a cell are dropped.

#include <cstddef>
#include <string>
#include <vector>

// Largest page that is embedded; real result pages stay far below it.
inline constexpr std::size_t MAX_EINGEBETTETE_SEITE = 5u * 1024u * 1024u;

// The lines between the markers, rebuilt; open cells and rows are closed at
// the end, so nothing of the embedded page can reach beyond it.
std::vector<std::u16string> EingebetteteZeilen(const std::vector<std::u16string>& Zeilen);
