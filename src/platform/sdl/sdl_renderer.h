#pragma once
// Draws a frame's DrawList with an SDL_Renderer at the device's resolution. Pictures
// become textures once per bitmap (all frames of an atlas share one); text is laid out
// and rasterised by the same code as the software renderer and uploaded as textures,
// so the window shows what headless shots show.
#include <SDL.h>

#include <map>
#include <memory>

#include "platform/bitmap.h"
#include "platform/display/DrawList.h"
#include "platform/text/fonts.h"

namespace platform::sdl {

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderer() { forgetTextures(); }
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the background and draws the list, the stage stretched over the output.
    void draw(const DrawList& list, double stageWidth, double stageHeight, uint32_t background);
    // Drops every device texture (after the device was lost they are made again).
    void forgetTextures();

private:
    struct Cached {
        std::weak_ptr<const void> owner;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::map<const void*, Cached> pictures_, texts_;
    uint64_t frame_ = 0;

    SDL_Texture* pictureTexture(const std::shared_ptr<const Bitmap>& bitmap);
    SDL_Texture* textTexture(const std::shared_ptr<const TextMask>& mask);
    void drawImage(const DrawImage& im, double sx, double sy);
    void drawText(const DrawText& t, double sx, double sy);
    void sweep();
};

}  // namespace platform::sdl
