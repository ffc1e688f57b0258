#pragma once

// Recovery copies. While a competition has unsaved changes, a copy of it in
// the competition file format is kept in the user's data folder, so that a
// power cut or a crash costs at most about a minute of typing. At the next
// start the copies that are newer than their competition files are offered;
// none is ever taken back without the user's answer.
//
// Each copy "<key>.wtb" has a side file "<key>.info" naming the competition
// file it belongs to (the key is a hash of that file's absolute path, or a
// random one for a competition never saved) and a lock file "<key>.sperre"
// that the running program holds, so that a second running program does not
// offer the live copy of the first one.
//
// The copy is put together on the caller's thread, where the competition
// lives, and written to the disk by a thread of its own: flushing a large
// file to a slow disk must not stall the typing.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/l_str.h"
#include "foundation/platform.h"

struct WettbewerbType;

// The least time between two writes of a recovery copy. With the program's
// check every second, a change is in the copy within five seconds: a crash
// loses no more than what was typed in the last moments.
inline constexpr std::int64_t WIEDERHERSTELLUNG_ABSTAND_MS = 4000;

// A recovery copy found at start.
struct WiederherstellungsKopie {
  std::filesystem::path Kopie;         // the copy itself, in the recovery folder
  u16 Datei;                           // the competition's file; empty when never saved
  u16 Name;                            // the competition's name when the copy was written
  int FormatNr = 3;                    // the format of the competition's file
  platform::LocalDateTime Geschrieben; // when the copy was last written
  bool DateiFehlt = false;             // the competition's file does not exist (any more)
};

class TWiederherstellungForm {
public:
  enum class Ergebnis {
    Nichts,       // nothing to keep and nothing kept
    NichtFaellig, // the last copy is younger than the least time between writes
    Unveraendert, // due, but the competition is as in the copy
    Geschrieben,  // the copy was handed to the writing thread
    Entfernt,     // the competition has no unsaved changes (any more): the copy was removed
    Fehler,       // the last copy could not be written; LetzterFehler says why
  };

  // The recovery folder: the given one, or "aviscor/wiederherstellung" in
  // the user's data folder of the platform (looked up on every use).
  explicit TWiederherstellungForm(std::filesystem::path Ordner = {});
  ~TWiederherstellungForm();
  TWiederherstellungForm(const TWiederherstellungForm&) = delete;
  TWiederherstellungForm& operator=(const TWiederherstellungForm&) = delete;

  std::filesystem::path Ordner() const;

  // Keeps the copy of the current competition up to date; to be called
  // often (a timer of a few seconds, or after each change) with the time of
  // the platform's clock. A modified competition is written at most once per
  // WIEDERHERSTELLUNG_ABSTAND_MS (a clock set back counts as due), and only
  // when it differs from its last copy; one without unsaved changes, or
  // none, removes the copy. A competition saved under a new name or another
  // competition moves the copy to its new key. A write that failed in the
  // background is reported by the next call, and tried again when due.
  Ergebnis Aktualisieren(WettbewerbType* WettbewerbPtr, const platform::LocalDateTime& Jetzt);
  // Waits until the copy handed over last is on the disk; false when
  // writing it failed (LetzterFehler then says why).
  bool Warten();
  // Removes the copy of the current competition: after it was saved, and
  // after it was closed without saving.
  void Entfernen();
  // Why the last write failed, in German; empty after a success.
  const u16& LetzterFehler() const { return fehler_; }

  // The copies to offer at start, newest first: those newer than their
  // competition file, those whose file no longer exists and those of
  // competitions never saved. Copies a running program holds are left out.
  std::vector<WiederherstellungsKopie> Angebote() const;
  // The question for one offer, in German, for the answers "Wiederherstellen"
  // and "Verwerfen".
  static u16 AngebotText(const WiederherstellungsKopie& Kopie);
  // Reads the copy with the competition file reader. The competition gets
  // its original file name and format back and is marked modified; the copy
  // stays and becomes the current one until the competition is saved or
  // closed. Absent when the copy cannot be read; *Fehler then says why.
  std::unique_ptr<WettbewerbType> Wiederherstellen(const WiederherstellungsKopie& Kopie,
                                                   u16* Fehler = nullptr);
  // Deletes the copy; true when it is gone.
  bool Verwerfen(const WiederherstellungsKopie& Kopie);

private:
  // What the writing thread gets.
  struct Auftrag {
    std::filesystem::path Info, Kopie;
    std::string InfoText; // empty: the side file is up to date
    std::string Bytes;
  };
  void Schreiber();
  // Hands the copy over; the copy under AlterSchluessel (when given) goes
  // once a newer one is written.
  void Uebergeben(Auftrag a, const std::string& AlterSchluessel);
  // Collects a failure of the writing thread into fehler_; true when there was one.
  bool SchreibFehlerAbholen();
  // Lets the lock go and forgets the copy, leaving its files.
  void Freigeben();

  std::filesystem::path ordner_;
  // Owned by the caller's thread.
  const WettbewerbType* wettbewerb_ = nullptr;
  u16 datei_;              // the file name the key was made from
  std::string schluessel_; // key of the copy this program holds; empty for none
  int sperre_ = -1;        // the held lock file
  bool versucht_ = false;  // a write was tried since the copy was last removed
  std::int64_t letzteZeit_ = 0;
  std::size_t letzterInhalt_ = 0;
  std::string letzteInfo_;
  u16 fehler_;

  // Shared with the writing thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable signal_;
  std::optional<Auftrag> auftrag_;
  bool schreibt_ = false;
  bool ende_ = false;
  u16 schreibFehler_;
  std::vector<std::string> alteSchluessel_; // keys whose copies go with the next copy written
  std::thread thread_;
};

// The one instance of the program.
TWiederherstellungForm& WiederherstellungForm();
