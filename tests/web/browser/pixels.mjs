// Pictures as RGBA pixels, decoded by the browser at hand: Chromium's PNG decoder is the one the
// pictures are compared under, and no decoder needs installing beside it.

// Resolves to { width, height, data } (data: RGBA bytes, row by row) for a PNG buffer, decoded
// in `page`.
export async function decodePng(page, png) {
  const picture = await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    // The bytes as written: no colour profile applied, no alpha premultiplied.
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
      colorSpaceConversion: 'none',
      premultiplyAlpha: 'none',
    });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, data: btoa(text) };
  }, png.toString('base64'));
  return { ...picture, data: Buffer.from(picture.data, 'base64') };
}

// Whether the colours at x[i] and y[j] are more than `tolerance` apart in some channel.
function apart(x, i, y, j, tolerance) {
  return (
    Math.abs(x[i] - y[j]) > tolerance ||
    Math.abs(x[i + 1] - y[j + 1]) > tolerance ||
    Math.abs(x[i + 2] - y[j + 2]) > tolerance
  );
}

// The mean over every pixel and the three colour channels of |a - b|, in 0..255 steps.
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of two sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let sum = 0;
  for (let i = 0; i < a.data.length; i += 4)
    sum += Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
      Math.abs(a.data[i + 2] - b.data[i + 2]);
  return sum / ((a.data.length / 4) * 3);
}

// The share of pixels whose colour differs by more than `tolerance` in some channel.
export function changedShare(a, b, tolerance = 8) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4)
    if (apart(a.data, i, b.data, i, tolerance)) ++changed;
  return changed / (a.data.length / 4);
}

// The colour at (x, y) as [r, g, b].
export function colourAt(picture, x, y) {
  const i = (Math.round(y) * picture.width + Math.round(x)) * 4;
  return [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
}

// The most common colour, as [r, g, b]: the background.
function mostCommon(picture) {
  const counts = new Map();
  for (let i = 0; i < picture.data.length; i += 4) {
    const key = picture.data.readUInt32BE(i) >>> 8;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  let best = 0;
  let key = 0;
  for (const [colour, count] of counts) if (count > best) [best, key] = [count, colour];
  return { colour: [key >>> 16, (key >>> 8) & 0xff, key & 0xff], count: best };
}

// The share of pixels unlike the most common colour (the background): 0 for a blank picture.
export function drawnShare(picture) {
  return 1 - mostCommon(picture).count / (picture.data.length / 4);
}

// The mean per-channel difference over the pixels either picture draws on its background
// (a's most common colour), the background itself left out: it tells a drawing of the same
// strokes from another drawing, which a mean over a screen mostly of background cannot.
export function drawnMeanDifference(a, b, tolerance = 8) {
  const background = mostCommon(a).colour;
  const off = (data, i) => apart(data, i, background, 0, tolerance);
  let sum = 0;
  let pixels = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (!off(a.data, i) && !off(b.data, i)) continue;
    sum += Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
      Math.abs(a.data[i + 2] - b.data[i + 2]);
    ++pixels;
  }
  return pixels ? sum / (pixels * 3) : 0;
}
