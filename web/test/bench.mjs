// The web build's figures beside their goals: the download (wasm, js, data and the rest of the
// site, raw and gzip), the first frame of the consent screen in a fresh browser context
// (navigation start to the end of the first frame callback in which the game drew, the median
// of several contexts), and the work of each frame while level 1 is driven at 1280x720 CSS
// pixels, pixel ratio 1, WebGL on SwiftShader (the time inside the game's frame callbacks:
// median, 95th percentile, and the frame rate). A benchmark reports: it fails only when it
// cannot measure.
//
//   node bench.mjs [--site DIR] [--url URL] [--runs N] [--drive-seconds S] [--json FILE]
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { PAGE_INSTRUMENTATION } from './lib/instrument.mjs';
import { GameSession, StepError } from './lib/game.mjs';
import { answerConsent, reachLevelOne, reachMenu } from './lib/flow.mjs';
import { PHONE_VIEWPORT, launchBrowser } from './lib/browser.mjs';
import { parseArgs, siteFiles, siteFolder } from './lib/options.mjs';
import { serveSite } from './lib/site_server.mjs';

const USAGE = `usage: node bench.mjs [--site DIR] [--url URL] [--runs N] [--drive-seconds S] [--json FILE]
  --site DIR         the built site (default $HITCHYARD_SITE, else build-web/site), measured for
                     its size and served on a free port of 127.0.0.1 unless --url is given
  --url URL          time a site already served there (sizes still come from --site)
  --runs N           fresh browser contexts timed to the first frame (default 5)
  --drive-seconds S  game seconds of level 1's drive to time (default 5)
  --json FILE        also write the figures as JSON
`;

const GOALS = { firstFrameMs: 500, rawBytes: 4.5e6, gzipBytes: 1.6e6, frameWorkMs: 5, fps: 60 };

const MB = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

/** Bytes of the site's files by kind, raw and gzip (level 9, as a server would send them). */
function downloadSizes(site) {
  const kinds = {};
  const files = siteFiles(site);
  for (const file of files) {
    const body = readFileSync(join(site, file));
    const ext = file.slice(file.lastIndexOf('.') + 1);
    const kind = ['wasm', 'js', 'data'].includes(ext) ? ext : 'other';
    const k = (kinds[kind] ??= { files: 0, raw: 0, gzip: 0 });
    k.files += 1;
    k.raw += body.length;
    k.gzip += gzipSync(body, { level: 9 }).length;
  }
  const total = Object.values(kinds).reduce(
    (t, k) => ({ files: t.files + k.files, raw: t.raw + k.raw, gzip: t.gzip + k.gzip }),
    {
      files: 0,
      raw: 0,
      gzip: 0,
    },
  );
  return { kinds, total };
}

function quantile(sorted, q) {
  if (!sorted.length) return NaN;
  const at = (sorted.length - 1) * q;
  const lo = Math.floor(at);
  const hi = Math.ceil(at);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - lo);
}

const median = (values) =>
  quantile(
    [...values].sort((a, b) => a - b),
    0.5,
  );

/** A page in a browser context of its own: nothing cached, nothing stored. */
async function freshPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE_VIEWPORT);
  await page.evaluateOnNewDocument(PAGE_INSTRUMENTATION);
  return { context, page };
}

/** Milliseconds from navigation start to the end of the game's first drawn frame. */
async function firstFrame(browser, url) {
  const { context, page } = await freshPage(browser);
  try {
    const s = await GameSession.open(page);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const until = Date.now() + 90_000;
    for (;;) {
      const at = await s
        .evaluate('window.__hitchyardTest ? window.__hitchyardTest.firstDrawAt : null')
        .catch(() => null);
      if (at !== null) {
        const reply = await s.probe();
        return { ms: at, scene: reply.error ? null : reply.scene };
      }
      if (Date.now() > until) throw new StepError('the first frame: the game drew nothing within 90 s');
      await s.settle();
    }
  } finally {
    await context.close();
  }
}

/** The work of each game frame while the steer-only autopilot drives level 1. */
async function driveLevelOne(browser, url, driveSeconds) {
  const { context, page } = await freshPage(browser);
  try {
    const s = await GameSession.open(page);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await s.waitForGame('the first load');
    await answerConsent(s);
    await reachMenu(s);
    await reachLevelOne(s);
    let from = null;
    let done = false;
    // The first half second (the tractor gathering speed, the first pedal press) is left out.
    await s.drive('driving level 1', {
      gameSeconds: 60,
      onFrame: async (r) => {
        from ??= r.time;
        const t = r.time - from;
        if (!done && t >= 0.5 && r.pilot.state === 'driving') {
          await s.evaluate('window.__hitchyardTest.recording = true');
        }
        if (!done && (t >= 0.5 + driveSeconds || r.pilot.state !== 'driving')) {
          done = true;
          await s.evaluate('window.__hitchyardTest.recording = false');
        }
      },
    });
    const frames = await s.evaluate('window.__hitchyardTest.frames');
    const renderer = await s.evaluate(`(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl ? gl.getParameter(gl.RENDERER) : 'no WebGL';
    })()`);
    if (frames.length < 10)
      throw new StepError(`driving level 1: only ${frames.length} game frames were timed`);
    const work = frames.map(([, ms]) => ms).sort((a, b) => a - b);
    const seconds = (frames[frames.length - 1][0] - frames[0][0]) / 1000;
    return {
      frames: frames.length,
      medianMs: quantile(work, 0.5),
      p95Ms: quantile(work, 0.95),
      maxMs: work[work.length - 1],
      fps: (frames.length - 1) / seconds,
      seconds,
      renderer,
    };
  } finally {
    await context.close();
  }
}

