/*
 * Provides the windows around distributing participants into start groups: a run log, a text
 * report, a coloured matrix of meetings and the options dialog. The options dialog keeps its state
 * in o_: a handler reads the widgets with AusWidgets, lets the Ui functions work out dependent
 * values where needed, and writes them back with InWidgets, usually followed by ShowHints.
 * Starting a run hides the dialog and passes o_ to the LaufStarten callback. The matrix window
 * reads the current result each time Zeigen is called and asks for another run through its
 * NeuAuszaehlen signal.
 */
#include "startreihenfolgedialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "flightorder/startreihenfolgebewertung.h"
#include "flightorder/startreihenfolgeergebnisreport.h"
#include "flightorder/startreihenfolgeguete.h"
#include "flightorder/startreihenfolgeswiointerface.h"
#include "flightorder/startreihenfolgeteamgruppe.h"
#include "foundation/platform.h"
#include "foundation/stringgridutils.h"
#include "model/datawettbewerb.h"
#include "model/hauptfensteranbindung.h"
#include "model/wettbewerb.h"

namespace Ui = TStartreihenfolgeUserInterfaceForm;

namespace {

QString Q(const u16& s) {
  return QString::fromStdU16String(s);
}

QPushButton* Knopf(const QString& Text, QWidget* Eltern, QHBoxLayout* Reihe) {
  auto* k = new QPushButton(Text, Eltern);
  Reihe->addWidget(k);
  return k;
}

// The numbers after the letters of a matrix cell ("PH2" -> 2).
int ZahlImText(const QString& t) {
  // Joins all digits of the text into one number and skips everything else: "K12" gives 12, and
  // "PH" without digits gives 0.
  int n = 0;
  for (QChar c : t)
    if (c.isDigit()) n = n * 10 + c.digitValue();
  return n;
}

class MatrixDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Derives the colours from the cell text alone, so whoever fills the table need not set any. Row
  // 0 and column 0 hold names and are drawn like buttons; the other cells show how often two
  // pilots meet.
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString t = index.data().toString();
    const QRect r = option.rect;
    const QPalette& pal = option.palette;
    p->save();
    if (index.row() == 0 || index.column() == 0) {
      p->fillRect(r, pal.button());
      p->setPen(pal.buttonText().color());
      if (index.row() == 0 && index.column() > 0) {
        // Names of the columns written upwards, the font no wider than half
        // a column.
        QFont f = option.font;
        // pixelSize is -1 for a font sized in points, so 12 stands in for it. A column 14 pixels
        // wide gives min(12, 7) = 7; one of 6 pixels would give 3 and is raised to 4.
        f.setPixelSize(
            std::max(4, std::min(f.pixelSize() > 0 ? f.pixelSize() : 12, r.width() / 2)));
        p->setFont(f);
        p->translate(r.center());
        p->rotate(-90);
        // After the rotation about the cell's centre, width and height change places. A cell 20
        // wide and 130 high is therefore drawn into a rectangle from (-65, -10) that is 130 wide
        // and 20 high.
        p->drawText(QRect(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter,
                    t);
      } else {
        p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, t);
      }
      p->restore();
      return;
    }
    QColor grund = Qt::white, schrift = pal.text().color();
    if (t == QStringLiteral("\\")) {
      grund = pal.button().color();
    } else if (t.contains(QLatin1Char('P')) || t.contains(QLatin1Char('H')) ||
               t.contains(QLatin1Char('K'))) {
      // A letter marks a pair that should not meet. "PH" has no number and stays light blue, while
      // "PH2" means two meetings and turns red, so even one meeting stands out here.
      if (ZahlImText(t) < 1) {
        grund = QColor(0xAD, 0xD8, 0xE6);
      } else {
        grund = Qt::red;
        schrift = Qt::white;
      }
    } else if (!t.isEmpty()) {
      // Without a letter the count alone decides: 1 stays white, 2 is yellow, 3 orange, and from 4
      // on red with white text.
      const int n = ZahlImText(t);
      if (n == 2) grund = Qt::yellow;
      if (n == 3) grund = QColor(0xFF, 0xA5, 0x00);
      if (n > 3) {
        grund = Qt::red;
        schrift = Qt::white;
      }
    }
    p->fillRect(r, grund);
    p->setPen(schrift);
    p->drawText(r, Qt::AlignCenter, t);
    p->restore();
  }
};

} // namespace

