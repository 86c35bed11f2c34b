// The picture in docs/browser.md of the game in the browser: the phone page at 1080 x 2400 with level 12 of
// the viewer partway through its solution, the finger still down.
//   node tests/web/browser/picture.mjs OUT.png   (after scripts/web.sh --no-serve)
import { writeFile } from 'node:fs/promises';

import { launchBrowser, nextFrames, openPhone, screenshot, waitReady } from './browser.mjs';
import { siteDir, skipReason } from './prerequisites.mjs';
import { serveSite } from './server.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node tests/web/browser/picture.mjs OUT.png');
  process.exit(2);
}
const missing = skipReason(['chromium', 'puppeteer', 'site']);
if (missing) {
  console.error(missing);
  process.exit(1);
}

const site = await serveSite(siteDir);
const chrome = await launchBrowser();
try {
  const { page, cdp } = await openPhone(chrome.browser);
  await page.goto(`${site.url}?level=12`, { waitUntil: 'load' });
  await waitReady(page);
  await page.waitForFunction(() => window.pathlet.solutionStroke() !== null);
  const stroke = await page.evaluate(() => window.pathlet.solutionStroke());
  const origin = await page.evaluate(() => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    return { x: box.left, y: box.top };
  });
  const touch = (p) => ({ x: origin.x + p.x, y: origin.y + p.y, id: 1, radiusX: 8, radiusY: 8 });
  // Down, then along the first 60 % of the solution, one move a frame; the finger stays down.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch(stroke[0])] });
  for (const point of stroke.slice(1, Math.round(stroke.length * 0.6))) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [touch(point)] });
    await nextFrames(page);
  }
  await nextFrames(page, 30);
  await writeFile(out, await screenshot(page));
  console.log(`wrote ${out}`);
} finally {
  await chrome.close();
  await site.close();
}
