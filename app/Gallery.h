#pragma once
// --gallery FILE: a contact sheet drawn by the game itself. Every truck and trailer template
// stands on a plain yard, each is photographed by the same camera from the same angle, and the
// pictures are laid out on one PNG (trucks on the first two rows, trailers below), with each
// model's triangle count printed; the traffic's cars go on a second sheet, traffic-cars.png in
// the same folder.

#include <ostream>
#include <string>

namespace bh {
class ContentLibrary;
class ManualClock;
class Runtime;
}  // namespace bh

namespace bh::app {

struct Options;

// Where the traffic cars' sheet goes beside the sheet `sheet`: its folder's traffic-cars.png.
std::string trafficSheetBeside(const std::string& sheet);

int runGallery(const Options& o, Runtime& runtime, ContentLibrary& content, ManualClock& clock, std::ostream& out,
               std::ostream& err);

}  // namespace bh::app
