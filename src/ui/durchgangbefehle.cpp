/*
 * Connects six menu actions with the functions that add or remove a round, using one table of
 * action, function and history name. Each handler looks up the current competition when the
 * command is used and does nothing without one.
 */
#include "durchgangbefehle.h"

#include <QAction>

#include <array>
#include <utility>

#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "rounds/durchganghinzufuegenentfernen.h"

void DurchgangBefehleAnbinden(TMainForm& Haupt) {
  using Rundenbefehl = bool (*)(WettbewerbType*);
  struct Befehl {
    QAction* Aktion;
    Rundenbefehl Ausfuehren;
    const char16_t* Name; // of the step in the history
  };
  const std::array<Befehl, 6> runden = {{
      {Haupt.VorrundeHinzufuegenItem, &TDurchgangHinzufuegenEntfernenForm::VorrundeHinzufuegen,
       u"Vorrunde hinzugefügt"},
      {Haupt.VorrundeEntfernenItem, &TDurchgangHinzufuegenEntfernenForm::VorrundeEntfernen,
       u"Vorrunde entfernt"},
      {Haupt.SeniorenFlyOffHinzufuegenItem,
       &TDurchgangHinzufuegenEntfernenForm::SenFlyOffHinzufuegen, u"Senioren Fly-Off hinzugefügt"},
      {Haupt.SeniorenFlyOffEntfernenItem, &TDurchgangHinzufuegenEntfernenForm::SenFlyOffEntfernen,
       u"Senioren Fly-Off entfernt"},
      {Haupt.JugendFlyOffHinzufuegenItem, &TDurchgangHinzufuegenEntfernenForm::JugFlyOffHinzufuegen,
       u"Jugend Fly-Off hinzugefügt"},
      {Haupt.JugendFlyOffEntfernenItem, &TDurchgangHinzufuegenEntfernenForm::JugFlyOffEntfernen,
       u"Jugend Fly-Off entfernt"},
  }};
  TMainForm* m = &Haupt;
  // The entry is captured by value because the table is local and no longer exists when a menu
  // command runs. The names are string literals, so copying the pointer is enough.
  for (const Befehl& b : runden)
    Haupt.Anbinden(b.Aktion, [m, b] {
      if (WettbewerbType* w = GetAktWettPtr()) {
        // The step is named before the command runs, so the name is already in place for whatever
        // the command records.
        m->AenderungBenennen(b.Name);
        b.Ausfuehren(w);
      }
    });
  // A removal waiting for its warning's answer dies with the competition.
  Haupt.Sitzung.Anmelden(
      [](const WettbewerbType*) { TDurchgangHinzufuegenEntfernenForm::VerwerfePipedAction(); });
}
