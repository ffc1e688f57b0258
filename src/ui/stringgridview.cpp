/*
 * Shows a StringGridModel as a grid with its own cursor keys, live editing and fixed columns on
 * the left. Keys from the grid and from the open line editor meet in Taste, which asks the
 * TasteGedrueckt callback first and otherwise moves the cursor through StandardBewegung and
 * GeheZu. The delegate leaves the editor, its cell and the text from before editing with the view,
 * which needs them to pass on keys and to undo the typing on Escape. Nominal column widths are
 * kept in breiten_, shown through PassendeBreite and copied to the overlay by
 * FesteSpaltenAnpassen. Positions given to the callbacks count the heading row, so the first data
 * row is 1.
 */
#include "stringgridview.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

const QColor FESTE_FARBE(0xEE, 0xEE, 0xEE);

// Left and Right are missing because inside an editor they may belong to the text; Taste decides
// on them. Home and End stay with an open editor too, and keyPressEvent handles them when there is
// none.
bool IstNavigation(int Key) {
  switch (Key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    return true;
  default:
    return false;
  }
}

} // namespace

// ---------------------------------------------------------------------------
// Delegate

GridDelegate::GridDelegate(StringGridView* view) : QStyledItemDelegate(view), view_(view) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
  auto* e = new QLineEdit(parent);
  e->setFrame(false);
  // Every keystroke goes into the cell, so whoever reads the grid sees what
  // is being typed.
  connect(e, &QLineEdit::textEdited, this,
          [this, e] { emit const_cast<GridDelegate*>(this)->commitData(e); });
  view_->editor_ = e;
  view_->editorZelle_ = index;
  // Read now, because the first keystroke already overwrites the cell and the model then no longer
  // knows the old text.
  view_->editorVorher_ = index.data(Qt::EditRole).toString();
  return e;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* e = qobject_cast<QLineEdit*>(editor);
  if (!e) return;
  // Qt calls this again when the edited cell is announced as changed, which each keystroke brings
  // about. QLineEdit::setText would put the text cursor at the end, so it may run only for a text
  // that differs.
  const QString text = index.data(Qt::EditRole).toString();
  // A refill that leaves the cell as typed must not disturb the typing.
  if (e->text() != text) e->setText(text);
}

