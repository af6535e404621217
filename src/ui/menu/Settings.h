#pragma once
// The settings screen: music and sound effects on and off, and the map's zoom
// ("Environment scale"), and the full game on and off (system/full_game.h). Every change is written into the record "morvath_settings" and
// flushed at once, and takes effect at once, on the running game's map as well. Opened
// over the main menu and over the pause dialog; Back closes it.
#include <functional>
#include <memory>

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "ui/ScreenStack.h"

class Settings : public platform::Sprite {
public:
    static constexpr double zoom_default = 1.1;
    static constexpr double zoom_upper = 1.7;  // "+" works below it
    static constexpr double zoom_lower = 0.5;  // "-" works above it
    static constexpr double zoom_step = 0.1;

    // alpha: the opacity of the dark background (1 over the menu, 0.9 over the pause dialog).
    explicit Settings(double alpha = 1);

    // The full game's switch, in the right-hand column beside the music button.
    void toggleFullGame();
    void toggleMusic();
    void toggleSound();
    void zoomIn();   // "+"
    void zoomOut();  // "-"
    void back();

    // "x1.1": the zoom cut to one decimal, in its shortest form ("x1" for 1.0).
    static std::string zoomLabel(double zoom);

    // Called once Back has released the screen (its owner forgets it there).
    std::function<void()> onClosed;

    double zoom_k = zoom_default;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::TextField> caption, scaleHeading, zoomValue;
    std::shared_ptr<platform::Button> musicButton, soundButton, plusButton, minusButton, backButton;
    std::shared_ptr<platform::Button> fullGameButton;

private:
    ShownScreen shown_;
    void zoomChanged();
};
