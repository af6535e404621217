#pragma once
#include <memory>
#include <vector>

#include "objects/effects/Spark.h"
#include "platform/display/Image.h"

// The animated backdrop of the title screens: the night picture with sparks drifting
// across it. One layer for the whole run, emptied while a game is played.
class SparksSystem : public platform::Sprite {
public:
    static constexpr size_t spark_count = 55;

    // The single layer, made (and filled by init) at the first call.
    static SparksSystem& getInstance();
    static std::shared_ptr<SparksSystem> getInstancePtr();
    // Only getInstance() makes it; a second construction throws std::logic_error
    // "Error: Use SparksSystem.getInstance() instead of the new keyword.".
    SparksSystem();

    // Adds the backdrop and the sparks, unless the layer has sparks already.
    void init();
    // Removes the backdrop and every spark; the layer itself stays.
    void remove();
    // Brings the layer to the front of its parent, if it has one.
    void getTop();

    const std::vector<std::shared_ptr<Spark>>& sparks() const { return sparks_; }
    const std::shared_ptr<platform::Image>& backdrop() const { return backdrop_; }

private:
    static std::shared_ptr<SparksSystem> instance_;
    std::shared_ptr<platform::Image> backdrop_;
    std::vector<std::shared_ptr<Spark>> sparks_;
};
