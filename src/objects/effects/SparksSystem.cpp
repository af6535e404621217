/*
 * Keeps one shared backdrop layer that can be emptied and filled again. getInstancePtr makes the
 * layer on first use and init fills it; after remove, init must be called again, since a later
 * getInstance returns the existing layer as it is.
 */
#include "objects/effects/SparksSystem.h"

#include <stdexcept>

#include "Game.h"
#include "system/MathExtra.h"

std::shared_ptr<SparksSystem> SparksSystem::instance_;
bool SparksSystem::constructing_ = false;

SparksSystem& SparksSystem::getInstance() { return *getInstancePtr(); }

std::shared_ptr<SparksSystem> SparksSystem::getInstancePtr() {
    if (!instance_) {
        // make_shared needs a public constructor, so this flag is what tells the constructor that
        // the call comes from here.
        constructing_ = true;
        instance_ = std::make_shared<SparksSystem>();
        constructing_ = false;
        instance_->init();
    }
    return instance_;
}

SparksSystem::SparksSystem() {
    if (!constructing_)
        throw std::logic_error("Error: Use SparksSystem.getInstance() instead of the new keyword.");
    touchable = false;
}

void SparksSystem::init() {
    // Keeps a repeated call from doubling the layer; remove empties sparks_, which lets init fill
    // it again.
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