// Paints the cell completely by itself. The background comes from Stil, else the grey of fixed
// columns, else the palette's base colour, and the cursor cell overrides all three.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const int col = index.column(), row = index.row() + 1;
  ZellStil s;
  if (view_->Stil) s = view_->Stil(col, row);
  // In a grid one types into, grey marks the cells that take no input.
  if (!s.Hintergrund.isValid() && col < view_->FixedCols() && view_->Editierbar())
    s.Hintergrund = FESTE_FARBE;
  // Asks the main view and not the painting table, because the overlay paints through a delegate
  // of this class as well.
  const bool aktuell = view_->currentIndex() == index && col >= view_->FixedCols();
  painter->save();
  const QRect r = option.rect;
  QColor grund = s.Hintergrund.isValid() ? s.Hintergrund : option.palette.base().color();
  if (aktuell) grund = option.palette.highlight().color().lighter(170);
  if (s.Verblassen) {
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, grund);
    g.setColorAt(0.5, Qt::white);
    g.setColorAt(1, grund);
    painter->fillRect(r, g);
  } else {
    painter->fillRect(r, grund);
  }
  if (s.Rahmen.isValid()) {
    painter->setPen(QPen(s.Rahmen, 2));
    // The pen is 2 pixels wide and straddles the line, so the rectangle is drawn 1 pixel further
    // in to keep the frame inside the cell.
    painter->drawRect(r.adjusted(1, 1, -1, -1));
  }
  QFont f = option.font;
  if (s.Fett) f.setBold(true);
  painter->setFont(f);
  painter->setPen(s.Schrift.isValid() ? s.Schrift : option.palette.text().color());
  // TextErsetzen decides, not the content of Text: an empty Text then shows an empty cell. The
  // editor still opens with the text of the model.
  const QString text = s.TextErsetzen ? s.Text : index.data(Qt::DisplayRole).toString();
  const int ausrichtung = (s.Zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
  // A text wider than its cell ends in an ellipsis, so a cut number never
  // looks like a whole one.
  const QRect textRect = r.adjusted(3, 0, -3, 0);
  // The text is cut to the cell less 3 pixels on either side: a cell 60 pixels wide leaves 54.
  painter->drawText(textRect, ausrichtung,
                    painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
  painter->restore();
}

// Sees the keys of the open editor before the line edit does. Returning true keeps a key from it,
// returning false lets it through.
bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* e = qobject_cast<QLineEdit*>(object);
  if (e && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape) {
      // Must come before the base class, which closes the editor on Escape; closeEditor then
      // forgets the cell that has to be restored.
      if (event->type() == QEvent::KeyPress) view_->EditorZuruecksetzen();
      return QStyledItemDelegate::eventFilter(object, event);
    }
    if (event->type() == QEvent::KeyRelease) {
      if (view_->TasteLosgelassen) view_->TasteLosgelassen(k->key());
      return false;
    }
    // The base class is left out for these keys, so Tab and Return follow the rules of Taste and
    // not Qt's own handling in editors.
    return view_->Taste(k, e);
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------
// View

StringGridView::StringGridView(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(this)), delegate_(new GridDelegate(this)),
      fest_(new QTableView(this)) {
  // setModel also creates the selection model, which the overlay takes over further down, so it
  // has to come first.
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  // Tab moves between cells, also while no cell is being edited (the view
  // then hands it to keyPressEvent instead of moving the focus away).
  setTabKeyNavigation(true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setMinimumSectionSize(8);
  SetDefaultRowHeight(16);

  // The fixed columns: a second view over the same model laid over the left
  // edge, which does not scroll sideways.
  fest_->setModel(model_);
  // Qt views should not share a delegate, so the overlay gets its own. It is still tied to this
  // view and takes style and cursor from here.
  fest_->setItemDelegate(new GridDelegate(this));
  // With a shared selection model a click in either table moves the same cursor. It has to follow
  // setModel on the overlay, which would install a selection model of its own.
  fest_->setSelectionModel(selectionModel());
  fest_->setFocusPolicy(Qt::NoFocus);
  fest_->verticalHeader()->hide();
  fest_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  fest_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  fest_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fest_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fest_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fest_->setVerticalScrollMode(verticalScrollMode());
  fest_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
  // Mouse events over the fixed columns go to the overlay's viewport and never reach the mouse
  // handlers of this view; eventFilter reports them instead.
  fest_->viewport()->installEventFilter(this);
  viewport()->stackUnder(fest_);
  fest_->hide();
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int size) {
            if (logical < FixedCols()) {
              // The overlay's header must allow what the grid's allows, or it
              // widens a narrow column and hands the wider size back.
              fest_->horizontalHeader()->setMinimumSectionSize(
                  horizontalHeader()->minimumSectionSize());
              fest_->setColumnWidth(logical, size);
              FesteSpaltenAnpassen();
            }
          });
  // The way back: dragging a heading in the overlay resizes the column below. The comparison keeps
  // the two headers from answering each other without end.
  connect(fest_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int size) {
            if (columnWidth(logical) != size) setColumnWidth(logical, size);
          });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int logical, int, int size) { fest_->setRowHeight(logical, size); });
  // The two scroll bars drive each other, so the wheel works over either table. It comes to rest
  // because valueChanged is emitted only for a value that differs.
  connect(fest_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fest_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { FesteSpaltenAnpassen(); });
  connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { FesteSpaltenAnpassen(); });
}

void StringGridView::SetEditierbar(bool on) {
  model_->SetEditierbar(on);
}

QWidget* StringGridView::TastaturZiel() {
  if (editor_) return editor_;
  return this;
}

void StringGridView::SetColCount(int count) {
  model_->SetGridCols(count);
  // New columns start with a nominal width of 64. A negative count is raised to 0 first, since the
  // cast would turn it into a huge size.
  breiten_.resize(static_cast<std::size_t>(std::max(count, 0)), 64);
}

void StringGridView::SetRowCount(int count) {
  model_->SetGridRows(count);
}

void StringGridView::SetFixedCols(int count) {
  model_->SetFixedCols(count);
  FesteSpaltenAnpassen();
}