// --- run log -----------------------------------------------------------------

SortLogFenster::SortLogFenster(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SortLog"));
  setWindowTitle(QStringLiteral("Startreihenfolge Auszählen Eventlog"));
  auto* l = new QVBoxLayout(this);
  Liste = new QListWidget(this);
  // A run logs thousands of lines; equal line heights keep appending cheap.
  Liste->setUniformItemSizes(true);
  l->addWidget(Liste);
  auto* reihe = new QHBoxLayout;
  reihe->addStretch();
  connect(Knopf(QStringLiteral("Ok"), this, reihe), &QPushButton::clicked, this, &QDialog::hide);
  l->addLayout(reihe);
  resize(520, 480);
}

void SortLogFenster::Anhaengen(const QString& Zeile) {
  Liste->addItem(Zeile);
  // Making the new line current scrolls the list down to it, so the log follows the run.
  Liste->setCurrentRow(Liste->count() - 1);
}

void SortLogFenster::Leeren() {
  Liste->clear();
}

// --- report ------------------------------------------------------------------

ErgebnisReportFenster::ErgebnisReportFenster(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ErgebnisReport"));
  setWindowTitle(QStringLiteral("Startreihenfolge - Ergebnisreport"));
  auto* l = new QVBoxLayout(this);
  Liste = new QListWidget(this);
  l->addWidget(Liste);
  auto* reihe = new QHBoxLayout;
  ClearButton = Knopf(QStringLiteral("Clear"), this, reihe);
  reihe->addStretch();
  OkButton = Knopf(QStringLiteral("Ok"), this, reihe);
  l->addLayout(reihe);
  connect(ClearButton, &QPushButton::clicked, Liste, &QListWidget::clear);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::hide);
  resize(620, 520);
}

void ErgebnisReportFenster::ShowReport() {
  // The lines are added below those of earlier calls, so several reports can be compared; the list
  // is emptied by the "Clear" button and not here.
  std::vector<u16> zeilen;
  TStartreihenfolgeErgebnisReportForm::CheckTeilnehmerInDurchgaengen(GetAktWettPtr(), zeilen);
  for (const u16& z : zeilen) {
    Liste->addItem(Q(z));
    Liste->setCurrentRow(Liste->count() - 1);
  }
  show();
  raise();
}

// --- result matrix -----------------------------------------------------------

