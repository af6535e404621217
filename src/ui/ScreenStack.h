#pragma once
// What is shown, top first. Every title screen, modal screen and in-game layer that a
// tester or a bot must know about registers here while it is shown, so that the state
// dump, the bots and the back key read the stack from one place instead of a list kept
// by hand. An entry names its screen and may describe its state as a record.
#include <functional>
#include <string>
#include <vector>

#include "platform/record_value.h"

class ScreenStack {
public:
    // Adds what the screen wants to tell about itself ("title", "buttons", ...).
    using Describe = std::function<void(platform::ValueRecord&)>;

    struct Entry {
        const void* owner = nullptr;
        std::string name;
        Describe describe;
    };

    // Puts a screen on top; a screen already shown moves to the top with its new name
    // and description.
    static void show(const void* owner, std::string name, Describe describe = nullptr);
    // Takes a screen off the stack wherever it stands; unknown owners are ignored.
    static void hide(const void* owner);
    static bool isShown(const void* owner);
    // The name of the top screen, or empty text when nothing is shown.
    static std::string topName();
    // Entries, top first.
    static std::vector<Entry> topFirst();
    // Each entry as a record: {"name": NAME, ...what describe adds}, top first.
    static platform::Value describeTopFirst();
    // Forgets every entry (between tests and when the program starts again).
    static void clear();
};

// Registers its owner for as long as it lives: a screen holds one as a member and calls
// show() when it appears; destruction takes it off the stack, so no entry outlives its screen.
class ShownScreen {
public:
    ShownScreen() = default;
    ShownScreen(const ShownScreen&) = delete;
    ShownScreen& operator=(const ShownScreen&) = delete;
    ~ShownScreen() { hide(); }

    void show(const void* owner, std::string name, ScreenStack::Describe describe = nullptr);
    void hide();
    bool shown() const { return owner_ != nullptr; }

private:
    const void* owner_ = nullptr;
};
