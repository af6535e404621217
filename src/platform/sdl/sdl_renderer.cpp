/*
 * Turns bitmaps and text masks into SDL textures, caches them by the address of their source
 * object, and copies them scaled to the output. draw() advances the frame counter, clears the
 * output and sends the items in list order to drawImage() or drawText(), which fetch their texture
 * through the matching cache. The caches hold weak references only, so they keep no source alive,
 * and an expired owner marks an entry whose address may by now belong to another object. draw()
 * does not present the frame; that is left to the caller.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/debug_log.h"

namespace platform::sdl {

// The destructor comes here too, so the SDL_Renderer has to outlive this object: destroying a
// renderer frees its textures, and the handles kept here would be stale.
void SdlRenderer::forgetTextures() {
    for (auto* cache : {&pictures_, &texts_}) {
        for (auto& [k, c] : *cache) SDL_DestroyTexture(c.texture);
        cache->clear();
    }
}

SDL_Texture* SdlRenderer::pictureTexture(const std::shared_ptr<const Bitmap>& bitmap) {
    auto it = pictures_.find(bitmap.get());
    if (it != pictures_.end() && !it->second.owner.expired()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != pictures_.end()) {  // a new bitmap at the address of a released one
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         bitmap->width, bitmap->height);
    if (!tex) {
        DebugLog::write(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // Rows are tightly packed at four bytes per pixel, so a bitmap 100 pixels wide has a pitch of
    // 400.
    SDL_UpdateTexture(tex, nullptr, bitmap->pixels.data(), bitmap->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    pictures_[bitmap.get()] = {bitmap, tex, frame_};
    return tex;
}

SDL_Texture* SdlRenderer::textTexture(const std::shared_ptr<const TextMask>& mask) {
    auto it = texts_.find(mask.get());
    if (it != texts_.end() && !it->second.owner.expired()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != texts_.end()) {
        SDL_DestroyTexture(it->second.texture);
        texts_.erase(it);
    }
    if (mask->width <= 0 || mask->height <= 0) return nullptr;
    // Every texel is white with the coverage as its alpha, so the colour modulation in drawText()
    // can supply the text colour. Coverage 128 becomes 255, 255, 255, 128.
    std::vector<uint8_t> rgba(mask->coverage.size() * 4, 255);
    for (size_t i = 0; i < mask->coverage.size(); ++i) rgba[i * 4 + 3] = mask->coverage[i];
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         mask->width, mask->height);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, rgba.data(), mask->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    texts_[mask.get()] = {mask, tex, frame_};
    return tex;
}

void SdlRenderer::drawImage(const DrawImage& im, double sx, double sy) {
    if (!im.texture || !im.texture->bitmap() || im.alpha <= 0) return;
    SDL_Texture* tex = pictureTexture(im.texture->bitmap());
    if (!tex) return;
    const Rect& r = im.texture->region();
    const SDL_Rect src{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                       static_cast<int>(r.height)};
    double x0 = im.dest.x * sx, y0 = im.dest.y * sy;
    double w = im.dest.width * sx, h = im.dest.height * sy;
    int flip = SDL_FLIP_NONE;
    // SDL takes no negative sizes, so a mirrored picture is moved to its left edge and flipped: x
    // 200 with width -80 becomes x 120 with width 80.
    if (w < 0) x0 += w, w = -w, flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) y0 += h, h = -h, flip |= SDL_FLIP_VERTICAL;
    // Whole pixels, as the software renderer fills them: neighbouring tiles meet without seams.
    const int px0 = static_cast<int>(std::ceil(x0 - 0.5)), py0 = static_cast<int>(std::ceil(y0 - 0.5));
    // The far edge is rounded by itself instead of rounding the width. A tile ending at 10.5 stops
    // before pixel 10, and its neighbour starting at 10.5 begins with pixel 10.
    const int px1 = static_cast<int>(std::ceil(x0 + w - 0.5)), py1 = static_cast<int>(std::ceil(y0 + h - 0.5));
    if (px1 <= px0 || py1 <= py0) return;
    const SDL_Rect dst{px0, py0, px1 - px0, py1 - py0};
    // Modulation is state of the texture, which other items may share, so it is set before each
    // copy even when the tint is white.
    SDL_SetTextureColorMod(tex, (im.tint >> 16) & 255, (im.tint >> 8) & 255, im.tint & 255);
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(std::clamp(im.alpha, 0.0, 1.0) * 255)));
    SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawText(const DrawText& t, double sx, double sy) {
    if (t.text.empty() || t.alpha <= 0) return;
    const auto mask = Fonts::instance().render(t, sx, sy);
    SDL_Texture* tex = textTexture(mask);
    if (!tex) return;
    const PixelRect box = toPixels(t.box, sx, sy);
    // The mask was rasterised for this scale and is copied at its own size; its offset counts from
    // the corner of the text box in device pixels.
    const SDL_Rect dst{box.x + mask->x, box.y + mask->y, mask->width, mask->height};
    SDL_SetTextureColorMod(tex, (t.color >> 16) & 255, (t.color >> 8) & 255, t.color & 255);
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * 255)));
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

void SdlRenderer::sweep() {
    // Text not drawn for a few seconds, and pictures whose bitmap is gone, leave the device.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With a sweep every 64 frames, text last drawn in frame 100 survives frame 256 (156
        // frames old) and goes in frame 320 (220 frames old).
        if (it->second.owner.expired() || frame_ - it->second.lastUsed > 200) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::draw(const DrawList& list, double stageWidth, double stageHeight, uint32_t background) {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, (background >> 16) & 255, (background >> 8) & 255, background & 255, 255);
    SDL_RenderClear(renderer_);
    const double sx = w / stageWidth, sy = h / stageHeight;
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Image) {
            drawImage(item.image, sx, sy);
        } else {
            drawText(item.text, sx, sy);
        }
    }
    // Sweeping after the list means that whatever this frame drew already carries the current
    // frame number.
    if (frame_ % 64 == 0) sweep();
}

}  // namespace platform::sdl
