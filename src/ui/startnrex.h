#pragma once

// The editor "Startnummern auslassen" of the excluded start numbers. The list
// and the rules of its buttons live in the core (TStartNrForm); this window
// shows them.

#include <QDialog>

class QLineEdit;
class TMainForm;
class QListWidget;
class QPushButton;

class TStartNrExWindow : public QDialog {
  Q_OBJECT
public:
  explicit TStartNrExWindow(QWidget* parent = nullptr);

  QLineEdit* StartNrEdit = nullptr;
  QListWidget* StartNrListBox = nullptr;
  QPushButton* NeuButton = nullptr;
  QPushButton* AendernButton = nullptr;
  QPushButton* EntfernenButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

private:
  void ListeFuellen();
  void KnoepfeSetzen();
  void NachAktion();
};

// The main-window command "Startnummern auslassen": shows the parent's
// editor (created on first use, owned by the parent) beside the parent.
TStartNrExWindow* ZeigeStartnummernAuslassen(QWidget* parent);
// The menu commands "Startnummern auslassen" and "Startnummern aufrücken".
void StartnummernAnbinden(TMainForm& Haupt);
