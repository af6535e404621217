#pragma once
#include <functional>
#include <string>
#include <vector>

namespace assetc {

// Draws `layout` (one character per cell) with frames of a compiled tile atlas.
bool writeRoomPreview(const std::string& assetDir, const std::string& atlas,
                      const std::vector<std::string>& layout,
                      const std::function<std::string(char, int, int)>& frameOf,
                      const std::string& outPath);
// The village block as the map lays it out.
bool writeVillagePreview(const std::string& assetDir, const std::string& outPath);
bool writePictureSheet(const std::string& assetDir, const std::vector<std::string>& names,
                       const std::string& outPath);
// Every tier's mock room and the village; returns how many pictures were written.
int writePreviews(const std::string& assetDir, const std::string& outDir);

}  // namespace assetc
