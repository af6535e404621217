#include "system/skillholder.h"

std::shared_ptr<skillholder> skillholder::instance_;

skillholder& skillholder::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<skillholder>();
        instance_->init();
    }
    return *instance_;
}

void skillholder::lowerFlags() {
    skl_bash = skl_shdw_walk = skl_weakness = skl_retention = skl_exile = skl_haste = false;
}

void skillholder::init() {
    lowerFlags();
    opened = false;
    selected_skill_index = 999;
}

void skillholder::clear() { init(); }

// No skill can be learned yet, so a tick has no skill to count down.
void skillholder::Update(bool) {}

// No skill can be active yet.
void skillholder::DeactivateAll() {}

// The level-up screen is not built yet; the hero's level still rises.
void skillholder::learn_skills(uint32_t) {}

// Nothing can be learned yet, so there is nothing to store or restore.
platform::Value skillholder::SaveSkills() { return platform::Value::newList(); }
void skillholder::LoadSkills(const platform::Value&) {}