function table(rows) {
  const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => String(r[i] ?? '').length)));
  return rows
    .map((r) =>
      r
        .map((c, i) => String(c ?? '').padEnd(i < 3 ? widths[i] : 0))
        .join('  ')
        .trimEnd(),
    )
    .join('\n');
}

async function main() {
  const opts = parseArgs(process.argv.slice(2), ['site', 'url', 'runs', 'drive-seconds', 'json'], USAGE);
  const runs = Number(opts.runs ?? 5);
  const driveSeconds = Number(opts['drive-seconds'] ?? 5);
  if (!(runs >= 1) || !(driveSeconds > 0)) {
    process.stderr.write(USAGE);
    return 2;
  }
  const site = opts.url && !opts.site ? null : siteFolder(opts.site);
  const sizes = site ? downloadSizes(site) : null;
  const server = opts.url ? null : await serveSite(site);
  const url = opts.url ?? server.url;
  const chromium = await launchBrowser();
  try {
    const starts = [];
    for (let i = 0; i < runs; i += 1) starts.push(await firstFrame(chromium.browser, url));
    const drive = await driveLevelOne(chromium.browser, url, driveSeconds);
    const firstMs = median(starts.map((r) => r.ms));
    const verdict = (ok) => (ok ? 'ok' : 'over');
    const rows = [['figure', 'measured', 'goal', '']];
    if (sizes) {
      const { kinds, total } = sizes;
      rows.push([
        `download, raw (${total.files} files)`,
        `${MB(total.raw)} (${total.raw} B)`,
        `<= ${MB(GOALS.rawBytes)}`,
        verdict(total.raw <= GOALS.rawBytes),
      ]);
      rows.push([
        'download, gzip',
        `${MB(total.gzip)} (${total.gzip} B)`,
        `<= ${MB(GOALS.gzipBytes)}`,
        verdict(total.gzip <= GOALS.gzipBytes),
      ]);
      for (const kind of ['wasm', 'js', 'data', 'other']) {
        const k = kinds[kind];
        if (k)
          rows.push([
            `  ${kind}, raw / gzip (${k.files} file${k.files === 1 ? '' : 's'})`,
            `${MB(k.raw)} / ${MB(k.gzip)}`,
            '',
            '',
          ]);
      }
    }
    rows.push([
      `first frame (consent), median of ${runs}`,
      `${firstMs.toFixed(0)} ms`,
      `<= ${GOALS.firstFrameMs} ms`,
      verdict(firstMs <= GOALS.firstFrameMs),
    ]);
    rows.push(['  each context', starts.map((r) => r.ms.toFixed(0)).join(', ') + ' ms', '', '']);
    rows.push([
      `frame work driving level 1, median`,
      `${drive.medianMs.toFixed(2)} ms`,
      `<= ${GOALS.frameWorkMs} ms`,
      verdict(drive.medianMs <= GOALS.frameWorkMs),
    ]);
    rows.push([
      '  95th percentile / worst',
      `${drive.p95Ms.toFixed(2)} / ${drive.maxMs.toFixed(2)} ms`,
      `<= ${GOALS.frameWorkMs} ms`,
      verdict(drive.p95Ms <= GOALS.frameWorkMs),
    ]);
    rows.push([
      `frame rate driving level 1`,
      `${drive.fps.toFixed(1)} fps (${drive.frames} frames in ${drive.seconds.toFixed(1)} s)`,
      `${GOALS.fps} fps`,
      verdict(drive.fps >= GOALS.fps - 1.5),
    ]);
    process.stdout.write(
      `Hitchyard web build (${url}), MB = 10^6 bytes\n${table(rows)}\nWebGL: ${drive.renderer}\n`,
    );
    const wrongScene = starts.filter((r) => r.scene && r.scene !== 'Consent');
    if (wrongScene.length)
      process.stdout.write(`note: ${wrongScene.length} first frames were not of the consent screen\n`);
    if (opts.json) {
      writeFileSync(
        opts.json,
        `${JSON.stringify({ url, sizes, firstFrame: { medianMs: firstMs, runs: starts }, drive, goals: GOALS }, null, 2)}\n`,
      );
    }
    return 0;
  } catch (error) {
    process.stdout.write(`bench: ${error instanceof StepError ? error.message : error.stack}\n`);
    return 1;
  } finally {
    await chromium.close();
    await server?.close();
  }
}

process.exitCode = await main().catch((error) => {
  process.stderr.write(`bench: ${error.message}\n`);
  return 2;
});
