// Where the gallery puts the traffic cars' sheet: beside the trucks' sheet, whatever that is called.
#include <gtest/gtest.h>

#include "app/Gallery.h"

namespace bh::app {
namespace {

TEST(Gallery, TheTrafficSheetGoesInTheFolderOfTheTrucksSheet) {
    const std::pair<const char*, const char*> cases[] = {
        {"docs/contact-sheet.png", "docs/traffic-cars.png"},
        {"/tmp/a/b/sheet.png", "/tmp/a/b/traffic-cars.png"},
        {"sheet.png", "traffic-cars.png"},
        {"/sheet.png", "/traffic-cars.png"},
    };
    for (const auto& [sheet, traffic] : cases) EXPECT_EQ(trafficSheetBeside(sheet), traffic) << sheet;
}

}  // namespace
}  // namespace bh::app
