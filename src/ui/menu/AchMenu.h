#pragma once
// The achievements screen: a caption, the fourteen achievement pictures with their names in
// capitals beneath, lit when earned and dim otherwise, and a back button to the main menu.
// The values are read from the stored record each time the screen opens.
//
//     AchMenu::open(*menu->parent(), [] { return std::make_shared<MainMenu>(); });
//     menu->removeFromParent();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "ui/ScreenStack.h"

class AchMenu : public platform::Sprite {
public:
    // What the back button puts on the screen's parent: a new main menu.
    using MenuMaker = std::function<platform::DisplayObjectPtr()>;

    // Builds the screen on top of parent. Back adds makeMenu()'s object (if any) to the
    // parent and removes the screen.
    static std::shared_ptr<AchMenu> open(platform::DisplayObject& parent, MenuMaker makeMenu = nullptr);
    // The screen on show, or nullptr.
    static AchMenu* current() { return current_; }

    explicit AchMenu(MenuMaker makeMenu);
    ~AchMenu() override;

    // The back button's action: sound "btn", the main menu, and the screen leaves.
    void back();
    // A name of several words on two lines, broken at the blank nearest its middle.
    static std::string twoLines(const std::string& name);
    // Whether each of the fourteen pictures is lit.
    std::vector<bool> lit() const;

    static constexpr double background_alpha = 0.6, dim_alpha = 0.2;
    static constexpr double left = 64, top = 100, row_gap = 10;

    std::shared_ptr<platform::TextField> caption;
    std::shared_ptr<platform::Button> backButton;
    // One group per achievement (picture and name), by index.
    std::vector<std::shared_ptr<platform::Sprite>> groups;

private:
    void build();
    void placeGroups();
    static AchMenu* current_;
    MenuMaker makeMenu_;
    ShownScreen shown_;
};
