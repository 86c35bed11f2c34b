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
import { drawnMeanDifference, meanDifference } from './pixels.mjs';
import { desktopPath, siteDir, skipReason } from './prerequisites.mjs';
import { serveSite } from './server.mjs';

const skip = skipReason(['chromium', 'puppeteer', 'site', 'desktop']);

// The viewer's picture is still from its first frame on (the drawing comes up whole, with no
// animation); half a second in is as still in the desktop game as in the page once its
// picture has stopped changing.
const DesktopFrame = 30;

// The two pictures come from different rasterisers of the same draw list (the desktop's
// software renderer and the browser's canvas), so the edges of curves and glyphs may differ by a
// share of a pixel's coverage. Measured: a mean of 0.01 steps of 255 over the whole picture and
// 0.9 over the pixels either picture draws. The drawing covers about 1 % of the screen, so a
// mean over all of it hardly moves when the drawing is wrong: level 2's picture in place of
// level 1's is 2.2 away over the whole picture, but 79 over the drawn pixels. Hence two bounds:
// one step over the whole picture (a wrong background or theme colour moves every pixel), and
// eight over the drawn pixels (another drawing, scale or place, or another stroke colour, moves
// them by tens of steps), each many times what the rasterisers' edges give.
const MeanBound = 1;
const DrawnMeanBound = 8;

// The pictures are kept for a look only when they were compared and found apart.
let dir, site, chrome, keep = false;

before(async () => {
  if (skip) return;
  dir = await mkdtemp(join(tmpdir(), 'pathlet-shots-'));
  site = await serveSite(siteDir);
  chrome = await launchBrowser();
});

after(async () => {
  await chrome?.close();
  await site?.close();
  if (dir && !keep) await rm(dir, { recursive: true, force: true });
});

async function desktopPicture() {
  const file = join(dir, 'desktop.png');
  await promisify(execFile)(
    desktopPath,
    ['--level', '1', '--size', '1080x2400', '--renderer', 'software', '--screenshot', file,
      '--frames', String(DesktopFrame), '--data-dir', join(dir, 'data')],
    {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
      timeout: 60_000,
    },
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
  const desktop = await chrome.decode(desktopPng);
  const shown = await chrome.decode(pagePng);
  keep = true;
  assert.equal(`${shown.width}x${shown.height}`, `${desktop.width}x${desktop.height}`,
    `pictures of two sizes (kept in ${dir})`);
  const mean = meanDifference(desktop, shown);
  const drawnMean = drawnMeanDifference(desktop, shown);
  t.diagnostic(`mean difference per channel: ${mean.toFixed(3)} of 255 over the picture, ` +
    `${drawnMean.toFixed(3)} over the drawn pixels`);
  assert.ok(mean < MeanBound, `mean difference ${mean.toFixed(3)} (pictures kept in ${dir})`);
  assert.ok(drawnMean < DrawnMeanBound,
    `mean difference over the drawn pixels ${drawnMean.toFixed(3)} (pictures kept in ${dir})`);
  keep = false;
});
