// The page's figures on this machine, as a markdown table: what a first visit transfers, how soon
// the first frame is drawn, and the frame time while a finger traces the largest drawing. It
// measures and prints; no number fails it (goals are read off the table, not asserted).
//   node tests/web/browser/figures.mjs
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { Phone, launchBrowser, trace, waitReady } from './browser.mjs';
import { repoRoot, siteDir, skipReason } from './prerequisites.mjs';
import { serveSite } from './server.mjs';

skipReason(['chromium', 'puppeteer', 'site']);

// Cold loads whose first-frame times give the median: each in a browser context of its own, so
// no HTTP cache, compiled-code cache or service worker of an earlier one shortens it.
const ColdLoads = 5;

// Set on every new document before the page's scripts: the time, from navigation start, at
// which window.pathlet.ready resolved. The hook is attached as soon as the object appears,
// before the first frame can be painted, so the promise's callback runs at its resolution.
function readyClock() {
  const watch = () => {
    if (!window.pathlet?.ready) return requestAnimationFrame(watch);
    window.pathlet.ready.then(() => {
      window.__pathletReadyAt = performance.now();
    });
  };
  watch();
}

async function phonePage(context) {
  const page = await context.newPage();
  await page.setViewport(Phone);
  await page.evaluateOnNewDocument(readyClock);
  return page;
}

function kind(url, mimeType) {
  const path = new URL(url).pathname;
  if (path.endsWith('.wasm')) return 'module';
  if (path.endsWith('.js') && !/\bsw\b|service-?worker/.test(path)) return 'script';
  if (mimeType === 'text/html') return 'page';
  if (/\.(ttf|otf|woff2?)$/.test(path)) return 'font';
  if (/\.(wav|ogg|mp3)$/.test(path)) return 'sounds';
  return 'other';
}

// One cold load: resolves to { readyAt, bytes: { page, script, ... } } once the page
// is ready and its network has been quiet for half a second (late fetches counted too).
async function coldLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const cdp = await page.createCDPSession();
  const requests = new Map();
  const bytes = { page: 0, script: 0, module: 0, font: 0, sounds: 0, other: 0 };
  cdp.on('Network.responseReceived', ({ requestId, response }) =>
    requests.set(requestId, kind(response.url, response.mimeType)));
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
    const what = requests.get(requestId);
    if (what) bytes[what] += encodedDataLength;
  });
  await cdp.send('Network.enable');
  await page.goto(url, { waitUntil: 'load' });
  await waitReady(page);
  const readyAt = await page.evaluate(() => window.__pathletReadyAt);
  await page.waitForNetworkIdle({ idleTime: 500, timeout: 30_000 });
  await context.close();
  return { readyAt, bytes };
}

// The level with the most segments (the first of them by number).
function largestLevel() {
  const folder = join(repoRoot, 'resources', 'Levels');
  let best = { number: 0, segments: -1 };
  for (const name of readdirSync(folder)) {
    const number = Number.parseInt(name, 10);
    if (!name.endsWith('.json') || !Number.isInteger(number)) continue;
    const segments = JSON.parse(readFileSync(join(folder, name), 'utf8')).segments.length;
    if (segments > best.segments || (segments === best.segments && number < best.number))
      best = { number, segments };
  }
  return best;
}

// The durations of the game's frames from the stroke's first move to its last, gathered as the
// finger goes: frameTimes() holds only recent frames, so it is read every few moves and the
// frames run since the last read are taken from its end. The game steps once an animation
// frame (at the 60 Hz of the headless display) and paints only a frame that changed, so the
// frames are counted by an animation-frame callback of this script's, not by framesPainted.
async function tracingFrameTimes(browser, url, level) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const cdp = await page.createCDPSession();
  await page.goto(`${url}?level=${level}`, { waitUntil: 'load' });
  await waitReady(page);
  await page.waitForFunction(() => window.pathlet.solutionStroke() !== null, { timeout: 15_000 });
  const stroke = await page.evaluate(() => window.pathlet.solutionStroke());
  await page.evaluate(() => {
    window.__pathletFrames = 0;
    const count = () => {
      ++window.__pathletFrames;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  const times = [];
  let seen = 0;
  const gather = async () => {
    const { frames, recent } = await page.evaluate(() => ({
      frames: window.__pathletFrames,
      recent: window.pathlet.frameTimes(),
    }));
    const fresh = Math.min(frames - seen, recent.length);
    if (fresh > 0) times.push(...recent.slice(recent.length - fresh));
    seen = frames;
  };
  let moves = 0;
  await trace(page, cdp, stroke, async () => {
    if (++moves % 60 === 0) await gather();
  });
  await gather();
  await context.close();
  return { times, points: stroke.length };
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
}

const kB = (n) => `${(n / 1024).toFixed(1)} kB`;
const MB = (n) => `${(n / (1024 * 1024)).toFixed(2)} MB`;
const ms = (n) => `${n.toFixed(n < 10 ? 2 : 0)} ms`;

const site = await serveSite(siteDir);
const chrome = await launchBrowser();
try {
  const loads = [];
  for (let i = 0; i < ColdLoads; ++i) loads.push(await coldLoad(chrome.browser, site.url));
  const { bytes } = loads[0];
  const core = bytes.page + bytes.script + bytes.module;
  const ready = loads.map((load) => load.readyAt);
  const level = largestLevel();
  const { times, points } = await tracingFrameTimes(chrome.browser, site.url, level.number);

  console.log('| figure | value | goal |');
  console.log('|---|---|---|');
  console.log(
    `| transferred, page + script + module (gzip) | ${MB(core)} (page ${kB(bytes.page)}, ` +
      `script ${kB(bytes.script)}, module ${kB(bytes.module)}) | under 1.5 MB |`,
  );
  const all = Object.values(bytes).reduce((sum, n) => sum + n, 0);
  console.log(
    `| transferred, everything of a first visit | ${MB(all)} (font ${kB(bytes.font)}, ` +
      `sounds ${kB(bytes.sounds)}, the rest ${kB(bytes.other)}) | |`,
  );
  console.log(
    `| navigation start to the first drawn frame (${ColdLoads} cold loads, local server) | ` +
      `median ${ms(percentile(ready, 0.5))} ` +
      `(${ms(Math.min(...ready))}-${ms(Math.max(...ready))}) ` +
      '| under 400 ms |',
  );
  console.log(
    `| frame time tracing level ${level.number} (${level.segments} segments, ${points} moves, ` +
      `${times.length} frames) | median ${ms(percentile(times, 0.5))}, 95th percentile ` +
      `${ms(percentile(times, 0.95))} | |`,
  );
} finally {
  await chrome.close();
  await site.close();
}
