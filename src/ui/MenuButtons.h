#pragma once
// The light buttons of the title screens, the settings and the dialogs: a picture with
// its pressed look and a white label in the common font, centred on the picture.
#include <memory>
#include <string>

#include "platform/display/Button.h"

namespace menu_buttons {

// "pix_btn_light_long" / "pix_btn_light_long_clicked".
std::shared_ptr<platform::Button> longButton(const std::string& label, double font_size = 16);
// "pix_btn_light_small" / "pix_btn_light_small_clicked".
std::shared_ptr<platform::Button> smallButton(const std::string& label, double font_size = 16);
// A button of two pictures (up, pressed) of the asset store.
std::shared_ptr<platform::Button> pictureButton(const std::string& up, const std::string& down,
                                                const std::string& label, double font_size);
// Dims a button and takes it out of play: drawn at 0.3, not reacting to taps.
void disable(platform::Button& button);

}  // namespace menu_buttons
