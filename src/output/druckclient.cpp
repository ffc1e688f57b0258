/*
 * Sends a page range to a target through two interfaces and lets the printed lists take part by
 * passing calls on to Druck. The selected page is state kept there, so a page must be chosen
 * before it is drawn.
 */
#include "output/druckclient.h"

#include <algorithm>

#include "output/druck.h"

int DruckSeitenbereich(DruckClient& Client, DruckZiel& Ziel, int Von, int Bis) {
  // A range of 0 to 99 on a client with 3 pages prints 1 to 3; Von above Bis draws nothing.
  Von = std::max(1, Von);
  Bis = std::min(Bis, Client.Seitenzahl());
  int gedruckt = 0;
  Client.SetzeGanzesBlatt(Ziel.GanzesBlatt());
  for (int s = Von; s <= Bis; ++s) {
    if (s > Von && !Ziel.NeueSeite()) break;
    if (!Client.WaehleSeite(s)) break;
    Canvas& c = Ziel.Leinwand();
    Client.ZeichneSeite(c, c.Breite(), c.Hoehe());
    ++gedruckt;
  }
  return gedruckt;
}

int ListenDruckClient::Seitenzahl() {
  return Druck::GetNrOfPrintPages();
}
bool ListenDruckClient::WaehleSeite(int Seite) {
  return Druck::SetPrintPage(Seite);
}
void ListenDruckClient::ZeichneSeite(Canvas& C, int, int Hoehe) {
  Druck::DrawPrintImage(C, Hoehe);
}
u16 ListenDruckClient::JobName() {
  return Druck::GetPrintListenName();
}
int ListenDruckClient::Orientierung() {
  return Druck::GetDruckSeiten().Orientierung == 1 ? 1 : 2;
}
int ListenDruckClient::AktuelleSeite() {
  return Druck::GetPrintPage();
}
void ListenDruckClient::Neuaufbau(int Runde) {
  Druck::ReMakeDruckSeiten(Runde);
}
