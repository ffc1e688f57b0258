#pragma once

// The one way the program writes a file: the new content goes to a temporary
// file of its own in the target's folder, every write and the close are
// checked, the data is flushed to the disk, and only then is it renamed over
// the target. A failure never costs the previous file, and a file that is not
// a regular file (a folder, a pipe, a device) is never replaced by one.

#include <string>
#include <string_view>

struct SicherSchreibArt {
  // Keep the target's previous content as "<name>.bak" beside the file the
  // name finally points to.
  bool MitBak = false;
  // Rights of a file that does not exist yet, before the umask; a replaced
  // file keeps its own.
  unsigned NeueRechte = 0666;
};

// Writes Bytes to FileName. A symbolic link under the name is followed: the
// file it points to is replaced in its own folder and the link stays. A file
// without write permission is not replaced. Temporary files of this target
// that a crash left behind are removed once they are more than a minute old
// (a younger one may belong to another program saving the same file right
// now). With MitBak the ".bak" is made whole before the target is replaced:
// as a hard link where the file system allows, else as a flushed copy; when
// it cannot be made the file is written all the same and *BakFehler (when
// given) says so in German ("die Sicherungskopie … konnte nicht angelegt
// werden: …"); it is left empty otherwise. On failure the target is untouched
// and *Fehler (when given) tells why in German.
bool SicherSchreiben(const std::u16string& FileName, std::string_view Bytes,
                     std::u16string* Fehler = nullptr, const SicherSchreibArt& Art = {},
                     std::u16string* BakFehler = nullptr);

// Makes Ziel a complete copy of the file Quelle (a hard link where allowed),
// never leaving a half-written Ziel. On failure *Fehler tells why in German.
bool SicherKopieren(const std::u16string& Quelle, const std::u16string& Ziel,
                    std::u16string* Fehler = nullptr);

// The file a name finally denotes, every symbolic link followed (a relative
// one from its own folder); a name that does not exist yet stands for itself.
// Empty when the links cannot be followed.
std::string SicherZielAufloesen(const std::u16string& FileName);

// File systems without hard links (those of most USB sticks) make the ".bak"
// as a copy; tests choose that way with false.
void SetBakAlsHartLink(bool Erlaubt);

// A system error number as the program tells it, in German and in lower case
// ("auf dem Datenträger ist kein Platz mehr frei"); never the system's own
// English text.
std::u16string SystemFehlerText(int Fehler);
