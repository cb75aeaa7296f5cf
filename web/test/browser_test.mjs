// The web build in headless Chromium, driven by CDP touch events as a phone player would: the
// first launch's consent question (audio must run after that first tap), the main menu, a look
// at the tractor shop and back, PLAY, the modes, level 1, its mission panel, a drive steered by
// the steer-only autopilot with a real thumb on the gas pedal (and on the brake when it asks),
// the complete panel and NEXT; then a reload that keeps the progress, and a reload with the
// network gone that the service worker serves. Screenshots of every step go to a folder.
//
//   node browser_test.mjs [--site DIR] [--url URL] [--shots DIR]
import { PAGE_INSTRUMENTATION } from './lib/instrument.mjs';
import { GameSession, StepError } from './lib/game.mjs';
import { SCENES, answerConsent, reachLevelOne, reachMenu } from './lib/flow.mjs';
import { PHONE_VIEWPORT, launchBrowser } from './lib/browser.mjs';
import { REPO, parseArgs, siteFolder } from './lib/options.mjs';
import { serveSite } from './lib/site_server.mjs';
import { rmSync } from 'node:fs';
import { join } from 'node:path';

const USAGE = `usage: node browser_test.mjs [--site DIR] [--url URL] [--shots DIR]
  --site DIR   the built site (default $HITCHYARD_SITE, else build-web/site); served on a free
               port of 127.0.0.1 unless --url is given
  --url URL    test a site already served there (then the offline step cannot cut the server)
  --shots DIR  where the screenshots go (default $HITCHYARD_SHOTS, else build-web/test-shots)
Needs Chromium (on PATH, or in CHROMIUM) and puppeteer-core (npm ci in web/test).
`;

/** The values that a reload must find as they were. */
const KEPT = [
  'userConsent',
  'TermsShown',
  'DrivingChoiceShown',
  'Stars_Mode0Level1',
  'PlayerTotalCash',
  'unlockedLevelsMode1',
];

const passed = [];
const log = (line) => process.stdout.write(`${line}\n`);

function pass(check, detail = '') {
  passed.push(check);
  log(`ok   ${check}${detail ? `: ${detail}` : ''}`);
}

function fail(step, why) {
  throw new StepError(`${step}: ${why}`);
}

/** The states of every audio context the page made (SDL's included). */
function audioStates(s) {
  return s.evaluate(`(() => {
    const seen = new Set(window.__hitchyardTest ? window.__hitchyardTest.audio : []);
    const sdl = window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (sdl) seen.add(sdl);
    return [...seen].map((c) => c.state);
  })()`);
}

/** Whether IndexedDB holds the same prefs.dat as the game's /data folder. */
function storedAsInMemory(s) {
  return s.evaluate(
    `(async () => {
      const FS = window.Module && window.Module.FS;
      if (!FS) return { error: 'Module.FS is missing: the link must list FS in -sEXPORTED_RUNTIME_METHODS' };
      let memory;
      try {
        memory = FS.readFile('/data/prefs.dat');
      } catch (e) {
        return { error: 'the game has no /data/prefs.dat: ' + e };
      }
      const stored = await new Promise((done) => {
        const open = indexedDB.open('/data');
        open.onupgradeneeded = () => {
          open.transaction.abort();
          done(null);
        };
        open.onerror = () => done(null);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            db.close();
            return done(null);
          }
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/prefs.dat');
          get.onsuccess = () => {
            db.close();
            done(get.result ? new Uint8Array(get.result.contents) : null);
          };
          get.onerror = () => {
            db.close();
            done(null);
          };
        };
      });
      const same = !!stored && stored.length === memory.length && stored.every((b, i) => b === memory[i]);
      return { same, memoryBytes: memory.length, storedBytes: stored ? stored.length : null };
    })()`,
    { awaitPromise: true },
  );
}

/** Those of `files` (paths relative to the page) that the service worker's caches lack. */
function uncached(s, files) {
  return s.evaluate(
    `(async () => {
      const missing = [];
      for (const file of ${JSON.stringify(files)}) {
        if (!(await caches.match(new URL(file, location.href).href))) missing.push(file);
      }
      return missing;
    })()`,
    { awaitPromise: true },
  );
}