ErgebnismatrixFenster::ErgebnismatrixFenster(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Ergebnismatrix"));
  setWindowTitle(QStringLiteral("Auszählergebnis der Startreihenfolge - wer fliegt wie oft gegen "
                                "wen?"));
  auto* l = new QVBoxLayout(this);
  Matrix = new QTableWidget(this);
  Matrix->horizontalHeader()->hide();
  Matrix->verticalHeader()->hide();
  Matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Matrix->setItemDelegate(new MatrixDelegate(Matrix));
  // No scroll bars are needed as long as Aufteilen can shrink the cells to fit; they would also
  // take space from the viewport it measures.
  Matrix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Matrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->addWidget(Matrix);
  // What the colours and letters of the cells mean.
  Legende = new QWidget(this);
  Legende->setObjectName(QStringLiteral("Legende"));
  // Two rows, so that the legend does not make the window wider than a
  // laptop screen.
  auto* legende = new QGridLayout(Legende);
  legende->setContentsMargins(0, 0, 0, 0);
  int eintrag = 0;
  // Adds one sample cell with its text, four pairs to a row and two grid columns to a pair. The
  // sixth entry has eintrag = 5 and so lands in row 1, columns 2 and 3.
  auto feld = [&](const QString& Zelle, const QColor& Grund, const QColor& Schrift,
                  const QString& Text) {
    auto* z = new QLabel(Zelle, Legende);
    z->setAlignment(Qt::AlignCenter);
    z->setFixedSize(28, 20);
    z->setStyleSheet(QStringLiteral("background:%1;color:%2;border:1px solid gray")
                         .arg(Grund.name(), Schrift.name()));
    const int zeile = eintrag / 4, spalte = (eintrag % 4) * 2;
    legende->addWidget(z, zeile, spalte);
    legende->addWidget(new QLabel(Text, Legende), zeile, spalte + 1);
    ++eintrag;
  };
  // These samples repeat the colours of MatrixDelegate::paint by hand; a change of colours or
  // limits there must be made here too.
  feld(QString(), Qt::white, Qt::black, QStringLiteral("nie zusammen"));
  feld(QStringLiteral("1"), Qt::white, Qt::black, QStringLiteral("einmal"));
  feld(QStringLiteral("2"), Qt::yellow, Qt::black, QStringLiteral("zweimal"));
  feld(QStringLiteral("3"), QColor(0xFF, 0xA5, 0x00), Qt::black, QStringLiteral("dreimal"));
  feld(QStringLiteral("4"), Qt::red, Qt::white, QStringLiteral("öfter"));
  feld(QStringLiteral("PH"), QColor(0xAD, 0xD8, 0xE6), Qt::black,
       QStringLiteral("Schutz- oder Kanalpaar, nie zusammen"));
  feld(QStringLiteral("K1"), Qt::red, Qt::white,
       QStringLiteral("Schutz- oder Kanalpaar, trotzdem zusammen"));
  // The pairs occupy columns 0 to 7; the empty column 8 takes up the spare width, so that samples
  // and texts stay close together.
  legende->setColumnStretch(8, 1);
  l->addWidget(Legende);
  auto* buchstaben = new QLabel(
      QStringLiteral("P: der Pilot der Zeile ist vor dem der Spalte geschützt (Teamschutz) – "
                     "H: der der Zeile ist Helfer oder Teamkollege des Piloten der Spalte – "
                     "K: beide fliegen auf demselben Kanal – Zahl: so oft in einer Gruppe"),
      this);
  buchstaben->setObjectName(QStringLiteral("LegendeBuchstaben"));
  buchstaben->setWordWrap(true);
  l->addWidget(buchstaben);
  auto* reihe = new QHBoxLayout;
  NeuButton =
      Knopf(QStringLiteral("Gefällt mir nicht, Startreihenfolge erneut auszählen"), this, reihe);
  reihe->addStretch();
  OkButton = Knopf(QStringLiteral("Ok"), this, reihe);
  l->addLayout(reihe);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::hide);
  connect(NeuButton, &QPushButton::clicked, this, [this] {
    // The old matrix is hidden before the signal goes out, so it does not stay open while the
    // receiver acts.
    hide();
    emit NeuAuszaehlen();
  });
}

void ErgebnismatrixFenster::Zeigen() {
  if (const QScreen* s = screen()) {
    // Makes the window nearly as high as the usable screen and 120 pixels wider than high: with
    // 1080 usable pixels it becomes 1150 by 1030, leaving the cells roughly square.
    const int h = s->availableGeometry().height() - 50;
    setGeometry(50, 10, h + 120, h);
  }
  // The evaluation writes into a grid in memory, whose cells are addressed column first, whereas
  // the table widget expects the row first.
  MemoryStringGrid grid;
  TStartreihenfolgeBewertungForm::FillBewertStringGrid(
      GetAktWettPtr(), TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr(),
      TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr(), &grid);
  Matrix->clear();
  Matrix->setColumnCount(grid.ColCount());
  Matrix->setRowCount(grid.RowCount());
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c)
      Matrix->setItem(r, c, new QTableWidgetItem(Q(grid.Cells(c, r))));
  show();
  raise();
  // Needed in addition to resizeEvent: the resize above still saw the old row and column counts,
  // and reopening at an unchanged size need not cause a resize at all.
  Aufteilen();
}

void ErgebnismatrixFenster::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Aufteilen();
}

// The names take 130 pixels; all other rows and columns share what is left.
void ErgebnismatrixFenster::Aufteilen() {
  const int zeilen = Matrix->rowCount(), spalten = Matrix->columnCount();
  // Before the first filling there are no cells to share the space, and a count of 1 would divide
  // by zero below.
  if (zeilen < 2 || spalten < 2) return;
  // With a viewport 1030 pixels high, 130 for the names and 31 rows, each remaining row gets 900 /
  // 30 - 1 = 29 pixels. The lower limit of 4 keeps cells visible in very large competitions, even
  // if they then no longer all fit.
  const int hoehe = std::max(4, (Matrix->viewport()->height() - PixNameLength) / (zeilen - 1) - 1);
  const int breite = std::max(4, (Matrix->viewport()->width() - PixNameLength) / (spalten - 1) - 1);
  Matrix->setRowHeight(0, PixNameLength);
  Matrix->setColumnWidth(0, PixNameLength);
  for (int r = 1; r < zeilen; ++r)
    Matrix->setRowHeight(r, hoehe);
  for (int c = 1; c < spalten; ++c)
    Matrix->setColumnWidth(c, breite);
}

