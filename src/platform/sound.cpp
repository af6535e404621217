/*
 * Keeps the process's current sound device in a function-local static that starts out headless and
 * is replaced but not left null, so soundDevice() can dereference it unchecked.
 */
#include "platform/sound.h"

#include "platform/headless/headless_sound.h"

namespace platform {
namespace {
std::unique_ptr<SoundDevice>& current() {
    static std::unique_ptr<SoundDevice> device = std::make_unique<HeadlessSound>();
    return device;
}
}  // namespace

SoundDevice& soundDevice() { return *current(); }

std::unique_ptr<SoundDevice> setSoundDevice(std::unique_ptr<SoundDevice> device) {
    auto old = std::move(current());
    current() = device ? std::move(device) : std::make_unique<HeadlessSound>();
    return old;
}

}  // namespace platform
