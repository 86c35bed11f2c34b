// The page draws what the desktop game draws: level 1 in the viewer, 1080 x 2400 device pixels
// in both, compared pixel by pixel.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';

import { launchBrowser, openPhone, stillScreenshot, waitReady } from './browser.mjs';
import { decodePng, meanDifference } from './pixels.mjs';
import { desktopPath, siteDir, skipReason } from './prerequisites.mjs';
import { serveSite } from './server.mjs';

const skip = skipReason(['chromium', 'puppeteer', 'site', 'desktop']);

// The viewer's picture is still from its first frame on (the drawing comes up whole, with no
// animation); half a second in is as still in the desktop game as in the page once its
// picture has stopped changing.
const DesktopFrame = 30;

// The two pictures come from different rasterisers of the same draw list (the desktop's
// software renderer and the browser's canvas), so the edges of curves and glyphs differ by a
// share of a pixel's coverage: a mean of about one step. Three steps of 255 leave room for that
// and no more: a theme's colour taken for another, or the drawing drawn at another scale or
// place, moves every pixel of the strokes by tens of steps.
const MeanBound = 3;

let dir, site, chrome, matched = false;

before(async () => {
  if (skip) return;
  dir = await mkdtemp(join(tmpdir(), 'pathlet-shots-'));
  site = await serveSite(siteDir);
  chrome = await launchBrowser();
});

after(async () => {
  await chrome?.close();
  await site?.close();
  if (dir && matched) await rm(dir, { recursive: true, force: true });
});

async function desktopPicture() {
  const file = join(dir, 'desktop.png');
  await promisify(execFile)(
    desktopPath,
    ['--level', '1', '--size', '1080x2400', '--renderer', 'software', '--screenshot', file,
      '--frames', String(DesktopFrame), '--data-dir', join(dir, 'data')],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, timeout: 60_000 },
  );
  return readFile(file);
}

async function pagePicture() {
  const { page, problems } = await openPhone(chrome.browser);
  await page.goto(`${site.url}?level=1`, { waitUntil: 'load' });
  await waitReady(page);
  await page.waitForFunction(() => window.pathlet.solutionStroke() !== null, { timeout: 15_000 });
  const png = await stillScreenshot(page);
  assert.deepEqual(problems, []);
  await page.close();
  return png;
}

test("the page at ?level=1 shows the desktop game's picture of level 1", { skip }, async (t) => {
  const [desktopPng, pagePng] = await Promise.all([desktopPicture(), pagePicture()]);
  await writeFile(join(dir, 'page.png'), pagePng);
  const desktop = await decodePng(chrome.browser, desktopPng);
  const shown = await decodePng(chrome.browser, pagePng);
  assert.equal(`${shown.width}x${shown.height}`, `${desktop.width}x${desktop.height}`);
  const mean = meanDifference(desktop, shown);
  t.diagnostic(`mean difference per channel: ${mean.toFixed(3)} of 255`);
  assert.ok(mean < MeanBound, `mean difference ${mean.toFixed(3)} (pictures kept in ${dir})`);
  matched = true;
});
