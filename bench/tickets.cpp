/*
 * Times the recognition of tickets, card plates, banknotes and lottery slips on drawn photos. The
 * ticket scene also writes and loads the templates, so that happens once, untimed, before the
 * first call. One folder serves the template file, the ticket's image paths and the slip call.
 */
#include "support/tickets.h"

#include <fstream>

#include <kcv/recognition.h>

#include "row.h"
#include "support/temp_folder.h"

namespace kcv::bench {
namespace {

using namespace test;

const TempFolder& Folder() {
  // Made on first use and kept until the program exits, since later trials still pass its path.
  static const TempFolder folder;
  return folder;
}

// Also loads the 20 templates.
cv::Mat TicketPhoto() {
  std::string tickets;
  for (int number = 0; number < 20; ++number) tickets += TicketXml(NumberedForm(number));
  const std::string path = Folder() / "tickets.xml";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // kcvOTR_Read2 gets its path.
  std::ofstream(path) << "<Tickets>" << tickets << "</Tickets>";
  kcvOTR_Read2(path.c_str());
  return OnDesk(DrawTicket(NumberedForm(7)), 190);
}

bool RecogniseTicket(KImage* photo) {
  KCharPTArr paths;
  (Folder() / "1.jpg").copy(paths.path[0], sizeof paths.path[0]);
  (Folder() / "2.jpg").copy(paths.path[1], sizeof paths.path[1]);
  char name[128];
  float angle = 0;
  KPoint stamp;
  return kcvOTR_Reco2(photo, name, paths, angle, stamp) == 0;
}

cv::Mat PlatePhoto() { return Noisy(Skewed(DrawCardPlate({340, 1144}), 1.5), 2); }

bool ClassifyPlate(KImage* photo) {
  int layout = 0;
  const Image annotated(kcvOTR_IDCardPlate(photo, &layout));
  // `layout` starts at 0, so a call that leaves it unset fails.
  return layout == 1;
}

cv::Mat BanknotePhoto() { return OnDesk(DrawBanknote(170, {89, 54, 163, 185}, {70, 670, 380, 60}), 3); }

KImage* ReadNote(KImage* photo) {
  char text[256];
  return kcvOTR_RMB(photo, text);
}

cv::Mat TurnedSlip() {
  cv::Mat slip = DrawLotterySlip(14);
  cv::rotate(slip, slip, cv::ROTATE_180);
  return slip;
}

bool LocateSlip(KImage* slip) {
  int rows[24];
  int columns[71];
  return kcvLotteryRect(slip, Folder().path().c_str(), rows, columns);
}

const Rows kRows{
    {"kcvOTR_Reco2, 2592 x 1944, 20 templates", 8, OnImage(TicketPhoto, RecogniseTicket)},
    {"kcvOTR_IDCardPlate, 2592 x 1944", 10, OnImage(PlatePhoto, ClassifyPlate)},
    {"kcvOTR_RMB, 2592 x 1944", 2, OnImage(BanknotePhoto, ReadNote)},
    {"kcvLotteryRect, 2016 x 2688", 1, OnImage(TurnedSlip, LocateSlip)},
};

}  // namespace
}  // namespace kcv::bench
