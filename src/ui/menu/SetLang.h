#pragma once
// The first screen after loading: "SELECT LANGUAGE" and the two flags. A flag sets the
// string tables' language for the whole run and opens the main menu.
#include <memory>

#include "platform/display/Button.h"
#include "platform/display/TextField.h"
#include "ui/ScreenStack.h"

class SetLang : public platform::Sprite {
public:
    // Builds the screen; the caller adds it to the root.
    SetLang();

    // The flags' action: lang::_LANG_ENGLISH or lang::_LANG_RUSSIAN.
    void choose(int32_t language);

    std::shared_ptr<platform::TextField> caption;
    std::shared_ptr<platform::Button> english, russian;

private:
    ShownScreen shown_;
};
