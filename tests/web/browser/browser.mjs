// Debian's Chromium under puppeteer-core, set up as the phone the game is made for: 360 x 800 CSS
// px at 3 device px each (1080 x 2400), a touch screen and a mobile viewport.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { decodePng } from './pixels.mjs';
import { chromiumPath, loadPuppeteer } from './prerequisites.mjs';

export const Phone = {
  width: 360,
  height: 800,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// Each run gets a profile of its own, so that no store, cache or service worker of an earlier
// run decides what this one sees. Puppeteer adds its automation defaults (no background
// throttling of timers or renderers, an sRGB colour profile); these are ours.
function chromiumArgs() {
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--hide-scrollbars',
    '--mute-audio',
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Resolves to { browser, decode, close }. decode(png) gives a picture's pixels (pixels.mjs),
// decoded in the tab the browser opens with: a tab that stays behind the pages under test,
// since opening or closing one would hide and show the game's page, and the game takes a
// return to the page for a return to the app (an app-open ad comes up).
export async function launchBrowser() {
  const userDataDir = await mkdtemp(join(tmpdir(), 'pathlet-chromium-'));
  const browser = await loadPuppeteer().launch({
    executablePath: chromiumPath(),
    headless: false, // --headless=new is in the arguments, where it can be read
    args: chromiumArgs(),
    userDataDir,
    defaultViewport: null,
    protocolTimeout: 60_000,
  });
  const [decoder] = await browser.pages();
  return {
    browser,
    decode: (png) => decodePng(decoder, png),
    close: async () => {
      await browser.close();
      await rm(userDataDir, { recursive: true, force: true });
    },
  };
}

// The files a site may leave out, whose 404 the browser logs as a console error all the same:
// settings.json is the app's settings file when the site is deployed with one, and without it
// the app keeps its defaults.
const OptionalFiles = ['/settings.json'];

function optionalMissing(message) {
  const where = message.location()?.url;
  return (
    message.text().includes('404') &&
    where !== undefined &&
    OptionalFiles.some((path) => new URL(where).pathname.endsWith(path))
  );
}

// A page emulating the phone, with every page error and console error it shows collected in
// `problems` (a test ends by expecting none).
export async function openPhone(browser) {
  const page = await browser.newPage();
  await page.setViewport(Phone);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() !== 'error' || optionalMissing(message)) return;
    const where = message.location()?.url;
    problems.push(`console error: ${message.text()}${where ? ` (${where})` : ''}`);
  });
  const cdp = await page.createCDPSession();
  return { page, cdp, problems };
}

// Waits for the page's test hook and its first painted frame.
export async function waitReady(page, timeout = 30_000) {
  await page.waitForFunction(() => Boolean(window.pathlet?.ready), { timeout });
  await page.evaluate(() => window.pathlet.ready);
}

// Resolves after the page has run `count` more animation frames. The game steps in its own
// animation-frame callback, registered before this one, so the frame that ran this callback
// has also taken any input sent before the call.
export async function nextFrames(page, count = 1) {
  await page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

// The canvas's top-left corner in the viewport: strokes are given relative to it.
async function canvasOrigin(page) {
  return page.evaluate(() => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    return { x: box.left, y: box.top };
  });
}

function touchPoint(origin, point) {
  return { x: origin.x + point.x, y: origin.y + point.y, id: 1, radiusX: 8, radiusY: 8, force: 1 };
}

// A finger along `stroke` (canvas CSS px): down on the first point, one move per animation
// frame (about 4 CSS px each, 240 px a second at 60 Hz: a finger's pace), up after the last.
// The browser answers a move only once the page has handled it, two or three frames later, so
// waiting for each answer would make the finger crawl; the moves are sent one a frame instead,
// with a few in flight at most, which keeps the pace the page's own however slow its frames.
// `onFrame`, when given, runs after each move's frame.
export async function trace(page, cdp, stroke, onFrame = async () => {}) {
  const InFlight = 4;
  const origin = await canvasOrigin(page);
  const send = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await send('touchStart', [touchPoint(origin, stroke[0])]);
  await nextFrames(page);
  const pending = [];
  for (const point of stroke.slice(1)) {
    pending.push(send('touchMove', [touchPoint(origin, point)]));
    if (pending.length > InFlight) await pending.shift();
    await nextFrames(page);
    await onFrame();
  }
  await Promise.all(pending);
  await send('touchEnd', []);
  await nextFrames(page);
}

// A tap: down, a frame, up, a frame.
export async function tap(page, cdp, point) {
  const origin = await canvasOrigin(page);
  await cdp.send('Input.dispatchTouchEvent', {
    type: 'touchStart',
    touchPoints: [touchPoint(origin, point)],
  });
  await nextFrames(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await nextFrames(page);
}

// Taps the button of the object `name` at its centre, where the page's hook places it
// (window.pathlet.buttons(), from the layout record), once a press reaches it and it has kept its
// box from one frame to the next: a panel still sliding or growing in would take the tap
// somewhere else. Resolves to the button's place as tapped.
export async function tapButton(page, cdp, name, timeout = 15_000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    const button = await page.evaluate((n) => window.pathlet.buttons()[n] ?? null, name);
    if (button && last && button.box.every((v, i) => v === last.box[i])) {
      await tap(page, cdp, button);
      return button;
    }
    last = button;
    await nextFrames(page);
  }
  const shown = await page.evaluate(() => Object.keys(window.pathlet.buttons()).join(', '));
  throw new Error(`timed out waiting for the button ${name} to take a tap (buttons: ${shown || 'none'})`);
}

// The page as shown, at device pixels (1080 x 2400): what the canvas holds once composited,
// whichever context drew it.
export async function screenshot(page) {
  return Buffer.from(await page.screenshot({ type: 'png', captureBeyondViewport: false }));
}

// The page once its picture has stopped changing: two screenshots `frames` frames apart that are
// the same bytes (the same encoder on the same pixels). Waits on the picture itself, not on a
// guess of how long an animation lasts.
export async function stillScreenshot(page, { frames = 10, timeout = 20_000 } = {}) {
  const end = Date.now() + timeout;
  let last = await screenshot(page);
  while (Date.now() < end) {
    await nextFrames(page, frames);
    const next = await screenshot(page);
    if (next.equals(last)) return next;
    last = next;
  }
  throw new Error(`the picture was still changing after ${timeout} ms`);
}
