// Checks the web page in headless Chromium against a stand-in game (fake_game/): the loading
// bar, the canvas in the safe area at the pixel ratio, the turn picture when upright, sound
// unlocked by the first tap, the back gesture, the pause while hidden, saves kept across a
// reload (one write to IndexedDB at a time), a second tab that does not save, the thanks page,
// and a reload with the network gone, served by the service worker. Writes screenshots.
//
//   node web/test/page_check.mjs [--icons PATH/hitchyard_icons] [--out DIR]
//
// Needs `npm ci` in web/test (puppeteer-core) and chromium on PATH (or $CHROMIUM).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const pageDir = path.join(repo, 'web/page');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && process.argv[at + 1] ? process.argv[at + 1] : fallback;
}
const iconsTool = option('--icons', path.join(repo, 'build/app/icons/hitchyard_icons'));
const outDir = option('--out', path.join(os.tmpdir(), 'hitchyard-page-check'));
fs.mkdirSync(outDir, { recursive: true });

// ---- The site: the page's files, the icons, the stand-in game ------------------------------

const site = fs.mkdtempSync(path.join(os.tmpdir(), 'hitchyard-site-'));
for (const name of ['index.html', 'style.css', 'page.js', 'sw.js', 'manifest.webmanifest']) {
  fs.copyFileSync(path.join(pageDir, name), path.join(site, name));
}
execFileSync(iconsTool, [path.join(site, 'icons')], { stdio: 'ignore' });
const fakeDir = path.join(here, 'fake_game');
fs.writeFileSync(
  path.join(site, 'hitchyard.js'),
  [path.join(fakeDir, 'head.js'), path.join(pageDir, 'pre.js'), path.join(fakeDir, 'tail.js')]
    .map((file) => fs.readFileSync(file, 'utf8'))
    .join('\n'),
);
// An empty wasm module with a large custom section, so the bar has bytes to count.
function wasmWithPadding(bytes) {
  const name = Buffer.from('padding');
  const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.alloc(bytes, 7)]);
  const size = [];
  for (let n = payload.length; ; ) {
    const low = n & 0x7f;
    n >>>= 7;
    size.push(n ? low | 0x80 : low);
    if (!n) break;
  }
  return Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0]), Buffer.from(size), payload]);
}
fs.writeFileSync(path.join(site, 'hitchyard.wasm'), wasmWithPadding(1_500_000));
fs.writeFileSync(path.join(site, 'hitchyard.data'), Buffer.alloc(600_000, 3));
const precache = execFileSync('python3', [path.join(pageDir, 'make_precache.py'), site], {
  encoding: 'utf8',
});
const fileCount = Number(/(\d+) files/.exec(precache)[1]);
const firstVersion = /version (\w+)/.exec(precache)[1];

// ---- A server that can hold the wasm halfway -------------------------------------------------

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream',
};
let releaseWasm = null;
let wasmHeld = null;
const sockets = new Set();
const server = http.createServer(async (request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
  const file = path.join(site, name);
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  const body = fs.readFileSync(file);
  response.writeHead(200, {
    'Content-Type': types[path.extname(name)] || 'application/octet-stream',
    'Content-Length': body.length,
    'Cache-Control': 'no-cache',
  });
  if (name === 'hitchyard.wasm' && wasmHeld) {
    response.write(body.subarray(0, body.length >> 1));
    await wasmHeld;
    response.end(body.subarray(body.length >> 1));
    return;
  }
  response.end(body);
});
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

// ---- The browser -----------------------------------------------------------------------------

// Started as the browser test starts it; puppeteer's own page size, as every check sets the
// shape it needs.
const chromium = await launchBrowser({ defaultViewport: { width: 800, height: 600 } });
const browser = chromium.browser;

const failures = [];
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures.push(what);
}

