/*
 * Keeps one shared layer, made and filled on first request, that holds the title backdrop and its
 * drifting sparks. remove() empties it but leaves the object alive, so a later init() can fill it
 * again; getInstancePtr() fills it only when it makes it.
 */
#include "objects/effects/SparksSystem.h"

#include "Game.h"
#include "platform/instance_maker.h"
#include "system/MathExtra.h"

std::shared_ptr<SparksSystem> SparksSystem::instance_;

SparksSystem& SparksSystem::getInstance() { return *getInstancePtr(); }

std::shared_ptr<SparksSystem> SparksSystem::getInstancePtr() {
    if (!instance_) {
        instance_ = platform::makeInstance<SparksSystem>();
        instance_->init();
    }
    return instance_;
}

SparksSystem::SparksSystem() {
    platform::requireMaker<SparksSystem>("SparksSystem");
    touchable = false;
}

void SparksSystem::init() {
    // The spark list is the sign of a filled layer, which is why remove() clears it.
    if (!sparks_.empty()) return;
    backdrop_ = std::make_shared<platform::Image>(Game::assets.getTexture("nightbg"));
    addChild(backdrop_);
    for (size_t i = 0; i < spark_count; ++i) {
        auto spark = std::make_shared<Spark>(MathExtra::getRandom(2, 3));
        addChild(spark);
        sparks_.push_back(spark);
    }
}

void SparksSystem::remove() {
    if (backdrop_) backdrop_->removeFromParent();
    backdrop_.reset();
    for (const auto& spark : sparks_) spark->destroy();
    sparks_.clear();
}

void SparksSystem::getTop() {
    if (parent()) bringToFront();
}
