// The canvas painter of pathlet-web (a --pre-js of the module): paints one frame's buffer, as
// DrawListWire (DrawListWire.h) writes it, with Canvas 2D paths. Each batch is one path filled
// under the non-zero rule, so its triangles meet without seams, and the canvas anti-aliases its
// edges. Text is drawn with the page's copy of DejaVu Sans, the desktop's font, and placed in
// its box as the desktop places SDL_ttf's pictures of it.

const PathletFontFamily = "Pathlet Sans";

class PathletPainter {
  constructor(canvas, onRepaint) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d", { alpha: false });
    this.onRepaint = onRepaint;
    this.colours = new Map();
    this.sprites = new Map();
    this.decoder = new TextDecoder();
    this.font = "";
    this.painted = 0;
  }

  colour(rgba) {
    let text = this.colours.get(rgba);
    if (text === undefined) {
      const r = rgba >>> 24, g = (rgba >>> 16) & 255, b = (rgba >>> 8) & 255, a = rgba & 255;
      text = `rgba(${r},${g},${b},${a / 255})`;
      this.colours.set(rgba, text);
    }
    return text;
  }

  // Reads the loops at word `at` into one path; returns the word after them.
  path(u32, f32, at) {
    const ctx = this.ctx;
    ctx.beginPath();
    const loops = u32[at++];
    for (let l = 0; l < loops; ++l) {
      const n = u32[at++];
      if (n > 0) ctx.moveTo(f32[at], f32[at + 1]);
      for (let i = 1; i < n; ++i) ctx.lineTo(f32[at + 2 * i], f32[at + 2 * i + 1]);
      ctx.closePath();
      at += 2 * n;
    }
    return at;
  }

  // A byte count and the bytes, padded to whole words: [text, the word after them].
  text(u8, u32, at) {
    const n = u32[at++];
    const text = this.decoder.decode(u8.subarray(at * 4, at * 4 + n));
    return [text, at + ((n + 3) >>> 2)];
  }

  paint(u8, u32, f32, words, count) {
    let at = words >>> 2;
    const end = at + count;
    if (u32[at] !== 0x31574c50) {
      console.error("Painter: the frame's buffer is not a frame");
      return;
    }
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = this.colour(u32[at + 3]);
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    at += 4;
    while (at < end) {
      const op = u32[at++];
      if (op === 0) break;
      const rgba = u32[at++];
      if (op === 1) {
        at = this.path(u32, f32, at);
        ctx.fillStyle = this.colour(rgba);
        ctx.fill("nonzero");
      } else if (op === 2) {
        let name;
        [name, at] = this.text(u8, u32, at);
        const map = f32.slice(at, at + 6);
        at = this.path(u32, f32, at + 6);
        this.sprite(name, rgba, map);
      } else if (op === 3) {
        const size = f32[at], alignment = u32[at + 1];
        const box = [f32[at + 2], f32[at + 3], f32[at + 4], f32[at + 5]];
        let text;
        [text, at] = this.text(u8, u32, at + 6);
        this.drawText(text, rgba, size, alignment, box);
      } else {
        console.error("Painter: unknown command " + op + " in the frame's buffer");
        break;
      }
    }
    ++this.painted;
  }

  drawText(text, rgba, size, alignment, [x, y, width, height]) {
    const ctx = this.ctx;
    const font = `${size}px "${PathletFontFamily}", sans-serif`;
    if (font !== this.font) {
      ctx.font = font;
      this.font = font;
    }
    const m = ctx.measureText(text);
    // SDL_ttf's picture of a line is the font's height tall: its ascent and descent.
    const ascent = m.fontBoundingBoxAscent ?? size * 0.928;
    const descent = m.fontBoundingBoxDescent ?? size * 0.236;
    const column = alignment % 3, row = Math.floor(alignment / 3);
    // Whole pixels keep the glyphs as sharp as the font hints them.
    const left = Math.round(x + ((width - m.width) * column) / 2);
    const top = Math.round(y + ((height - ascent - descent) * row) / 2);
    ctx.textBaseline = "alphabetic";
    ctx.fillStyle = this.colour(rgba);
    ctx.fillText(text, left, top + ascent);
  }

  // The path in the current path: the sprite mapped by `map` (uv to canvas), tinted by the
  // colour; filled flat while the picture loads, and for good when it cannot be loaded (one
  // error line names it).
  sprite(name, rgba, map) {
    const ctx = this.ctx;
    let entry = this.sprites.get(name);
    if (!entry) {
      entry = { image: new Image(), ready: false, tints: new Map() };
      this.sprites.set(name, entry);
      entry.image.onload = () => {
        entry.ready = true;
        this.onRepaint();
      };
      entry.image.onerror = () =>
        console.error(`Sprite ${name}: cannot load sprites/${name}.png; it is drawn flat`);
      entry.image.src = "sprites/" + encodeURIComponent(name) + ".png";
    }
    if (!entry.ready) {
      ctx.fillStyle = this.colour(rgba);
      ctx.fill("nonzero");
      return;
    }
    const picture = this.tinted(entry, rgba >>> 8);
    const w = picture.width, h = picture.height;
    ctx.save();
    ctx.clip("nonzero");
    ctx.transform(map[0] / w, map[1] / w, map[2] / h, map[3] / h, map[4], map[5]);
    ctx.globalAlpha = (rgba & 255) / 255;
    ctx.drawImage(picture, 0, 0);
    ctx.restore();
  }

  // The picture with its colour multiplied by rgb, as the desktop tints it.
  tinted(entry, rgb) {
    if (rgb === 0xffffff) return entry.image;
    let picture = entry.tints.get(rgb);
    if (!picture) {
      picture = document.createElement("canvas");
      picture.width = entry.image.naturalWidth;
      picture.height = entry.image.naturalHeight;
      const c = picture.getContext("2d");
      c.drawImage(entry.image, 0, 0);
      c.globalCompositeOperation = "multiply";
      c.fillStyle = this.colour(((rgb << 8) | 255) >>> 0);
      c.fillRect(0, 0, picture.width, picture.height);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(entry.image, 0, 0);
      entry.tints.set(rgb, picture);
    }
    return picture;
  }
}