// Reads page state as the page would see it, not as a user gesture (puppeteer's own evaluate
// counts as one and would unlock the sound by itself).
async function read(page, expression) {
  const cdp = await page.createCDPSession();
  try {
    const result = await cdp.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  } finally {
    await cdp.detach();
  }
}
async function waitFor(page, expression, what, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    try {
      if (await read(page, expression)) return true;
    } catch {
      // The page is between documents: ask again.
    }
    if (Date.now() > until) {
      check(what, false, `timed out waiting for ${expression}`);
      return false;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
async function shot(page, name) {
  const file = path.join(outDir, name + '.png');
  await page.screenshot({ path: file });
  console.log(`     screenshot ${file}`);
}

const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
// A phone's rounded corners and cut-out, held sideways.
const insets = { top: 0, left: 47, right: 47, bottom: 21 };

async function openGame(page) {
  await page.setViewport(landscape);
  const cdp = await page.createCDPSession();
  let insetsShown = true;
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  } catch {
    insetsShown = false;
  }
  return insetsShown;
}
const started = 'window.fakeGame && fakeGame.frames > 2 && document.getElementById("loading").classList.contains("done")';

try {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') console.log(`     page: ${message.text()}`);
  });
  const insetsShown = await openGame(page);
  const box = insetsShown ? insets : { top: 0, left: 0, right: 0, bottom: 0 };
  if (!insetsShown) console.log('     (this Chromium cannot emulate safe-area insets: checked with none)');

  // Loading: the wasm stops halfway, the bar shows it.
  wasmHeld = new Promise((resolve) => (releaseWasm = resolve));
  await page.goto(origin, { waitUntil: 'domcontentloaded' });
  await waitFor(page, 'parseFloat(document.getElementById("loading-fill").style.width) >= 20', 'the bar moves');
  const barShare = await read(page, 'parseFloat(document.getElementById("loading-fill").style.width)');
  check('the loading bar shows the bytes that came', barShare >= 20 && barShare <= 80, `${barShare} %`);
  await shot(page, 'loading');
  releaseWasm();
  wasmHeld = null;
  await waitFor(page, started, 'the game starts and the loading bar goes');
  await shot(page, 'landscape');

  const layout = await read(
    page,
    `(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height,
               turn: getComputedStyle(document.getElementById('turn')).display,
               scrollable: document.scrollingElement.scrollHeight > innerHeight }; })()`,
  );
  const wantWidth = landscape.width - box.left - box.right;
  const wantHeight = landscape.height - box.top - box.bottom;
  check(
    'the canvas fills the safe area',
    layout.left === box.left && layout.top === box.top && layout.width === wantWidth && layout.height === wantHeight,
    JSON.stringify(layout),
  );
  check('the game draws at CSS size x pixel ratio', layout.w === wantWidth * 3 && layout.h === wantHeight * 3);
  check('no turn picture sideways, no scrolling', layout.turn === 'none' && !layout.scrollable);
  check('the first tab holds the game', (await read(page, 'fakeGame.otherTabAtMain')) === false);

  // Sound: suspended until the first tap, running after it.
  const soundBefore = await read(page, 'Module.SDL2.audioContext.state + " " + navigator.userActivation.hasBeenActive');
  check('sound waits for a tap', soundBefore.startsWith('suspended'), soundBefore);
  await page.touchscreen.tap(420, 200);
  await waitFor(page, 'Module.SDL2.audioContext.state === "running"', 'the first tap starts the sound');
  await waitFor(page, 'document.fullscreenElement === document.documentElement', 'the first tap goes fullscreen');

  // Back: the game hears it, the page stays.
  const before = await read(page, 'location.href');
  await read(page, 'history.back()');
  await waitFor(page, 'fakeGame.log.includes("back")', 'a back gesture reaches the game');
  await waitFor(page, 'history.state && history.state.hitchyard === "back"', 'the back guard goes on again');
  check('back does not leave the page', (await read(page, 'location.href')) === before);

  // Saves: five at once make one write and one more after it, never two at a time.
  await read(page, 'for (let i = 0; i < 5; ++i) fakeGame.save("k" + i, i)');
  await waitFor(page, 'fakeGame.syncs.writes > 0 && fakeGame.syncs.inFlight === 0', 'the writes end');
  const syncs = await read(page, 'fakeGame.syncs');
  check('saves are written back one at a time, the last one landing', syncs.writes === 2 && syncs.mostInFlight === 1, JSON.stringify(syncs));

  // A second tab plays without saving.
  const second = await browser.newPage();
  await openGame(second);
  await second.goto(origin, { waitUntil: 'domcontentloaded' });
  await waitFor(second, started, 'a second tab starts');
  check('a second tab knows another holds the game', (await read(second, 'fakeGame.otherTabAtMain')) === true);
  await read(second, 'fakeGame.save("k0", 99)');
  await new Promise((resolve) => setTimeout(resolve, 200));
  check('a second tab writes nothing', (await read(second, 'fakeGame.syncs.writes')) === 0);
  await second.close();

  // Upright: the turn picture, and the game pauses.
  await page.setViewport(portrait);
  await waitFor(page, 'fakeGame.log[fakeGame.log.length - 1] === "hidden"', 'upright pauses the game');
  check('the turn picture shows upright', (await read(page, 'getComputedStyle(document.getElementById("turn")).display')) === 'flex');
  await shot(page, 'portrait');
  await page.setViewport(landscape);
  await waitFor(page, 'fakeGame.log[fakeGame.log.length - 1] === "shown"', 'sideways again the game comes back');
  await waitFor(page, 'Module.SDL2.audioContext.state === "running"', 'and its sound');
  await waitFor(page, `document.getElementById('canvas').width === ${wantWidth * 3}`, 'the canvas follows the turns');

  // Hidden: paused, silent, saved.
  const writesBefore = await read(page, 'fakeGame.syncs.writes');
  await read(page, `Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
                    document.dispatchEvent(new Event('visibilitychange'))`);
  await waitFor(page, 'fakeGame.log[fakeGame.log.length - 1] === "hidden"', 'a hidden page pauses the game');
  await waitFor(page, 'Module.SDL2.audioContext.state === "suspended"', 'a hidden page is silent');
  await waitFor(page, `fakeGame.syncs.writes > ${writesBefore}`, 'a hidden page writes the store back');
  await read(page, `delete document.visibilityState; document.dispatchEvent(new Event('visibilitychange'))`);
  await waitFor(page, 'fakeGame.log[fakeGame.log.length - 1] === "shown"', 'a shown page resumes the game');

  // A reload keeps what was saved.
  await waitFor(page, 'fakeGame.syncs.inFlight === 0', 'the last write ends');
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitFor(page, started, 'the game starts again after a reload');
  check('a reload keeps the saved game', (await read(page, 'JSON.stringify(fakeGame.prefs)')) === '{"k0":0,"k1":1,"k2":2,"k3":3,"k4":4}',
    await read(page, 'JSON.stringify(fakeGame.prefs)'));

  // Offline: the worker holds every file; with the server gone the game still loads.
  await waitFor(
    page,
    `navigator.serviceWorker.controller !== null && caches.keys().then(async (names) => names.length === 1 &&
       (await (await caches.open(names[0])).keys()).length === ${fileCount})`,
    'the service worker keeps every file',
    20000,
  );
  // Installable: a manifest Chromium reads without complaint, its icons, the worker.
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  check('the manifest reads cleanly', manifest.errors.length === 0 && manifest.data.includes('"fullscreen"'),
    JSON.stringify(manifest.errors));
  const installable = await cdp.send('Page.getInstallabilityErrors');
  check('the page can be installed', installable.installabilityErrors.length === 0,
    JSON.stringify(installable.installabilityErrors));
  await cdp.detach();
  check('the cache is named by the site version', (await read(page, 'caches.keys()')).join() === 'hitchyard-' + firstVersion);

  // A new version of the site replaces the kept files.
  fs.appendFileSync(path.join(site, 'style.css'), '\n/* another build */\n');
  const rebuilt = execFileSync('python3', [path.join(pageDir, 'make_precache.py'), site], { encoding: 'utf8' });
  const nextVersion = /version (\w+)/.exec(rebuilt)[1];
  check('a changed file makes a new version', nextVersion !== firstVersion);
  await read(page, 'navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true)');
  await waitFor(
    page,
    `caches.keys().then(async (names) => names.join() === 'hitchyard-${nextVersion}' &&
       (await (await caches.open(names[0])).match('style.css')).text()).then((css) => !!css && css.includes('another build'))`,
    'the new version replaces the old cache',
    20000,
  );

  await new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
  });
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitFor(page, started, 'the game loads offline from the service worker');
  await shot(page, 'offline');

  // The end: the thanks page, and PLAY AGAIN starts over.
  await read(page, 'fakeGame.quit()');
  await waitFor(page, '!document.getElementById("thanks").hidden', 'the thanks page shows');
  check('the canvas goes with the game', (await read(page, 'getComputedStyle(document.getElementById("stage")).display')) === 'none');
  await shot(page, 'thanks');
  await page.click('#play-again');
  await waitFor(page, started, 'PLAY AGAIN starts the game again');
} catch (error) {
  check('the check ran to its end', false, error.stack || String(error));
} finally {
  await chromium.close();
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
}

console.log(failures.length ? `${failures.length} failed` : 'all passed');
process.exit(failures.length ? 1 : 0);
