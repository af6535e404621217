// Cuts the page's icons from the game's own art: the emblem of the cleric's card (a golden
// star on the card's blue), enlarged by whole pixels onto a square of the card's colour.
//
//   node scripts/web/make-icons.mjs ATLAS_FOLDER OUT_FOLDER
//
// Writes icon-192.png and icon-512.png (the emblem filling most of the square) and
// icon-maskable-512.png (the emblem inside the middle 80 %, the part every mask keeps).
import fs from "node:fs";
import path from "node:path";
import { decodePng, encodePng } from "./png.mjs";

const [atlasDir, outDir] = process.argv.slice(2);
if (!atlasDir || !outDir) {
  console.error("usage: make-icons.mjs ATLAS_FOLDER OUT_FOLDER");
  process.exit(2);
}
const sheet = decodePng(fs.readFileSync(path.join(atlasDir, "hero_icons.png")));
const frame = JSON.parse(fs.readFileSync(path.join(atlasDir, "hero_icons.json"), "utf8")).frames.cleric.frame;

const pixel = (x, y) => {
  const o = ((frame.y + y) * sheet.width + frame.x + x) * 4;
  return [...sheet.rgba.subarray(o, o + 4)];
};
// The emblem's square: the card's middle, above the three dots at its foot.
const side = 80;
const left = Math.round((frame.w - side) / 2), top = Math.round((frame.h - side) / 2) - 12;
const fill = pixel(left + 2, top + 2);

function icon(size, share) {
  const scale = Math.max(1, Math.floor((size * share) / side));
  const offset = Math.round((size - side * scale) / 2);
  const rgba = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const sx = Math.floor((x - offset) / scale), sy = Math.floor((y - offset) / scale);
      const inside = sx >= 0 && sy >= 0 && sx < side && sy < side && x >= offset && y >= offset;
      const p = inside ? pixel(left + sx, top + sy) : fill;
      // Translucent pixels of the card are laid over its own colour: an icon is opaque.
      const a = p[3] / 255;
      const o = (y * size + x) * 4;
      for (let c = 0; c < 3; c++) rgba[o + c] = Math.round(p[c] * a + fill[c] * (1 - a));
      rgba[o + 3] = 255;
    }
  }
  return encodePng({ width: size, height: size, rgba });
}

fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, "icon-192.png"), icon(192, 1));
fs.writeFileSync(path.join(outDir, "icon-512.png"), icon(512, 1));
fs.writeFileSync(path.join(outDir, "icon-maskable-512.png"), icon(512, 0.7));
