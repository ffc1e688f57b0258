#include "mainwindow.h"

#include <QLabel>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Aviscor"));
  auto* label = new QLabel(QStringLiteral("Aviscor – Wettbewerbsauswertung"), this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
  resize(1024, 700);
}
