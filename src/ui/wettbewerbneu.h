#pragma once

// The modeless dialog "Wettbewerbsparameter": name, date and number of a
// competition, its officials, the rule with its parameters and evaluation
// options, the numbers of rounds and participants, and the round aliases.
// It fills a WettbewerbsparameterEingabe from its fields and leaves what
// changes in the competition to the core (rounds/wettbewerbsparameter): the
// fields on "&Ok", a chosen rule's option defaults and the zero-score
// sub-options at once.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>

#include "foundation/l_str.h"
#include "model/liste.h"
#include "rounds/wettbewerbsparameter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TMainForm;
struct RegelType;
struct WettbewerbType;

class TWettbewerbNeuForm : public QDialog {
  Q_OBJECT
public:
  explicit TWettbewerbNeuForm(QWidget* parent = nullptr);
  ~TWettbewerbNeuForm() override;

  // The competition edited; not owned. The main window hands it over before
  // every showing, and null (or WettbewerbFreigegeben) before releasing it.
  void SetWettbewerb(WettbewerbType* WettPtr) { WettbewerbPtr = WettPtr; }
  WettbewerbType* GetWettbewerb() const { return WettbewerbPtr; }
  // The competition is about to be released: hide and forget it.
  void WettbewerbFreigegeben();
  // The rule name of the competition built last ("F5J" when it had none).
  void SetLastWettRegelName(const QString& Name) { LastWettRegelName = Name; }

  // Filling the dialog.
  void SchreibeFormParameter();
  // True when the competition has a rule of the catalogue.
  bool SchreibeFormRegelnParameter();
  void SchreibeFormRegelParameter(const RegelType* RegelPtr, bool Uebernahme);
  void SchreibeFormDurchgang(const WettbewerbType* W);
  void SchreibeFormDurchgangAlias();
  void SchreibeFormPunktrichter();
  // The fields as they stand.
  WettbewerbsparameterEingabe Eingabe() const;
  // Takes the fields into the competition: true when the change may
  // invalidate the flight order.
  bool LeseFormParameter();
  void ResetRegel(const u16& Name);
  void ResetDurchgang(const u16& Name);
  void StreicherCheckBoxConfig(bool Click);
  void ControlTabControlChange(int Index);
  void AliasShowTab(int TabIndex);
  void SetPosAliasElements(int Nr, int LabelLeft, int EditLeft, int Top);
  // Chooses the competition's rule from a class name of an import.
  bool ReplaceRuleByName(WettbewerbType* WettPtr, const u16& RuleNameStr);

  // Event handlers.
  void OkButtonClick();
  void AbbruchButtonClick();
  void DefaultButtonClick();
  void ResetDurchgangButtonClick();
  void ImportButtonClick();
  void RegelComboBoxChange();

  // Numbered access: rows 1-15, officials 1-12, aliases 1-18, count fields 1-8.
  QLabel* GetRegelLabelPtr(int Nr) const;
  QLineEdit* GetRegelEditPtr(int Nr) const;
  QLabel* GetPunktrLabelPtr(int Nr) const;
  QLineEdit* GetPunktrEditPtr(int Nr) const;
  QLabel* GetAliasLabelPtr(int Nr) const;
  QLineEdit* GetAliasEditPtr(int Nr) const;
  QLineEdit* GetDurchgEditPtr(int Nr) const;

  WettbewerbType* WettbewerbPtr = nullptr;
  Feld<double, 1, 16> Parameter;
  QString LastWettRegelName = QStringLiteral("F5J");

  QLineEdit* WettNameEdit = nullptr;
  QLineEdit* WettDatumEdit = nullptr;
  QLineEdit* WettNummerEdit = nullptr;
  QComboBox* RegelComboBox = nullptr;
  QTabWidget* RegelTabControl = nullptr;
  QWidget* KonfigurationPanel = nullptr;
  QWidget* ModifikationPanel = nullptr;
  QCheckBox* GruppenstartCheckBox = nullptr;
  QCheckBox* TeilWertungCheckBox = nullptr;
  QCheckBox* DurchgangPromilleCheckBox = nullptr;
  QCheckBox* VorrundenPromilleCheckBox = nullptr;
  QCheckBox* BonusCheckBox = nullptr;
  QLineEdit* NachkommaEdit = nullptr;
  QCheckBox* NullwertungNichtStreichenCheckBox = nullptr;
  QCheckBox* NichtStreichenWennLogUngueltigCheckBox = nullptr;
  QCheckBox* NichtStreichenAusserhalbCheckBox = nullptr;
  QCheckBox* NichtStreichenUeberzeitCheckBox = nullptr;
  QCheckBox* NichtStreichenBeiNullwertungCheckBox = nullptr;
  QLineEdit* AnzahlVorrundenEdit = nullptr;
  QLineEdit* AnzahlFlyOffEdit = nullptr;
  QLineEdit* AnzahlJugFlyOffEdit = nullptr;
  QLineEdit* AnzahlStreicherEdit = nullptr;
  QLineEdit* StreicherAbEdit = nullptr;
  QLineEdit* TeilnehmerInGruppeEdit = nullptr;
  QLineEdit* TeilnehmerInFlyOffEdit = nullptr;
  QLineEdit* TeilnehmerInJugFlyOffEdit = nullptr;
  QListWidget* RegelListBox = nullptr;
  QTabWidget* AliasTabControl = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* AbbruchButton = nullptr;
  QPushButton* DefaultButton = nullptr;
  QPushButton* ResetDurchgangButton = nullptr;
  QPushButton* ImportButton = nullptr;

signals:
  // The competition changed: the main window recalculates it
  // (WettbewerbNeuBerechnen), rebuilds and redraws (ReinitAndRedraw), or only
  // repaints (Neuzeichnen).
  void WettbewerbNeuBerechnen();
  void ReinitAndRedraw();
  void Neuzeichnen();
  // The import button hands the competition to the registration import.
  void ImportAngefordert(WettbewerbType* WettPtr);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormShow();
  void SubOptionClick(QCheckBox* Box, int Bit);
  // The rule part of the dialog from a rule's defaults; with Uebernahme the
  // competition takes the rule's options.
  void RegelAnzeigen(const RegelType& Regel, bool Uebernahme);
  Wettbewerbsparameter::Uebernahme Lesen();
  void Abschliessen();

  std::array<QLabel*, 16> regelLabel_{};
  std::array<QLineEdit*, 16> regelEdit_{};
  std::array<QLabel*, 13> punktrLabel_{};
  std::array<QLineEdit*, 13> punktrEdit_{};
  std::array<QLabel*, 19> aliasLabel_{};
  std::array<QLineEdit*, 19> aliasEdit_{};
  std::array<QWidget*, 3> aliasPanel_{};
  // The rule the parameter panel and the options show: its rows are the ones
  // read back at confirmation.
  u16 angezeigteRegel_;
};

// The dialog of the parent window (created on first use, owned by the parent).
TWettbewerbNeuForm* GetWettbewerbNeuForm(QWidget* parent);
// The menu command "Wettbewerbsoptionen (Parameter)" and the start of a
// competition without name or rule: hands the dialog the current competition
// and shows it.
TWettbewerbNeuForm* ZeigeWettbewerbNeu(QWidget* parent);
// Hooks the dialog up to the main window: its menu command, the start's
// request for it and the redraws it asks for.
void WettbewerbNeuAnbinden(TMainForm& Haupt);