int StringGridView::ColWidth(int Col) const {
  if (Col < 0 || Col >= static_cast<int>(breiten_.size())) return 0;
  return breiten_[static_cast<std::size_t>(Col)];
}

// May be called before the column exists. The width is then only noted, and EndUpdate applies it
// once the column has been published. With three widths known, setting column 5 grows the list to
// six, and columns 3 and 4 get 64.
void StringGridView::SetColWidth(int Col, int Width) {
  if (Col < 0) return;
  if (Col >= static_cast<int>(breiten_.size()))
    breiten_.resize(static_cast<std::size_t>(Col) + 1, 64);
  breiten_[static_cast<std::size_t>(Col)] = Width;
  if (Col < model_->columnCount()) setColumnWidth(Col, PassendeBreite(Col));
}

// The width a column is shown with: its nominal width, widened so that its
// heading and, in a channel column, every channel text can be read whole.
// Names and clubs keep their nominal width and are cut as before.
int StringGridView::PassendeBreite(int Col) const {
  int b = Col < static_cast<int>(breiten_.size()) ? breiten_[static_cast<std::size_t>(Col)] : 64;
  const QString kopf = QString::fromStdU16String(Cells(Col, 0)).trimmed();
  if (kopf.isEmpty()) return b;
  // Room on both sides of the text: the style's header margin twice plus 6 pixels, so a margin of
  // 4 gives 14.
  const int rand = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 6;
  b = std::max(b, horizontalHeader()->fontMetrics().horizontalAdvance(kopf) + rand);
  if (kopf.startsWith(QLatin1String("Kanal")))
    for (int r = 1; r < RowCount(); ++r)
      b = std::max(
          b, fontMetrics().horizontalAdvance(QString::fromStdU16String(Cells(Col, r)).trimmed()) +
                 rand);
  return b;
}

void StringGridView::SetDefaultRowHeight(int Height) {
  // The font may need more room than the grid's nominal height.
  zeilenHoehe_ = std::max(Height, fontMetrics().height() + 4);
  // Both tables need the same row height, or the fixed columns would no longer line up with their
  // rows.
  verticalHeader()->setDefaultSectionSize(zeilenHoehe_);
  fest_->verticalHeader()->setDefaultSectionSize(zeilenHoehe_);
}

// Without a cursor this names the first scrolling column, and Row the first data row, so callers
// get a usable starting point.
int StringGridView::Col() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : FixedCols();
}

int StringGridView::Row() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() + 1 : 1;
}

// Moves the cursor to the nearest permitted cell. With 5 columns, 2 of them fixed, Col ends up
// between 2 and 4. If all columns are fixed, the inner min lowers the bound to the last column,
// because std::clamp requires its lower limit not to exceed the upper one.
void StringGridView::GeheZu(int Col, int Row) {
  Col = std::clamp(Col, std::min(FixedCols(), std::max(ColCount() - 1, 0)),
                   std::max(ColCount() - 1, 0));
  Row = std::clamp(Row, 1, std::max(RowCount() - 1, 1));
  // The index is checked against the published shape: a grid with only its heading row has no cell
  // to go to, and rows added in an open update cannot be reached until it ends.
  const QModelIndex i = model_->index(Row - 1, Col);
  if (!i.isValid()) return;
  // The cursor is set only when it changes, but the cell is scrolled into view either way, as it
  // may have been scrolled out since.
  if (i != currentIndex()) setCurrentIndex(i);
  scrollTo(i);
}

void StringGridView::SetCol(int Col) {
  GeheZu(Col, Row());
}

void StringGridView::SetRow(int Row) {
  GeheZu(Col(), Row);
}

void StringGridView::BeginUpdate() {
  model_->BeginUpdate();
}

void StringGridView::EndUpdate() {
  model_->EndUpdate();
  // Runs after the publish, because columnCount gives the published count and the fitted widths
  // depend on the texts just filled in.
  for (int c = 0; c < model_->columnCount() && c < static_cast<int>(breiten_.size()); ++c)
    if (const int b = PassendeBreite(c); columnWidth(c) != b) setColumnWidth(c, b);
  FesteSpaltenAnpassen();
}

