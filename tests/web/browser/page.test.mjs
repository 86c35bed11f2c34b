// The page on a phone: it loads and draws, a finger wins level 1, and the level reached outlives
// a reload. The three tests are one player's first visit, in order, in one browser profile.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  launchBrowser,
  nextFrames,
  openPhone,
  screenshot,
  tap,
  trace,
  waitReady,
} from './browser.mjs';
import { changedShare, colourAt, drawnShare } from './pixels.mjs';
import { siteDir, skipReason } from './prerequisites.mjs';
import { serveSite } from './server.mjs';

const skip = skipReason(['chromium', 'puppeteer', 'site']);

// The dark theme's accent (#ffd166) down a column 30 % across the screen, inside the tutorial's
// "Play" (about half the screen wide, in the middle) and clear of its label: the button is a
// block of it at least 40 CSS px tall, above the banner's test ad (which stands on the bottom
// edge); the loading screen's bar, also accent, is a third as tall.
const Accent = [0xff, 0xd1, 0x66];
const ButtonHeight = 40 * 3;
const near = (colour, target, tolerance = 16) =>
  colour.every((channel, i) => Math.abs(channel - target[i]) <= tolerance);

let site, chrome, phone, firstStroke, won = false;

before(async () => {
  if (skip) return;
  site = await serveSite(siteDir);
  chrome = await launchBrowser();
  phone = await openPhone(chrome.browser);
});

after(async () => {
  await chrome?.close();
  await site?.close();
});

async function shot() {
  return chrome.decode(await screenshot(phone.page));
}

// The middle of the tutorial's "Play" in CSS px, or null when it is not on the screen.
function playButton(picture) {
  const x = Math.round(picture.width * 0.3);
  for (let y = 0; y < picture.height; ++y) {
    if (!near(colourAt(picture, x, y), Accent)) continue;
    let end = y;
    while (end + 1 < picture.height && near(colourAt(picture, x, end + 1), Accent)) ++end;
    if (end - y + 1 >= ButtonHeight && end + 1 < picture.height)
      return { x: x / 3, y: (y + end) / 2 / 3 };
    y = end;
  }
  return null;
}

// Polls the screen, a few frames apart, until `done(picture)` holds.
async function waitForPicture(done, what, timeout = 10_000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const picture = await shot();
    if (done(picture)) return picture;
    await nextFrames(phone.page, 5);
  }
  throw new Error(`timed out waiting for ${what}`);
}

test('the page loads and paints its first frame, with no errors', { skip }, async () => {
  const response = await phone.page.goto(site.url, { waitUntil: 'load' });
  assert.equal(response.status(), 200);
  await waitReady(phone.page);
  assert.ok((await phone.page.evaluate(() => window.pathlet.framesPainted)) >= 1);
  const canvases = await phone.page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const box = canvas.getBoundingClientRect();
    const count = document.querySelectorAll('canvas').length;
    return { count, width: box.width, height: box.height };
  });
  assert.deepEqual(canvases, { count: 1, width: 360, height: 800 });
  const picture = await shot();
  assert.equal(`${picture.width}x${picture.height}`, '1080x2400');
  // A blank canvas is one colour; the loading screen has its bar and its texts on the
  // background.
  assert.ok(drawnShare(picture) > 0.002, `a nearly blank first frame: ${drawnShare(picture)}`);
  assert.deepEqual(phone.problems, []);
});

test('a finger tracing the solution wins level 1 and the store moves on', { skip }, async () => {
  const { page, cdp } = phone;
  await page.waitForFunction(() => window.pathlet.solutionStroke() !== null, { timeout: 15_000 });
  assert.equal(await page.evaluate(() => window.pathlet.storedLevel()), 1);

  // A first launch opens the tutorial over the drawing; "Play" closes it.
  const tutorial = await waitForPicture((p) => playButton(p) !== null, 'the tutorial');
  const play = playButton(tutorial);
  await tap(page, cdp, play);
  const playing = await waitForPicture(
    (p) => !near(colourAt(p, play.x * 3, play.y * 3), Accent),
    'the tutorial to close',
  );

  firstStroke = await page.evaluate(() => window.pathlet.solutionStroke());
  assert.ok(firstStroke.length >= 10, `a stroke of ${firstStroke.length} points`);
  await trace(page, cdp, firstStroke);
  await page.waitForFunction(() => window.pathlet.storedLevel() === 2, { timeout: 5_000 });
  // The level-complete panel comes over the whole drawing, its dimmed background included.
  await waitForPicture((p) => changedShare(playing, p) > 0.8, 'the level-complete panel');
  won = true;
  assert.deepEqual(phone.problems, []);
});

test('the level reached survives a reload', { skip }, async (t) => {
  if (!won) return t.skip('level 1 was not won');
  const { page } = phone;
  await page.evaluate(() => window.pathlet.flushed());
  await page.reload({ waitUntil: 'load' });
  await waitReady(page);
  assert.equal(await page.evaluate(() => window.pathlet.storedLevel()), 2);
  // And the drawing on the screen is the next one.
  await page.waitForFunction(() => window.pathlet.solutionStroke() !== null, { timeout: 15_000 });
  const stroke = await page.evaluate(() => window.pathlet.solutionStroke());
  assert.notDeepEqual(stroke, firstStroke);
  assert.deepEqual(phone.problems, []);
});
