// What the browser tests need from the machine, where it is found, and the skip when it is not
// there. ctest runs each test file directly and reads exit status 77 as a skip; under
// `node --test` a file's status is only pass or fail, so there the tests are marked skipped
// with the same reason instead.
import { accessSync, constants, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { delimiter, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const SkipStatus = 77;

export const repoRoot = resolve(fileURLToPath(new URL('../../..', import.meta.url)));
export const siteDir = resolve(process.env.PATHLET_SITE || join(repoRoot, 'build-web', 'site'));
export const desktopPath = resolve(
  process.env.PATHLET_DESKTOP || join(repoRoot, 'build', 'pathlet'),
);

function executable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// PATHLET_CHROMIUM names the browser; without it, the first `chromium` on PATH.
export function chromiumPath() {
  if (process.env.PATHLET_CHROMIUM) {
    return executable(process.env.PATHLET_CHROMIUM) ? resolve(process.env.PATHLET_CHROMIUM) : null;
  }
  for (const dir of (process.env.PATH ?? '').split(delimiter).filter(Boolean)) {
    if (executable(join(dir, 'chromium'))) return join(dir, 'chromium');
  }
  return null;
}

// The driver comes from web/node_modules (npm ci --ignore-scripts in web/), not from a folder
// above this one.
const webRequire = createRequire(join(repoRoot, 'web', 'package.json'));

export function loadPuppeteer() {
  return webRequire('puppeteer-core');
}

const Checks = {
  chromium: () =>
    chromiumPath() ? null : 'chromium not found: scripts/install-deps.sh installs it',
  puppeteer: () => {
    try {
      webRequire.resolve('puppeteer-core');
      return null;
    } catch {
      return 'puppeteer-core not found: run `npm ci --ignore-scripts` in web/';
    }
  },
  site: () =>
    existsSync(join(siteDir, 'index.html'))
      ? null
      : `site not found: ${siteDir}/index.html is missing (scripts/web.sh --no-serve builds it)`,
  desktop: () =>
    executable(desktopPath)
      ? null
      : `desktop game not found: ${desktopPath} ` +
        '(the native build makes it; PATHLET_DESKTOP names another)',
};

// The reason the first missing need gives, or false when all are there. Run directly (as ctest
// does), a missing need ends the process with the skip status before any test starts.
export function skipReason(needs) {
  for (const need of needs) {
    const reason = Checks[need]();
    if (!reason) continue;
    if (!process.env.NODE_TEST_CONTEXT) {
      console.error(`skipped: ${reason}`);
      process.exit(SkipStatus);
    }
    return reason;
  }
  return false;
}