// Does nothing without a cursor, on a cell that cannot be edited, or when an editor is already
// open. Callers therefore have to check editor_ afterwards.
void StringGridView::EditorOeffnen() {
  const QModelIndex i = currentIndex();
  if (!i.isValid() || !(model_->flags(i) & Qt::ItemIsEditable)) return;
  if (state() == QAbstractItemView::EditingState && editor_) return;
  edit(i);
}

// Brings the cell up to date and leaves the editor open.
void StringGridView::EditorUebernehmen() {
  if (!editor_ || !editorZelle_.isValid()) return;
  // Keystrokes reach the cell as they come; this catches text that reached
  // the editor some other way.
  if (editorZelle_.data(Qt::EditRole).toString() != editor_->text())
    model_->setData(editorZelle_, editor_->text(), Qt::EditRole);
}

// Keeps the heading and at most one data row, which is emptied: 12 rows become 2, while a grid
// with just its heading stays at 1.
void StringGridView::Leeren() {
  // Comes first so that no editor remains on a row that is about to go.
  if (editor_) closeEditor(editor_, QAbstractItemDelegate::NoHint);
  BeginUpdate();
  SetRowCount(std::min(RowCount(), 2));
  for (int c = 0; c < ColCount(); ++c)
    if (RowCount() > 1) SetCells(c, 1, u16());
  EndUpdate();
}

void StringGridView::EditorZuruecksetzen() {
  if (!editorZelle_.isValid()) return;
  // Each keystroke already reached the cell; the owner hears of the way back
  // like of any edit.
  if (editorZelle_.data(Qt::EditRole).toString() != editorVorher_)
    model_->setData(editorZelle_, editorVorher_, Qt::EditRole);
  // With the cell forgotten, a second call does nothing and EditorUebernehmen cannot write the
  // rejected text back.
  editorZelle_ = QPersistentModelIndex();
}

void StringGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The fixed columns never hold the cursor.
  if (current.isValid() && current.column() < FixedCols() && FixedCols() < model_->columnCount()) {
    // The jump waits for the event loop, because the selection model is still in the middle of its
    // own change here. The row is kept. With this as context object, the call lapses if the view
    // is destroyed first. Where all columns are fixed the jump is skipped, as no other column
    // could take the cursor.
    QTimer::singleShot(0, this, [this, r = current.row()] { GeheZu(FixedCols(), r + 1); });
    return;
  }
  QTableView::currentChanged(current, previous);
  fest_->viewport()->update();
}

// Closing an editor that is not the current one leaves the noted state alone, so it cannot cut off
// a newer editor.
void StringGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // A closed editor lingers until it is deleted; keys must not go to it.
  if (editor == editor_) {
    editor_ = nullptr;
    editorZelle_ = QPersistentModelIndex();
  }
  QTableView::closeEditor(editor, hint);
}

// Returns true when the key is used up. A null editor means the key came from the grid itself,
// where Left and Right always move the cursor.
bool StringGridView::Taste(QKeyEvent* event, QLineEdit* editor) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  bool nav = IstNavigation(key);
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    if (!editor) {
      nav = true;
    } else {
      // Inside an editor, Left and Right leave the cell only when the whole text is selected or
      // the text cursor has reached that end. In "12" with the cursor behind the 2, Right goes to
      // the next cell and Left stays in the text. In an empty editor both leave.
      const bool alles = editor->hasSelectedText() && editor->selectedText() == editor->text();
      const bool amRand = !editor->hasSelectedText() &&
                          (key == Qt::Key_Left ? editor->cursorPosition() == 0
                                               : editor->cursorPosition() == editor->text().size());
      nav = alles || amRand;
    }
  }
  // The callback may destroy this view. The guarded pointer shows that before another member is
  // touched, and the key then counts as used up.
  QPointer<StringGridView> selbst(this);
  if (TasteGedrueckt && TasteGedrueckt(key, mods)) {
    if (selbst && NachTaste) NachTaste(key, mods);
    return true;
  }
  if (!selbst) return true;
  if (!nav) return false;
  StandardBewegung(key, mods);
  // Called after the move, so it finds the cursor at its new place.
  if (NachTaste) NachTaste(key, mods);
  return true;
}