// --- options dialog ----------------------------------------------------------

StartreihenfolgeOptionenDialog::StartreihenfolgeOptionenDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StartreihenfolgeOptionen"));
  setWindowTitle(QStringLiteral("Teilnehmer in Startgruppen verteilen"));
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  haupt->addLayout(oben);

  auto* links = new QVBoxLayout;
  oben->addLayout(links);
  auto* durchgang = new QGroupBox(QStringLiteral("Durchgang"), this);
  auto* dl = new QVBoxLayout(durchgang);
  auto* modi = new QButtonGroup(this);
  const std::array<std::pair<int, const char16_t*>, 4> modusTexte = {
      {{SORT_DURCHGANG_MODE_ALLE, u"alle"},
       {SORT_DURCHGANG_MODE_AKTUELLER, u"nur aktueller"},
       {SORT_DURCHGANG_MODE_AUSGEWAEHLTE, u"ausgewählte"},
       {SORT_DURCHGANG_MODE_UNSORTIERTE, u"unsortierte"}}};
  for (const auto& [modus, text] : modusTexte) {
    auto* rb = new QRadioButton(QString::fromUtf16(text), durchgang);
    // The mode constant serves both as array index and as button id, which is why AusWidgets and
    // InWidgets can use the index as the mode.
    DurchgangRadio[static_cast<std::size_t>(modus)] = rb;
    modi->addButton(rb, modus);
    dl->addWidget(rb);
  }
  links->addWidget(durchgang);
  // idClicked reports user clicks only, so setting the radio buttons in InWidgets does not call
  // this handler again.
  connect(modi, &QButtonGroup::idClicked, this, [this] { DurchgangGeaendert(); });

  auto* boxen = new QGroupBox(QStringLiteral("zu sortierende Durchgänge"), this);
  auto* bl = new QGridLayout(boxen);
  for (int r = 1; r <= ANZ_DURCHGANG_CHECKBOX; ++r) {
    auto* cb = new QCheckBox(QStringLiteral("Durchgang %1").arg(r), boxen);
    DurchgangBox[static_cast<std::size_t>(r)] = cb;
    // Fills the grid column by column with ten boxes each: round 23 goes to row 2 of column 2,
    // both counted from 0.
    bl->addWidget(cb, (r - 1) % 10, (r - 1) / 10);
    // Ticking a round has no dependent fields to recompute, so reading the widgets and renewing
    // the hints is enough.
    connect(cb, &QCheckBox::clicked, this, [this] {
      AusWidgets();
      ShowHints();
    });
  }
  links->addWidget(boxen);

  auto* mitte = new QVBoxLayout;
  oben->addLayout(mitte);
  auto* kriterien = new QGroupBox(QStringLiteral("Gruppen"), this);
  auto* kl = new QGridLayout(kriterien);
  // Returns the caption and hands back the value label through wert, because InWidgets has to show
  // or hide both together.
  auto zeile = [&](int z, const QString& text, QLabel*& wert) {
    auto* l = new QLabel(text, kriterien);
    kl->addWidget(l, z, 0);
    wert = new QLabel(kriterien);
    wert->setFont(QFont(QStringLiteral("Monospace")));
    kl->addWidget(wert, z, 1);
    return l;
  };
  zeile(0, QStringLiteral("Anzahl Teilnehmer"), AnzahlTeilnehmerWert);
  MinGroesseLabel = zeile(1, QStringLiteral("Minimale Gruppengröße"), MinGroesseWert);
  MaxGroesseLabel = zeile(2, QStringLiteral("Maximale Gruppengröße"), MaxGroesseWert);
  GroesseLabel = new QLabel(QStringLiteral("Gruppengröße:"), kriterien);
  kl->addWidget(GroesseLabel, 3, 0);
  GroesseEdit = new QLineEdit(kriterien);
  GroesseEdit->setMaximumWidth(60);
  kl->addWidget(GroesseEdit, 3, 1);
  AnzahlGruppenLabel = zeile(4, QStringLiteral("Anzahl Gruppen"), AnzahlGruppenWert);
  mitte->addWidget(kriterien);
  // textEdited is not emitted by setText, so InWidgets can write the field without starting this
  // again; fuellen_ guards against it as well.
  connect(GroesseEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (fuellen_) return;
    AusWidgets();
    o_.GruppenGroesseText = t.toStdU16String();
    Ui::FillFormWettbKriteriaOnShowOrOnChange(o_);
    InWidgets();
    ShowHints();
  });

  auto* team = new QGroupBox(QStringLiteral("Teambildung"), this);
  auto* tl = new QVBoxLayout(team);
  auto* teamGruppe = new QButtonGroup(this);
  const std::array<const char16_t*, 4> teamTexte = {u"Helfer des jeweiligen Piloten",
                                                    u"Helfer und Reiter Teamschutz",
                                                    u"Reiter Teamschutz-Team", u"Kein Teamschutz"};
  // The index of a text must match the value of Teambildung, since AusWidgets casts the button's
  // index to that type.
  for (std::size_t i = 0; i < teamTexte.size(); ++i) {
    TeambildungRadio[i] = new QRadioButton(QString::fromUtf16(teamTexte[i]), team);
    teamGruppe->addButton(TeambildungRadio[i], static_cast<int>(i));
    tl->addWidget(TeambildungRadio[i]);
  }
  mitte->addWidget(team);
  auto* schutz = new QGroupBox(QStringLiteral("Teamschutz"), this);
  auto* sl = new QVBoxLayout(schutz);
  TeamschutzAlleRadio = new QRadioButton(QStringLiteral("alle Teilnehmer"), schutz);
  TeamschutzJugendRadio = new QRadioButton(QStringLiteral("nur Jugend"), schutz);
  sl->addWidget(TeamschutzAlleRadio);
  sl->addWidget(TeamschutzJugendRadio);
  mitte->addWidget(schutz);
  // The presets made in this constructor are more than decoration: Zeigen reads the widgets first,
  // so they enter the options at the first opening.
  TeambildungRadio[1]->setChecked(true);
  TeamschutzJugendRadio->setChecked(true);
  for (QRadioButton* rb : {TeambildungRadio[0], TeambildungRadio[1], TeambildungRadio[2],
                           TeambildungRadio[3], TeamschutzAlleRadio, TeamschutzJugendRadio})
    connect(rb, &QRadioButton::clicked, this, [this] { TeamDatenGeaendert(); });

  GruppenEinteilenBox = new QCheckBox(QStringLiteral("Gruppen einteilen"), this);
  GruppenEinteilenBox->setChecked(true);
  mitte->addWidget(GruppenEinteilenBox);
  // Reads the new tick, lets FillGruppenstart adapt the options, and writes them back, since
  // visibility and enabling of many widgets depend on this box.
  connect(GruppenEinteilenBox, &QCheckBox::clicked, this, [this] {
    AusWidgets();
    Ui::FillGruppenstart(o_, GetAktWettPtr());
    InWidgets();
  });

  auto* anzeige = new QGroupBox(QStringLiteral("Anzeigeoptionen"), this);
  auto* al = new QVBoxLayout(anzeige);
  VerlaufBox = new QCheckBox(QStringLiteral("Verlauf der Auszählung"), anzeige);
  ErgebnismatrixBox = new QCheckBox(QStringLiteral("Ergebnismatrix öffnen"), anzeige);
  GruendlichBox = new QCheckBox(QStringLiteral("gründlich auszählen"), anzeige);
  GruendlichBox->setToolTip(QStringLiteral(
      "Sucht nach den Kandidaten bis zum Ende der üblichen Laufzeit (gut 30 s) nach einer "
      "gleichmäßigeren Durchmischung"));
  ErgebnismatrixBox->setChecked(true);
  GruendlichBox->setChecked(true);
  al->addWidget(VerlaufBox);
  al->addWidget(ErgebnismatrixBox);
  al->addWidget(GruendlichBox);
  mitte->addWidget(anzeige);
  mitte->addStretch();

  auto* rechts = new QVBoxLayout;
  oben->addLayout(rechts, 1);
  rechts->addWidget(new QLabel(QStringLiteral("Piloten mit Teamschutz"), this));
  Teamschutzplan = new QTableWidget(this);
  Teamschutzplan->verticalHeader()->hide();
  Teamschutzplan->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rechts->addWidget(Teamschutzplan, 1);
  rechts->addWidget(new QLabel(QStringLiteral("Hinweise"), this));
  Hinweise = new QListWidget(this);
  rechts->addWidget(Hinweise, 1);

  auto* knoepfe = new QHBoxLayout;
  AuszaehlenButton = Knopf(QStringLiteral("Startreihenfolge Auszählen"), this, knoepfe);
  AbbruchButton = Knopf(QStringLiteral("Abbruch"), this, knoepfe);
  knoepfe->addStretch();
  ErgebnismatrixButton = Knopf(QStringLiteral("Ergebnismatrix"), this, knoepfe);
  ErgebnisreportButton = Knopf(QStringLiteral("Ergebnisreport"), this, knoepfe);
  haupt->addLayout(knoepfe);
  connect(AuszaehlenButton, &QPushButton::clicked, this,
          [this] { StartreihenfolgeVerteilenButtonClick(); });
  connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::hide);
  connect(ErgebnismatrixButton, &QPushButton::clicked, this, [this] {
    // The callbacks are set from outside; while one is empty, its button does nothing.
    if (ErgebnismatrixZeigen) ErgebnismatrixZeigen();
  });
  connect(ErgebnisreportButton, &QPushButton::clicked, this, [this] {
    if (ErgebnisreportZeigen) ErgebnisreportZeigen();
  });
  resize(1100, 620);
}

