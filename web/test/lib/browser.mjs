// Starts Debian's Chromium headless for the browser test and the benchmark: WebGL on SwiftShader
// (without these flags Chromium falls back to a slower deprecated renderer), no background
// networking (this machine's closed network refuses it, many connections at a time), a fresh
// profile, and audio that waits for the player's first tap. Found on PATH or in CHROMIUM.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const NAMES = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];

/** The browser to drive: $CHROMIUM, else the first of NAMES on PATH. */
export function findChromium() {
  const runnable = (path) => {
    try {
      accessSync(path, constants.X_OK);
      return true;
    } catch {
      return false;
    }
  };
  if (process.env.CHROMIUM) {
    if (!runnable(process.env.CHROMIUM)) throw new Error(`CHROMIUM=${process.env.CHROMIUM} cannot be run`);
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH ?? '').split(delimiter).filter(Boolean)) {
    for (const name of NAMES) {
      if (runnable(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error(
    `no Chromium found: none of ${NAMES.join(', ')} is on PATH; install Debian's chromium or set CHROMIUM`,
  );
}

/** Chromium's switches for these runs. */
export function chromiumArgs() {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--disable-default-apps',
    '--disable-domain-reliability',
    '--no-first-run',
    '--no-default-browser-check',
    // Sound waits for the page's first user activation, as in a player's Chrome (headless runs
    // let it start at once unless told), so the check after the first tap means something.
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium refuses to start as root with its sandbox; players are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

/** The page's size: a landscape phone of 1280x720 CSS pixels at pixel ratio 1, touch only. */
export const PHONE_VIEWPORT = {
  width: 1280,
  height: 720,
  deviceScaleFactor: 1,
  hasTouch: true,
  isMobile: true,
  isLandscape: true,
};

/** Starts the browser with a profile folder of its own; close() ends it and removes the folder. */
export async function launchBrowser(extra = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'hitchyard-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      userDataDir: profile,
      args: chromiumArgs(),
      defaultViewport: PHONE_VIEWPORT,
      protocolTimeout: 120_000,
      ...extra,
    });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