// Moves past the edge need no check in the simple cases, since GeheZu clamps the target.
void StringGridView::StandardBewegung(int Key, Qt::KeyboardModifiers Mods) {
  const int col = Col(), row = Row();
  const int erste = std::min(FixedCols(), std::max(ColCount() - 1, 0));
  const int letzte = ColCount() - 1;
  // A page is the number of rows that fit less one, so one row stays in sight: 200 pixels at 20
  // per row give 9. It is at least 1, also for a very low viewport.
  const int seite = std::max(viewport()->height() / std::max(zeilenHoehe_, 1) - 1, 1);
  switch (Key) {
  case Qt::Key_Up:
    GeheZu(col, row - 1);
    break;
  case Qt::Key_Down:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    GeheZu(col, row + 1);
    break;
  case Qt::Key_PageUp:
    GeheZu(col, row - seite);
    break;
  case Qt::Key_PageDown:
    GeheZu(col, row + seite);
    break;
  case Qt::Key_Left:
    GeheZu(col - 1, row);
    break;
  case Qt::Key_Right:
    GeheZu(col + 1, row);
    break;
  case Qt::Key_Tab:
    if (Mods & Qt::ShiftModifier) {
      // Shift with Tab can arrive as Key_Tab with the modifier or as Key_Backtab; both take the
      // same path.
      StandardBewegung(Qt::Key_Backtab, Qt::NoModifier);
    } else if (col < letzte) {
      GeheZu(col + 1, row);
    } else if (row < RowCount() - 1) {
      // Wraps to the next row and skips the fixed columns: with 4 columns, 1 of them fixed, Tab in
      // column 3 of row 2 leads to column 1 of row 3. On the last cell the cursor stays put.
      GeheZu(erste, row + 1);
    }
    break;
  // The reverse of Tab: from the first scrolling column back to the last column of the row above.
  // Row 1 is the first data row, so the cursor stops there.
  case Qt::Key_Backtab:
    if (col > erste)
      GeheZu(col - 1, row);
    else if (row > 1)
      GeheZu(letzte, row - 1);
    break;
  case Qt::Key_Home:
    GeheZu(erste, row);
    break;
  case Qt::Key_End:
    GeheZu(letzte, row);
    break;
  default:
    break;
  }
}

void StringGridView::keyPressEvent(QKeyEvent* event) {
  // While a cell is being edited its text gets every key, also one that
  // reached the grid itself.
  if (editor_ && editor_->isVisible()) {
    // A key the editor has no use for comes back up through the grid; it
    // must go on to the window (its shortcuts) instead of back down.
    if (anEditor_) {
      event->ignore();
      return;
    }
    // sendEvent returns only after the key has been delivered, so the flag covers exactly the time
    // in which it can come back here.
    anEditor_ = true;
    QCoreApplication::sendEvent(editor_, event);
    anEditor_ = false;
    return;
  }
  if (Taste(event, nullptr)) return;
  // Delete and Backspace on a cell not being edited start editing it empty.
  if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && !editor_ &&
      event->modifiers() == Qt::NoModifier) {
    EditorOeffnen();
    // No editor opens on a fixed column or in a grid that is not editable; the key is then
    // swallowed without effect.
    if (editor_) {
      editor_->clear();
      // QLineEdit emits textEdited only for changes made by the user, not for clear, so the empty
      // text has to be committed by hand.
      emit delegate_->commitData(editor_);
    }
    return;
  }
  // Taste has already offered these keys to TasteGedrueckt, which declined them. What remains is
  // the move and NachTaste.
  if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && !editor_) {
    StandardBewegung(event->key(), event->modifiers());
    if (NachTaste) NachTaste(event->key(), event->modifiers());
    return;
  }
  // The printable keys arrive here too, and the base class opens the editor with them through
  // AnyKeyPressed.
  QTableView::keyPressEvent(event);
}

void StringGridView::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  if (TasteLosgelassen) TasteLosgelassen(event->key());
}

// The event's position is relative to the viewport that received it, so von must be the table it
// belongs to. A point over no cell gives -1 for both values.
void StringGridView::GridPosition(QMouseEvent* event, QTableView* von, int& Col, int& Row) const {
  const QModelIndex i = von->indexAt(event->position().toPoint());
  Col = i.isValid() ? i.column() : -1;
  Row = i.isValid() ? i.row() + 1 : -1;
}

