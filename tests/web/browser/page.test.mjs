// The page on a phone: it loads and draws, "Play" closes the tutorial onto a HUD a finger can
// use, a finger wins level 1 and "Next" brings level 2, and the level reached outlives a reload. The four tests are one
// player's first visit, in order, in one browser profile.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  launchBrowser,
  openPhone,
  screenshot,
  tapButton,
  trace,
  waitReady,
} from './browser.mjs';
import { drawnShare } from './pixels.mjs';
import { siteDir, skipReason } from './prerequisites.mjs';
import { serveSite } from './server.mjs';

const skip = skipReason(['chromium', 'puppeteer', 'site']);

// The smallest target a finger is sure to hit, in dp on each side.
const MinTargetDp = 48;

let site, chrome, phone, firstStroke, playing = false, won = false;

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

test("'Play' closes the first launch's tutorial onto the gameplay screen", { skip }, async () => {
  const { page, cdp } = phone;
  await page.waitForFunction(() => window.pathlet.solutionStroke() !== null, { timeout: 15_000 });
  assert.equal(await page.evaluate(() => window.pathlet.storedLevel()), 1);

  // A first launch opens the tutorial over the drawing; "Play" closes it.
  await tapButton(page, cdp, 'tutorialCloseBtn');
  await page.waitForFunction(
    () => {
      const buttons = window.pathlet.buttons();
      return !('tutorialCloseBtn' in buttons) && 'hintBtn' in buttons;
    },
    { timeout: 10_000 },
  );
  playing = true;

  // The HUD takes a finger: its hint and skip buttons, and every target the size of a fingertip.
  const layout = await page.evaluate(() => window.pathlet.layout());
  assert.equal(layout.k, 'layout');
  assert.deepEqual([layout.screen.w, layout.screen.h, layout.screen.density], [360, 800, 3]);
  const targets = layout.elements.filter((e) => e.interactive);
  const names = targets.map((e) => e.object);
  for (const name of ['hintBtn', 'skipBtn']) assert.ok(names.includes(name), `${name} in ${names}`);
  const small = targets
    .filter((e) => e.rect[2] < MinTargetDp || e.rect[3] < MinTargetDp)
    .map((e) => `${e.object} ${e.rect[2]} x ${e.rect[3]} dp`);
  assert.deepEqual(small, []);
  // On this phone a CSS pixel is a dp: the hook's buttons are the record's boxes.
  const buttons = await page.evaluate(() => window.pathlet.buttons());
  assert.deepEqual(buttons.hintBtn.box, targets.find((e) => e.object === 'hintBtn').rect);
  assert.deepEqual(phone.problems, []);
});

test('a finger tracing the solution wins level 1, the store moves on and "Next" goes on', { skip }, async (t) => {
  if (!playing) return t.skip('the tutorial did not close');
  const { page, cdp } = phone;
  firstStroke = await page.evaluate(() => window.pathlet.solutionStroke());
  assert.ok(firstStroke.length >= 10, `a stroke of ${firstStroke.length} points`);
  await trace(page, cdp, firstStroke);
  await page.waitForFunction(() => window.pathlet.storedLevel() === 2, { timeout: 5_000 });
  won = true;
  // The level-complete panel's "Next" brings the next drawing.
  await tapButton(page, cdp, 'nextBtn');
  await page.waitForFunction(
    (first) => {
      const stroke = window.pathlet.solutionStroke();
      return stroke !== null && JSON.stringify(stroke) !== first;
    },
    { timeout: 10_000 },
    JSON.stringify(firstStroke),
  );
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
