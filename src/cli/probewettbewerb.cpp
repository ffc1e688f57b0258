/*
 * Builds a competition in memory from a rule name and a list of K=V texts, without reading a
 * competition file. The rule has to be chosen before the parameters are set, because
 * ParameterSetzen reads the rule's parameter table. Bad input throws a ValidationError that names
 * the option.
 */
#include "probewettbewerb.h"

#include "clidatei.h"
#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Searches the rule list first and gives w its own copy, so later changes do not touch the list
// entry. Only a name not found there, and not empty, goes to ReplaceRuleByName; false means the
// rule is unknown.
bool RegelWaehlen(WettbewerbType* w, const std::string& name) {
  const std::u16string gesucht = L_STR_Unblank(Utf8ToU16(name));
  for (const RegelType& eintrag : RegelListe())
    if (L_STR_Unblank(eintrag.Name) == gesucht) {
      w->RegelPtr = TDataRegelForm::RegelNew();
      TDataRegelForm::RegelCopy(w->RegelPtr.get(), &eintrag);
      TLoadRegelForm::RegelOptionenUebernehmen(w, w->RegelPtr.get());
      TLoadRegelForm::DatenRegelToWettbewerb(w, w->RegelPtr.get());
      return true;
    }
  return !gesucht.empty() && TLoadRegelForm::ReplaceRuleByName(w, gesucht);
}

// "3=12.5" sets Parameter[3] to 12.5. The number must fill everything before the equals sign, so
// "3x=1" is refused. If K is repeated, the last value counts.
void ParameterSetzen(WettbewerbType* w, const std::vector<std::string>& parameter) {
  for (const std::string& p : parameter) {
    const std::size_t gleich = p.find('=');
    int k = 0;
    const char* ende = p.data() + (gleich == std::string::npos ? p.size() : gleich);
    const auto [q, ec] = std::from_chars(p.data(), ende, k);
    if (gleich == std::string::npos || ec != std::errc() || q != ende || k < 1 || k > 16)
      throw CLI::ValidationError("--param", "erwartet K=V mit K von 1 bis 16: \"" + p + "\"");
    const double wert = CliZahl(p.substr(gleich + 1), "--param");
    w->Parameter[k] = ParameterImBereich(wert);
    if (w->Parameter[k] != wert)
      CliWarnung("--param " + p +
                 ": außerhalb des erlaubten Bereichs (-99999,99 bis 999999,99); "
                 "es gilt " +
                 U16ToUtf8(L_STR_DoubleToStr(w->Parameter[k], 1, 12, 0, 2)));
  }
  // Rules that leave the judge count open offer it as the parameter row
  // "Punktrichter"; confirming the setup dialog takes the count from there.
  const ParameterWettbTyp& panel = w->RegelPtr->ParameterWettb;
  // Runs after all values are set. A row with ParaNr 5 takes Parameter[5]; the limits apply before
  // the cast, which drops decimals, so 3.7 gives 3.
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i)
    if (panel.Bezeichner[i] == u"Punktrichter" && panel.ParaNr[i] >= 1 && panel.ParaNr[i] <= 16)
      w->AnzPunktrichter = static_cast<int>(std::clamp(w->Parameter[panel.ParaNr[i]], 0.0, 1000.0));
}

} // namespace

// Expects a decimal point whatever the locale: "12,5" stops at the comma and is refused.
// from_chars also reads "inf" and "nan", hence the isfinite check.
double CliZahl(const std::string& text, const std::string& option) {
  double wert = 0;
  const char* anfang = text.data();
  const char* ende = text.data() + text.size();
  const auto [p, ec] = std::from_chars(anfang, ende, wert);
  if (text.empty() || ec != std::errc() || p != ende || !std::isfinite(wert))
    throw CLI::ValidationError(option, "keine Zahl: \"" + text + "\"");
  return wert;
}

std::unique_ptr<WettbewerbType> ProbeWettbewerb(const std::string& regel,
                                                const std::vector<std::string>& parameter) {
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  if (!RegelWaehlen(w.get(), regel))
    throw CLI::ValidationError("--rule", "unbekannte Regel \"" + regel + "\"");
  ParameterSetzen(w.get(), parameter);
  return w;
}
