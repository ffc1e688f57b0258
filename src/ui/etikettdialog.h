#pragma once

// "Etiketten Drucken": the three label formats, the paper, the printer's
// unprintable strips and the scale correction, kept in the settings store.

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class TEtikettForm;

class TEtikettDialog : public QDialog {
  Q_OBJECT
public:
  explicit TEtikettDialog(TEtikettForm& Form, QWidget* Parent = nullptr);

  // FormShow: defaults, then the stored values, the tab captions and the
  // current format in the fields.
  void Oeffnen();
  // The stored record into the fields (edits not confirmed are dropped).
  void ShowFormat();
  // The fields into a copy of the record; false with the reason shown when
  // the layout cannot be printed (the dialog stays, with what was typed).
  bool ReadFormat();

  // What "Ok" starts once the values are stored: the preview of the labels.
  std::function<void()> Drucken;

  QTabBar* FormatTabs = nullptr;
  QGroupBox* AbmessungenGroup = nullptr;
  QLineEdit* BreiteEdit = nullptr;
  QLineEdit* HoeheEdit = nullptr;
  QLineEdit* LinkerRandEdit = nullptr;
  QLineEdit* ObererRandEdit = nullptr;
  QLineEdit* RechterAbstandEdit = nullptr;
  QLineEdit* UntererAbstandEdit = nullptr;
  QGroupBox* SpaltenGroup = nullptr;
  std::array<QRadioButton*, 6> SpaltenRadioButton{};
  QGroupBox* PapierGroup = nullptr;
  QLineEdit* PapierBreiteEdit = nullptr;
  QLineEdit* PapierHoeheEdit = nullptr;
  QLineEdit* FaktorXEdit = nullptr;
  QLineEdit* FaktorYEdit = nullptr;
  QGroupBox* RaenderGroup = nullptr;
  QLineEdit* ObenEdit = nullptr;
  QLineEdit* UntenEdit = nullptr;
  QLineEdit* LinksEdit = nullptr;
  QLineEdit* RechtsEdit = nullptr;
  QGroupBox* OptionenGroup = nullptr;
  QCheckBox* KanaeleKleinerCheckBox = nullptr;
  QCheckBox* StartnummernCheckBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* AbbruchButton = nullptr;

public slots:
  void OkButtonClick();
  void TabChanged(int Index);

private:
  TEtikettForm& form_;
  bool zeigt_ = false; // while ShowFormat sets the tab itself
};
