// How many canvas pixels SDL gives each CSS pixel of the page. A phone's full density
// (three device pixels a CSS pixel and more) makes a canvas of millions of pixels that the
// browser must fill and compose every frame, for a stage of 648 x 408. The canvas is
// instead made smaller by a whole factor, as long as the stage's pixels stay at least 1.4
// canvas pixels in size; the page then enlarges it by that same whole factor
// (image-rendering: pixelated), so that every canvas pixel becomes an even block.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var device = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1;
    var canvas = Module["canvas"];
    if (!canvas) return device;
    var box = canvas.getBoundingClientRect();
    if (!box.width || !box.height) return device;
    var perStagePixel = Math.min(box.width * device / 648, box.height * device / 408);
    var factor = Math.max(1, Math.floor(perStagePixel / 1.4));
    return device / factor;
  }
});