// The base class goes first, so MausGedrueckt already finds the cursor on a clicked cell of the
// scrolling part.
void StringGridView::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  int c, r;
  GridPosition(event, this, c, r);
  if (MausGedrueckt) MausGedrueckt(c, r);
}

// The reverse order of the handlers below the overlay: as a filter it runs the callbacks before
// the overlay itself deals with the event.
bool StringGridView::eventFilter(QObject* object, QEvent* event) {
  if (object == fest_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
       event->type() == QEvent::MouseMove)) {
    int c, r;
    GridPosition(static_cast<QMouseEvent*>(event), fest_, c, r);
    if (event->type() == QEvent::MouseButtonPress && MausGedrueckt) MausGedrueckt(c, r);
    if (event->type() == QEvent::MouseButtonRelease && MausLosgelassen) MausLosgelassen(c, r);
    auto* maus = static_cast<QMouseEvent*>(event);
    // Moves count only while a button is held. Col and Row are -1 when the pointer is over no
    // cell.
    if (event->type() == QEvent::MouseMove && MausBewegt && maus->buttons() != Qt::NoButton)
      MausBewegt(c, r, maus->globalPosition().toPoint());
  }
  return QTableView::eventFilter(object, event);
}

void StringGridView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (!MausBewegt || event->buttons() == Qt::NoButton) return;
  int c, r;
  GridPosition(event, this, c, r);
  MausBewegt(c, r, event->globalPosition().toPoint());
}

void StringGridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  int c, r;
  GridPosition(event, this, c, r);
  if (MausLosgelassen) MausLosgelassen(c, r);
}

// Adds up the widths of the main table, so the result also holds while the overlay is hidden.
// FixedCols may exceed the column count, hence the second limit.
int StringGridView::FesteBreite() const {
  int b = 0;
  for (int c = 0; c < FixedCols() && c < model_->columnCount(); ++c)
    b += columnWidth(c);
  return b;
}

// Shows the fixed columns in the overlay, as long as they leave the scrolling
// part enough room; otherwise they scroll with the rest (still without cursor).
void StringGridView::FesteSpaltenAnpassen() {
  const int fest = std::min(FixedCols(), model_->columnCount());
  const int breite = FesteBreite();
  // The overlay may take less than three fifths of the viewport: at 500 pixels, fixed columns of
  // 299 are shown in it and of 300 are not. A grid made up only of fixed columns needs no overlay.
  festSichtbar_ = fest > 0 && fest < model_->columnCount() && breite < viewport()->width() * 3 / 5;
  if (!festSichtbar_) {
    fest_->hide();
    return;
  }
  for (int c = 0; c < model_->columnCount(); ++c) {
    // The overlay carries the whole model, so columns beyond the fixed ones are hidden one by one.
    // Going through all of them also brings back a column that was hidden under an earlier
    // setting.
    fest_->setColumnHidden(c, c >= fest);
    if (c < fest) fest_->setColumnWidth(c, columnWidth(c));
  }
  // The overlay has a heading of its own, so it starts inside the frame at the top and is as high
  // as heading and viewport together.
  fest_->setGeometry(frameWidth(), frameWidth(), breite,
                     viewport()->height() + horizontalHeader()->height());
  fest_->show();
  fest_->raise();
}

void StringGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // A new width can tip the three-fifths limit either way, so visibility is decided afresh.
  FesteSpaltenAnpassen();
}

// Only moves an overlay that is already showing; whether it shows is settled in
// FesteSpaltenAnpassen.
void StringGridView::updateGeometries() {
  QTableView::updateGeometries();
  if (festSichtbar_)
    fest_->setGeometry(frameWidth(), frameWidth(), FesteBreite(),
                       viewport()->height() + horizontalHeader()->height());
}

void StringGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  // A cell of the scrolling part must not end up under the fixed columns.
  if (!festSichtbar_ || !index.isValid() || index.column() < FixedCols()) return;
  // Measured after the base class has scrolled, since visualRect depends on the scroll position.
  const int links = visualRect(index).left();
  const int fest = FesteBreite();
  // Scrolls back by the hidden part: with 120 pixels of fixed columns and a cell starting at 90,
  // the value drops by 30. This works because the horizontal scroll mode counts in pixels.
  if (links < fest)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fest - links));
}