void StartreihenfolgeOptionenDialog::Zeigen(bool Unsortierte) {
  WettbewerbType* w = GetAktWettPtr();
  // "Abbruch" merely hides the dialog, so the widgets may hold clicks since the last opening. They
  // are read into o_ before FormShow works on it.
  AusWidgets();
  Ui::FormShow(o_, w, Hauptfenster::GetDurchgangNr());
  if (Unsortierte) {
    // Overrides the mode after FormShow has run, so the values depending on the mode must be
    // filled once more.
    o_.DurchgangMode = SORT_DURCHGANG_MODE_UNSORTIERTE;
    Ui::FillFormDurchgangOnShowOrOnChange(o_, w);
  }
  // -1 means that no existing order has been measured. The value is worked out here alone, so
  // later clicks leave it describing the order found at opening.
  guete_ = -1;
  if (w && o_.GruppenEinteilen && TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr()) {
    const StartreihenfolgeGuete g =
        GueteErmitteln(w, TStartreihenfolgeSwIoInterfaceForm::GetSortRootPtr(),
                       TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
    guete_ = g.Bewertung;
    schranke_ = g.SchrankeScharf;
  }
  InWidgets();
  ShowHints();
  show();
  raise();
  activateWindow();
}

// The widgets' state into the options (the user may have clicked).
void StartreihenfolgeOptionenDialog::AusWidgets() {
  for (int m = 1; m <= 4; ++m)
    if (DurchgangRadio[static_cast<std::size_t>(m)]->isChecked()) o_.DurchgangMode = m;
  // Without a checked button the loop above would leave the previous mode in o_; the separate test
  // turns that case into the explicit "none" value.
  bool einer = false;
  for (int m = 1; m <= 4; ++m)
    einer = einer || DurchgangRadio[static_cast<std::size_t>(m)]->isChecked();
  if (!einer) o_.DurchgangMode = SORT_DURCHGANG_MODE_KEINER;
  for (int r = 1; r <= ANZ_DURCHGANG_CHECKBOX; ++r)
    o_.Durchgang[static_cast<std::size_t>(r)].Angehakt =
        DurchgangBox[static_cast<std::size_t>(r)]->isChecked();
  // If no button is checked, the previous team setting is kept.
  for (std::size_t i = 0; i < TeambildungRadio.size(); ++i)
    if (TeambildungRadio[i]->isChecked()) o_.Teamschutzart = static_cast<Teambildung>(i);
  o_.TeamschutzAlle = TeamschutzAlleRadio->isChecked();
  o_.GruppenEinteilen = GruppenEinteilenBox->isChecked();
  o_.VerlaufZeigen = VerlaufBox->isChecked();
  o_.ErgebnismatrixZeigen = ErgebnismatrixBox->isChecked();
  o_.Gruendlich = GruendlichBox->isChecked();
  o_.GruppenGroesseText = GroesseEdit->text().toStdU16String();
}

// The options into the widgets, with the enable rules.
void StartreihenfolgeOptionenDialog::InWidgets() {
  // Marks the time in which the widgets are being filled by code, so the group size handler can
  // ignore changes that are not the user's.
  fuellen_ = true;
  const int modus = Ui::GetDurchgangSortMode(o_);
  if (modus) {
    DurchgangRadio[static_cast<std::size_t>(modus)]->setChecked(true);
  } else {
    for (int m = 1; m <= 4; ++m) {
      QRadioButton* rb = DurchgangRadio[static_cast<std::size_t>(m)];
      rb->setAutoExclusive(false);
      rb->setChecked(false);
      rb->setAutoExclusive(true);
    }
  }
  for (int r = 1; r <= ANZ_DURCHGANG_CHECKBOX; ++r) {
    const DurchgangWahl& b = o_.Durchgang[static_cast<std::size_t>(r)];
    QCheckBox* cb = DurchgangBox[static_cast<std::size_t>(r)];
    cb->setVisible(b.Sichtbar);
    // An empty caption leaves the previous text in place, at first "Durchgang" with its number.
    if (!b.Beschriftung.empty()) cb->setText(Q(b.Beschriftung));
    cb->setEnabled(b.Aktiv);
    cb->setChecked(b.Angehakt);
  }
  // Without division into groups, the group size fields disappear and the matrix, the thorough run
  // and the modes for all rounds or the current one cannot be chosen.
  const bool gruppen = o_.GruppenEinteilen;
  GruppenEinteilenBox->setChecked(gruppen);
  GruppenEinteilenBox->setEnabled(o_.GruppenEinteilenAktiv);
  for (QWidget* x : std::initializer_list<QWidget*>{
           MinGroesseLabel, MinGroesseWert, MaxGroesseLabel, MaxGroesseWert, GroesseLabel,
           GroesseEdit, AnzahlGruppenLabel, AnzahlGruppenWert})
    x->setVisible(gruppen);
  DurchgangRadio[SORT_DURCHGANG_MODE_AKTUELLER]->setEnabled(gruppen);
  DurchgangRadio[SORT_DURCHGANG_MODE_ALLE]->setEnabled(gruppen);
  ErgebnismatrixBox->setEnabled(gruppen);
  ErgebnismatrixButton->setEnabled(gruppen);
  ErgebnismatrixBox->setChecked(o_.ErgebnismatrixZeigen);
  VerlaufBox->setChecked(o_.VerlaufZeigen);
  GruendlichBox->setChecked(o_.Gruendlich);
  GruendlichBox->setEnabled(gruppen);

  AnzahlTeilnehmerWert->setText(Q(StartreihenfolgeLegacy::WertText(o_.AnzahlTeilnehmer)));
  MinGroesseWert->setText(Q(StartreihenfolgeLegacy::WertText(o_.MinGruppenGroesse)));
  MaxGroesseWert->setText(Q(StartreihenfolgeLegacy::WertText(o_.MaxGruppenGroesse)));
  AnzahlGruppenWert->setText(Q(StartreihenfolgeLegacy::WertText(o_.AnzahlGruppen)));
  // Writes only a differing text, because setText would move the cursor to the end while the user
  // is typing in the middle of the number.
  if (GroesseEdit->text() != Q(o_.GruppenGroesseText))
    GroesseEdit->setText(Q(o_.GruppenGroesseText));

  // The first row of the plan holds the headings and must exist, as front() is used unchecked. The
  // others move up by one: a plan of 5 rows gives 4 table rows, with plan[1] in row 0.
  const auto plan = Ui::FillTeamSchutzplan(TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
  Teamschutzplan->clear();
  Teamschutzplan->setColumnCount(static_cast<int>(plan.front().size()));
  Teamschutzplan->setRowCount(static_cast<int>(plan.size()) - 1);
  QStringList kopf;
  for (const u16& k : plan.front())
    kopf << Q(k);
  Teamschutzplan->setHorizontalHeaderLabels(kopf);
  for (std::size_t z = 1; z < plan.size(); ++z)
    for (std::size_t s = 0; s < plan[z].size(); ++s)
      Teamschutzplan->setItem(static_cast<int>(z) - 1, static_cast<int>(s),
                              new QTableWidgetItem(Q(plan[z][s])));
  fuellen_ = false;
}

void StartreihenfolgeOptionenDialog::TeamDatenGeaendert() {
  // The order matters: team data first, then the group size worked out from the team groups, then
  // the criteria based on that size. The group root is fetched only after the team data call, so
  // that the current one is used.
  AusWidgets();
  Ui::FillFormTeamDataOnShowOrOnChange(o_, GetAktWettPtr());
  Ui::FillGruppenGroesse(o_, TStartreihenfolgeTeamgruppeForm::GetTeamGroupRootPtr());
  Ui::FillFormWettbKriteriaOnShowOrOnChange(o_);
  InWidgets();
  ShowHints();
}

void StartreihenfolgeOptionenDialog::DurchgangGeaendert() {
  // Choosing another mode can change which rounds are ticked or enabled, so the options go back
  // into the widgets before the hints are renewed.
  AusWidgets();
  Ui::FillFormDurchgangOnShowOrOnChange(o_, GetAktWettPtr());
  InWidgets();
  ShowHints();
}

void StartreihenfolgeOptionenDialog::ShowHints() {
  Hinweise->clear();
  std::vector<u16> h = Ui::ShowHints(o_, GetAktWettPtr());
  // A measured order is described by its rating and bound. Without one, and with groups switched
  // on, the hints rest on the bound for the planned field instead; without groups neither is
  // added.
  if (guete_ >= 0) {
    const std::vector<u16> g = Ui::GueteHinweise(guete_, schranke_);
    h.insert(h.end(), g.begin(), g.end());
  } else if (o_.GruppenEinteilen) {
    // Worked out again only when the field changes, not on every click.
    const WettbewerbType* w = GetAktWettPtr();
    const std::array<int, 3> feld{o_.AnzahlTeilnehmer, o_.AnzahlGruppen, w ? w->AnzVorrunden : 0};
    // Participants, groups and preliminary rounds form the key of the stored bound. With 24, 4 and
    // 8 a second click reuses it; changing to 3 groups computes it anew. Without a competition the
    // rounds count as 0.
    if (feld != feld_) {
      feld_ = feld;
      feldSchranke_ = Ui::SchrankeFuerFeld(feld[0], feld[1], feld[2]);
    }
    const std::vector<u16> g = Ui::SchrankeHinweise(feldSchranke_);
    h.insert(h.end(), g.begin(), g.end());
  }
  for (const u16& z : h)
    Hinweise->addItem(Q(z));
}

void StartreihenfolgeOptionenDialog::StartreihenfolgeVerteilenButtonClick() {
  AusWidgets();
  // Brings the criteria up to date with what the widgets show at this moment, before the selection
  // is checked and handed over.
  Ui::FillFormWettbKriteriaOnShowOrOnChange(o_);
  if (Ui::DurchgangMaske(o_, GetAktWettPtr()) == 0) {
    // A run without rounds would change nothing; say so instead of running.
    Hinweise->insertItem(0, QStringLiteral("Es ist kein Durchgang zum Auszählen ausgewählt."));
    Hinweise->setCurrentRow(0);
    return;
  }
  // Flown rounds are redrawn only when the director says so.
  const std::int64_t geflogen =
      Ui::GeflogeneDurchgaenge(GetAktWettPtr()) & Ui::DurchgangMaske(o_, GetAktWettPtr());
  // geflogen holds the rounds that are both flown and selected: if rounds 1 to 3 are flown and 3
  // to 5 selected, the question concerns round 3. No is preset, and any answer but Yes leaves the
  // dialog open without starting a run.
  if (geflogen != 0 &&
      platform::GetMessages().Question(u"Startreihenfolge", Ui::GeflogenFrage(geflogen), false,
                                       platform::Answer::No) != platform::Answer::Yes)
    return;
  // Reached once at least one round is selected and any redraw of flown rounds is confirmed; the
  // dialog is out of the way before the run begins.
  hide();
  if (LaufStarten) LaufStarten(o_);
}
