#pragma once

// "Datenexport in HTML-Datei": the result page of the open competition, with
// its round lists, links and embedded competitions as the user chooses.

#include <QDialog>

#include <functional>

#include "foundation/l_str.h"
#include "output/htmlexport.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
struct TDateiDialoge;
struct WettbewerbType;

class THtmlExportDialog : public QDialog {
  Q_OBJECT
public:
  // Dialoge: where "ändern" asks for the file. Exportiert: the page was
  // written (the main window redraws; the competition was recalculated).
  THtmlExportDialog(const TDateiDialoge& Dialoge, std::function<void()> Exportiert,
                    QWidget* Parent = nullptr);

  // The competition the next showing works on.
  void SetWettbewerb(WettbewerbType* WettbewerbPtr) { WettbewerbPtr_ = WettbewerbPtr; }
  WettbewerbType* GetWettbewerb() const { return WettbewerbPtr_; }

  void FormShow();
  void DateiNameButtonClick();
  void OkButtonClick();
  void AbbruchButtonClick();

  // The writer with the boxes' states; they outlive one showing.
  THtmlExportForm Form;

  QCheckBox* WertungCheckBox = nullptr;
  QCheckBox* LinkCheckBox = nullptr;
  QCheckBox* ImportCheckBox = nullptr;
  QCheckBox* TwLinkCheckBox = nullptr;
  QCheckBox* StatistikCheckBox = nullptr;
  QGroupBox* ImportGroupBox = nullptr;
  QListWidget* ImportListBox = nullptr;
  QListWidget* WettNamenListBox = nullptr;
  QLabel* DateiNameLabel = nullptr;
  QPushButton* DateiNameButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void BoxenAnzeigen();
  void BoxenUebernehmen();
  void DateiNameAnzeigen();

  const TDateiDialoge& dialoge_;
  std::function<void()> exportiert_;
  WettbewerbType* WettbewerbPtr_ = nullptr;
};
