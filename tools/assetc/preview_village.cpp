/*
 * Draws a piece of the village by turning each map symbol into a frame name of the lvl0 atlas and
 * leaving the painting to writeRoomPreview.
 */
#include <string>
#include <vector>

#include "preview.h"

namespace assetc {

namespace {
// Columns 8 to 23, rows 6 to 22 of the village, in the map's own symbols.
const char* const kVillage[] = {
    ".......(c)......", ".......cnc......", ".....z.nDn......", ".,,,,t,s=s,z,,,.",
    ".,,,,,,,=,^t,,,.", ".,,RTRRm=,v,,,,.", ".,broWg,=z,x,,,.", ".,yq=sG,=t,,,,,.",
    ".,t,=====bRTR,,.", ".,TRRz=O==gwW,,.", ".,agWu===Lsss,,.", "yk=Hsx=,y,x,,,,y",
    "t,=====,u,,,,,,t", ".,z,,,,P,,,,z,,.", ".,u,,,,,,,,,t,,.", "......y.........", "......t.........",
};

std::string villageFrame(char c, int, int) {
    static const std::string symbols = ".,s=RTwgWbaorqmkv^Dcn()OxtuyzPLHG";
    static const char* const frames[] = {
        "1_0", "1_0", "2_0", "8_0", "3_0", "4_0", "5_0", "6_0", "7_0", "9_0", "10_0",
        "11_0", "12_0", "13_0", "14_0", "15_0", "16_0", "17_0", "18_0", "19_0", "20_0",
        "21_0", "22_0", "23_0", "24_0", "25_0", "26_0", "27_0", "28_0", "32_0", "29_0",
        "30_0", "31_0"};
    // Symbols and frames are parallel lists of 33 entries, so a new symbol needs its frame at the
    // same position. The numbers do not simply follow the order: 'P' at index 29 gives "32_0", and
    // 'L' at index 30 gives "29_0".
    const auto i = symbols.find(c);
    return i == std::string::npos ? "" : frames[i];
}
}  // namespace

bool writeVillagePreview(const std::string& assetDir, const std::string& outPath) {
    std::vector<std::string> rows(std::begin(kVillage), std::end(kVillage));
    return writeRoomPreview(assetDir, "lvl0", rows, villageFrame, outPath);
}

}  // namespace assetc
