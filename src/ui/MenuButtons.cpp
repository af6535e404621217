/*
 * Builds buttons from pairs of pictures in Game::assets and greys them out on request. longButton
 * and smallButton just choose the picture names, while pictureButton does the building and the
 * label styling for both.
 */
#include "ui/MenuButtons.h"

#include "Game.h"
#include "ui/text.h"

namespace menu_buttons {

std::shared_ptr<platform::Button> pictureButton(const std::string& up, const std::string& down,
                                                const std::string& label, double font_size) {
    auto button = std::make_shared<platform::Button>(Game::assets.getTexture(up), label, Game::assets.getTexture(down));
    // Taken by reference, since a copy would leave the button's own label unstyled.
    platform::TextField& field = button->labelField();
    field.font = text::Common_name;
    field.fontSize = font_size;
    field.color = 0xFFFFFF;
    return button;
}

std::shared_ptr<platform::Button> longButton(const std::string& label, double font_size) {
    return pictureButton("pix_btn_light_long", "pix_btn_light_long_clicked", label, font_size);
}

std::shared_ptr<platform::Button> smallButton(const std::string& label, double font_size) {
    return pictureButton("pix_btn_light_small", "pix_btn_light_small_clicked", label, font_size);
}

void disable(platform::Button& button) {
    button.setEnabled(false);
    button.alphaWhenDisabled = 0.3;
}

}  // namespace menu_buttons
