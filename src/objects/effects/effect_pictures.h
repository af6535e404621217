#pragma once
// Pictures of the small effects, looked up in the game's asset store. A missing atlas
// or frame gives nullptr (the store logs it) and the effect runs without a picture.
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace effects {

platform::TexturePtr atlasFrame(const std::string& atlas, const std::string& frame);
std::vector<platform::TexturePtr> atlasFrames(const std::string& atlas, const std::string& prefix);
void playSound(const std::string& effectName);

}  // namespace effects
