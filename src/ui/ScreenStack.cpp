#include "ui/ScreenStack.h"

#include <algorithm>

namespace {

// Bottom first, so that show() is a push_back. Never destroyed: screens held by objects
// that live until the program's end leave the stack from their destructors, which may run
// after every static of this file has gone.
std::vector<ScreenStack::Entry>& entries() {
    static auto* list = new std::vector<ScreenStack::Entry>();
    return *list;
}

std::vector<ScreenStack::Entry>::iterator find(const void* owner) {
    auto& list = entries();
    return std::find_if(list.begin(), list.end(), [owner](const ScreenStack::Entry& e) { return e.owner == owner; });
}

}  // namespace

void ScreenStack::show(const void* owner, std::string name, Describe describe) {
    // Dropping the old entry first keeps one entry per owner, which find() relies on, and moves a
    // repeated screen up: with A below B, showing A again leaves B below A.
    hide(owner);
    entries().push_back({owner, std::move(name), std::move(describe)});
}

void ScreenStack::hide(const void* owner) {
    auto it = find(owner);
    if (it != entries().end()) entries().erase(it);
}

bool ScreenStack::isShown(const void* owner) { return find(owner) != entries().end(); }

std::string ScreenStack::topName() { return entries().empty() ? std::string() : entries().back().name; }

std::vector<ScreenStack::Entry> ScreenStack::topFirst() {
    return std::vector<Entry>(entries().rbegin(), entries().rend());
}

platform::Value ScreenStack::describeTopFirst() {
    platform::Value list = platform::Value::newList();
    // A describe callback may show or hide screens; work on a copy.
    for (const Entry& e : topFirst()) {
        platform::Value record = platform::Value::newRecord();
        (*record.asRecord())["name"] = e.name;
        // Runs after the name is set, so a callback that writes "name" itself replaces it.
        if (e.describe) e.describe(*record.asRecord());
        list.asList()->push_back(record);
    }
    return list;
}

void ScreenStack::clear() { entries().clear(); }

void ShownScreen::show(const void* owner, std::string name, ScreenStack::Describe describe) {
    // One ShownScreen stands for one entry, so a change of owner removes the former owner's entry,
    // which nothing here could reach afterwards.
    if (owner_ && owner_ != owner) ScreenStack::hide(owner_);
    owner_ = owner;
    ScreenStack::show(owner, std::move(name), std::move(describe));
}

void ShownScreen::hide() {
    if (!owner_) return;
    ScreenStack::hide(owner_);
    // Cleared so that a second hide(), such as the one in the destructor, does nothing.
    owner_ = nullptr;
}
