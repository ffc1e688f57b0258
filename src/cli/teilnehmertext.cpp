/*
 * Turns participant data into the texts and JSON parts that the commands print; text stays UTF-16
 * for the tables, while JSON gets UTF-8.
 */
#include "teilnehmertext.h"

#include "foundation/codec.h"
#include "foundation/l_str.h"
#include "model/teilnehmer.h"

std::u16string PunkteText(double Punkte) {
  return L_STR_DoubleToStr(Punkte, 1, 20, 0, 2);
}

std::u16string GanzzahlText(long long Zahl) {
  return Utf8ToU16(std::to_string(Zahl));
}

std::u16string AnzeigeName(const TeilnehmerType& t, bool MitJugend) {
  std::u16string name = t.Name.NachnameStr;
  // The comma comes only with a first name, so a lone surname stays bare.
  if (!t.Name.VornameStr.empty()) name += u", " + t.Name.VornameStr;
  if (MitJugend && t.Jugendlich) name += u" (J)";
  return name;
}

nlohmann::ordered_json NameJson(const TeilnehmerType& t) {
  return {{"NachnameStr", U16ToUtf8(t.Name.NachnameStr)},
          {"VornameStr", U16ToUtf8(t.Name.VornameStr)},
          {"TitelStr", U16ToUtf8(t.Name.TitelStr)}};
}
