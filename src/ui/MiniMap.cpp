#include "ui/MiniMap.h"

std::shared_ptr<Minimap> Minimap::instance_;

Minimap& Minimap::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Minimap>();
        // init runs once the instance is stored; later level changes call it again through reInit.
        instance_->init();
    }
    return *instance_;
}

// The caption, the icon and the overview are not drawn yet.
void Minimap::init() { DrawLVLLabel(); }
void Minimap::DrawLVLLabel() {}
void Minimap::DrawMap() {}
void Minimap::clear() { opened = false; }
