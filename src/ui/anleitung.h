#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;
class TMainForm;

// The guide "Anleitung": HTML pages that ship with the program, shown in a
// window of its own. It needs neither a browser nor the internet: links to
// other pages of the guide open here, links that lead out of it are not
// followed.
class TAnleitungForm : public QWidget {
  Q_OBJECT
public:
  explicit TAnleitungForm(QWidget* Parent = nullptr);

  // The guide's first page: installed beside the program
  // (<prefix>/share/aviscor/anleitung), else the one built in the build tree;
  // empty when neither is there.
  static QString StartSeite();

  // Shows the first page again and brings the window to the front.
  void Zeigen();

  QTextBrowser* Browser = nullptr;

private:
  void LinkGeklickt(const QUrl& Ziel);
};

// Creates the window and hooks up "Hilfe/Anleitung" (F1).
void AnleitungAnbinden(TMainForm& Haupt);
