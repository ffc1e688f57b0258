#include "durchgangbefehle.h"

#include <QAction>

#include <array>
#include <utility>

#include "mainwindow.h"
#include "model/datawettbewerb.h"
#include "rounds/durchganghinzufuegenentfernen.h"

void DurchgangBefehleAnbinden(TMainForm& Haupt) {
  using Rundenbefehl = bool (*)(WettbewerbType*);
  const std::array<std::pair<QAction*, Rundenbefehl>, 6> runden = {{
      {Haupt.VorrundeHinzufuegenItem, &TDurchgangHinzufuegenEntfernenForm::VorrundeHinzufuegen},
      {Haupt.VorrundeEntfernenItem, &TDurchgangHinzufuegenEntfernenForm::VorrundeEntfernen},
      {Haupt.SeniorenFlyOffHinzufuegenItem,
       &TDurchgangHinzufuegenEntfernenForm::SenFlyOffHinzufuegen},
      {Haupt.SeniorenFlyOffEntfernenItem, &TDurchgangHinzufuegenEntfernenForm::SenFlyOffEntfernen},
      {Haupt.JugendFlyOffHinzufuegenItem,
       &TDurchgangHinzufuegenEntfernenForm::JugFlyOffHinzufuegen},
      {Haupt.JugendFlyOffEntfernenItem, &TDurchgangHinzufuegenEntfernenForm::JugFlyOffEntfernen},
  }};
  for (const auto& [aktion, befehl] : runden)
    Haupt.Anbinden(aktion, [befehl] {
      if (WettbewerbType* w = GetAktWettPtr()) befehl(w);
    });
  // A removal waiting for its warning's answer dies with the competition.
  Haupt.Sitzung.Anmelden(
      [](const WettbewerbType*) { TDurchgangHinzufuegenEntfernenForm::VerwerfePipedAction(); });
}