async function main() {
  const opts = parseArgs(process.argv.slice(2), ['site', 'url', 'shots'], USAGE);
  const site = opts.url && !opts.site ? null : siteFolder(opts.site);
  const shots = opts.shots ?? process.env.HITCHYARD_SHOTS ?? join(REPO, 'build-web', 'test-shots');
  const server = opts.url ? null : await serveSite(site);
  const url = opts.url ?? server.url;
  const chromium = await launchBrowser();
  const pageErrors = [];
  const consoleErrors = [];
  let s;
  let shot = 0;
  const screenshot = async (name) => {
    shot += 1;
    return s.screenshot(`${String(shot).padStart(2, '0')}-${name}`);
  };
  try {
    log(`browser test: ${url}${site ? ` (site ${site})` : ''}, screenshots in ${shots}`);
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument(PAGE_INSTRUMENTATION);
    page.on('pageerror', (e) => pageErrors.push(e.message));
    page.on('console', (m) => {
      if (m.type() === 'error') consoleErrors.push(m.text());
    });
    // Every file of the site the page fetched while online: the service worker must hold each.
    const fetched = new Set();
    page.on('requestfinished', (request) => {
      const response = request.response();
      const at = new URL(request.url());
      if (!response?.ok() || at.origin !== new URL(url).origin) return;
      const file = at.pathname.slice(new URL(url).pathname.length) || 'index.html';
      if (file !== 'sw.js') fetched.add(file);
    });
    // This run's pictures only: an older run's would read as this one's.
    rmSync(shots, { recursive: true, force: true });
    s = await GameSession.open(page, { shots });

    // The first launch.
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await s.waitForGame('the first load');
    let beforeTap = [];
    await answerConsent(s, {
      consentShown: async () => {
        await screenshot('consent');
        pass('the consent question on the first launch');
        beforeTap = await audioStates(s);
        if (beforeTap.includes('running')) {
          fail(
            'audio before the first tap',
            'an audio context runs before any tap, so the check after it would prove nothing',
          );
        }
      },
      consentAnswered: async () => {
        // A tap is a user activation only as it ends; the page resumes the context then.
        const from = (await s.probe()).time;
        let states = [];
        await s.waitFor(
          'audio after the first tap',
          {},
          async (r) => {
            states = await audioStates(s);
            return states.includes('running') || r.time - from > 3;
          },
          5,
        );
        if (!states.includes('running')) {
          fail(
            'audio after the first tap',
            `no audio context runs 3 s of game time after the first tap (states: ${JSON.stringify(states)}, before it: ${JSON.stringify(beforeTap)})`,
          );
        }
        pass(
          'audio running after the first tap',
          `before it ${JSON.stringify(beforeTap)}, after it ${JSON.stringify(states)}`,
        );
      },
    });
    await reachMenu(s, {
      firstLaunchShown: () => screenshot('menu-first-launch'),
      menuShown: async () => {
        await screenshot('menu');
        pass('the main menu after the consent answer and the first-launch question');
      },
    });

    // A look at the tractor shop, and back.
    await s.tap('PLAY on the main menu', 'PlayButton');
    await s.waitForButton('the tractor shop', SCENES.shop, 'SelectButton', 15);
    await screenshot('shop');
    await s.tap('back from the shop', 'BackButton');
    await s.waitForButton('back to the main menu', SCENES.menu, 'PlayButton', 15);
    pass('the tractor shop opens and goes back to the menu');

    // Into level 1.
    await reachLevelOne(s, {
      modesShown: () => screenshot('modes'),
      levelsShown: () => screenshot('levels'),
      missionShown: () => screenshot('mission'),
    });
    pass('PLAY, the shop, the first mode and level 1 open tap by tap');

    // One picture two seconds into the drive, the tractor under way.
    let driveStart = null;
    let drivingShot = false;
    const drive = await s.drive('driving level 1', {
      gameSeconds: 60,
      onFrame: async (r) => {
        driveStart ??= r.time;
        if (!drivingShot && r.time - driveStart > 2) {
          drivingShot = true;
          await screenshot('driving');
        }
      },
    });
    if (drive.gasPresses < 1)
      fail('driving level 1', 'the complete panel came without a thumb on the gas pedal');
    pass(
      'level 1 driven to its complete panel',
      `${drive.pilot.report}; gas pedal pressed ${drive.gasPresses}x, brake ${drive.brakePresses}x`,
    );
    await s.waitForButton('the complete panel', SCENES.level, 'NextButton', 15);
    await screenshot('complete');
    const completed = await s.probe({ prefs: KEPT });
    if (!(completed.prefs.Stars_Mode0Level1 >= 1))
      fail('the complete panel', `no stars stored for level 1: ${JSON.stringify(completed.prefs)}`);
    await s.tap('NEXT on the complete panel', 'NextButton');
    const next = await s.waitFor(
      'NEXT on the complete panel',
      { buttons: ['PlayButton'], active: ['CompletePanel'], prefs: KEPT },
      (r) => r.scene === SCENES.level && !r.active.CompletePanel && r.buttons.PlayButton?.tappable,
      20,
      "level 2's mission panel",
    );
    if (!(next.prefs.unlockedLevelsMode1 >= 2))
      fail('NEXT on the complete panel', `level 2 is not unlocked: ${JSON.stringify(next.prefs)}`);
    await screenshot('next-level');
    pass("NEXT opens level 2's mission", JSON.stringify(next.prefs));

    // The browser's back (a phone's back gesture) pauses a level in play and keeps the page.
    await s.tap("PLAY on level 2's mission", 'PlayButton');
    await s.waitForButton('level 2 in play', SCENES.level, 'PauseButton', 10);
    const address = page.url();
    await s.evaluate('history.back()');
    await s.waitFor(
      'the back gesture in level 2',
      { active: ['PausePanel'] },
      (r) => r.active.PausePanel,
      5,
      'the pause panel',
    );
    if (page.url() !== address) fail('the back gesture in level 2', `the page went to ${page.url()}`);
    await screenshot('back-pauses');
    pass('the browser\'s back pauses level 2 and stays on the page');

    // The progress must be in IndexedDB before the page goes: the page writes it back after
    // every save, asynchronously.
    let storage = null;
    await s
      .waitFor(
        'the progress written to IndexedDB',
        {},
        async () => {
          storage = await storedAsInMemory(s);
          if (storage.error) fail('the progress written to IndexedDB', storage.error);
          return storage.same;
        },
        10,
        "IndexedDB's copy of prefs.dat matching the game's",
      )
      .catch((error) => {
        const held =
          storage?.storedBytes == null
            ? 'IndexedDB holds no /data/prefs.dat'
            : `IndexedDB holds ${storage.storedBytes} bytes`;
        throw new StepError(
          `${error.message}: the game's file has ${storage?.memoryBytes} bytes, ${held} (is the folder written back after each save?)`,
        );
      });
    pass('the progress written back to IndexedDB', `${storage.storedBytes} bytes`);
    const kept = next.prefs;

    // A reload keeps it.
    await page.reload({ waitUntil: 'domcontentloaded' });
    await s.waitForGame('the reload');
    const reloaded = await s.waitFor(
      'the reload',
      { buttons: ['ConsentYesButton', 'PlayButton', 'FirstLaunchOkButton'], prefs: KEPT },
      (r) => {
        if (r.buttons.ConsentYesButton?.tappable) fail('the reload', 'the consent question was asked again');
        if (r.buttons.FirstLaunchOkButton?.tappable)
          fail('the reload', 'the first-launch question was asked again');
        return r.scene === SCENES.menu && r.buttons.PlayButton?.tappable;
      },
      20,
      'the main menu without the consent question',
    );
    await screenshot('reload-menu');
    for (const key of KEPT) {
      if (reloaded.prefs[key] !== kept[key])
        fail('the reload', `${key} was ${kept[key]}, after the reload ${reloaded.prefs[key]}`);
    }
    pass('a reload keeps the progress and asks nothing again', JSON.stringify(reloaded.prefs));

    // A second tab plays, but this one holds the game: the second does not save, and says why.
    const secondPage = await chromium.browser.newPage();
    await secondPage.setViewport(PHONE_VIEWPORT);
    const second = await GameSession.open(secondPage, { shots });
    await secondPage.goto(url, { waitUntil: 'domcontentloaded' });
    await second.waitForGame('a second tab');
    const elsewhere = await second.waitFor(
      'a second tab',
      {},
      (r) => r.saveProblem !== '',
      10,
      'a reason not to save',
    );
    if (!/another tab/.test(elsewhere.saveProblem))
      fail('a second tab', `it does not save for another reason: ${elsewhere.saveProblem}`);
    await second.screenshot(`${String(++shot).padStart(2, '0')}-second-tab`);
    await secondPage.close();
    const first = await s.probe();
    if (first.saveProblem) fail('a second tab', `the first tab stopped saving: ${first.saveProblem}`);
    pass('a second tab plays without saving and says why', elsewhere.saveProblem);

    // Offline: the service worker serves the reload.
    const files = [...fetched].sort();
    let missing = [];
    await s
      .waitFor(
        'the service worker',
        {},
        async () => {
          const controlled = await s.evaluate(
            '!!(navigator.serviceWorker && navigator.serviceWorker.controller)',
          );
          missing = controlled ? await uncached(s, files) : ['(no service worker controls the page)'];
          return missing.length === 0;
        },
        30,
        'every fetched file in the service worker cache',
      )
      .catch((error) => {
        throw new StepError(`${error.message}; missing: ${missing.join(', ')}`);
      });
    pass(
      'the service worker controls the page and holds every file it fetched',
      `${files.length} files: ${files.join(', ')}`,
    );
    server?.goOffline();
    const offline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
    await s.cdp.send('Network.enable');
    await s.cdp.send('Network.emulateNetworkConditions', offline);
    for (const target of chromium.browser.targets().filter((t) => t.type() === 'service_worker')) {
      const worker = await target.createCDPSession();
      await worker.send('Network.enable');
      await worker.send('Network.emulateNetworkConditions', offline);
    }
    await page.reload({ waitUntil: 'domcontentloaded' }).catch((error) => {
      throw new StepError(`the offline reload: the page did not load: ${error.message}`);
    });
    await s.waitForGame('the offline reload', 60);
    const offlineMenu = await s.waitForButton('the offline reload', SCENES.menu, 'PlayButton', 20);
    await screenshot('offline-menu');
    const servedBy = await s.evaluate('!!navigator.serviceWorker.controller');
    if (!servedBy) fail('the offline reload', 'no service worker controls the page');
    pass(
      'offline, the reload comes from the service worker and reaches the menu',
      `scene ${offlineMenu.scene}${server ? `; ${server.state.refused} requests refused by the server while offline` : ''}`,
    );
    // A phone's two shapes at pixel ratio 3: held sideways the game draws at the device's
    // pixels; held upright the page asks to turn the phone.
    const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    await page.setViewport({ width: 844, height: 390, ...phone });
    const landscape = await s.waitFor(
      'a phone held sideways',
      {},
      (r) => r.screen.width === 844 * 3 && r.screen.height === 390 * 3,
      10,
      'the game drawing 2532 x 1170 device pixels',
    );
    await screenshot('phone-landscape');
    const turnShown = () => s.evaluate(`getComputedStyle(document.getElementById('turn')).display !== 'none'`);
    if (await turnShown()) fail('a phone held sideways', 'the turn-your-phone picture covers the game');
    pass('a phone held sideways draws at its pixel ratio', `${landscape.screen.width} x ${landscape.screen.height}`);
    await page.setViewport({ width: 390, height: 844, ...phone });
    await s.page.waitForFunction(`getComputedStyle(document.getElementById('turn')).display !== 'none'`, {
      timeout: 10000,
    }).catch(() => fail('a phone held upright', 'no turn-your-phone picture'));
    await screenshot('phone-portrait');
    pass('a phone held upright shows the turn-your-phone picture');

    // YES on the menu's exit question ends the game, and the page thanks the player.
    await page.setViewport(PHONE_VIEWPORT);
    await s.waitForButton('the menu held sideways again', SCENES.menu, 'ExitButton', 20);
    await s.tap('EXIT on the main menu', 'ExitButton');
    await s.waitForButton('the exit question', SCENES.menu, 'ExitYesButton', 10);
    await s.tap('YES on the exit question', 'ExitYesButton');
    await s.page
      .waitForFunction(`!document.getElementById('thanks').hidden`, { timeout: 10000 })
      .catch(() => fail('YES on the exit question', 'no thanks page'));
    await screenshot('thanks');
    pass('YES on the exit question ends the game with the thanks page');
    if (pageErrors.length)
      log(
        `note: the page reported ${pageErrors.length} uncaught errors: ${pageErrors.slice(0, 5).join(' | ')}`,
      );
    log(`browser test: ${passed.length} passed, 0 failed`);
    return 0;
  } catch (error) {
    const named = error instanceof StepError ? error.message : `unexpected: ${error.stack ?? error}`;
    log(`FAIL ${named}`);
    try {
      if (s) await screenshot('failure');
    } catch {
      // The page may be gone.
    }
    if (s?.lastReply) log(`  the game's last answer: ${JSON.stringify(s.lastReply).slice(0, 600)}`);
    if (pageErrors.length) log(`  page errors: ${pageErrors.slice(-5).join(' | ')}`);
    if (consoleErrors.length) log(`  console errors: ${consoleErrors.slice(-5).join(' | ')}`);
    log(`browser test: ${passed.length} passed, 1 failed`);
    return 1;
  } finally {
    await chromium.close();
    await server?.close();
  }
}

process.exitCode = await main().catch((error) => {
  process.stderr.write(`browser test: ${error.message}\n`);
  return 2;
});
