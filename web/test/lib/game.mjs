// The game in a page, as the browser test and the benchmark see it: the probe's answers (through
// the page's Module.ccall, read by CDP with no user gesture, so reading never unlocks audio),
// waits in game time, and taps and held thumbs as real CDP touch events at the centres the probe
// gives.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

/** A failure that names the step it happened in. */
export class StepError extends Error {}

const wallCap = (gameSeconds) => 30 + gameSeconds * 8;

export class GameSession {
  /** `page` is puppeteer's; the session is a CDP session of that page. */
  constructor(page, cdp, { shots = null } = {}) {
    this.page = page;
    this.cdp = cdp;
    this.shots = shots;
    this.touches = new Map();
    this.lastReply = null;
    if (shots) mkdirSync(shots, { recursive: true });
  }

  static async open(page, options) {
    const cdp = await page.createCDPSession();
    await cdp.send('Runtime.enable');
    return new GameSession(page, cdp, options);
  }

  /** The value of `expression` in the page, never as a user gesture. */
  async evaluate(expression, { awaitPromise = false, timeoutMs = 30_000 } = {}) {
    let timer;
    const timeout = new Promise((_, fail) => {
      timer = setTimeout(
        () => fail(new Error(`the page did not answer within ${timeoutMs / 1000} s`)),
        timeoutMs,
      );
    });
    try {
      const result = await Promise.race([
        this.cdp.send('Runtime.evaluate', {
          expression,
          returnByValue: true,
          awaitPromise,
          userGesture: false,
        }),
        timeout,
      ]);
      if (result.exceptionDetails) {
        const e = result.exceptionDetails;
        throw new Error(e.exception?.description ?? e.text ?? 'an exception in the page');
      }
      return result.result.value;
    } finally {
      clearTimeout(timer);
    }
  }

  /** Resolves after the page's next animation frame. */
  nextFrame() {
    return this.evaluate('new Promise((done) => requestAnimationFrame(() => done(true)))', {
      awaitPromise: true,
    });
  }

  /**
   * The probe's reply to `query`, with the canvas's CSS box and the visual viewport, so that the
   * rects become viewport points for touches.
   */
  async probe(query = {}) {
    const expression = `(() => {
      const M = window.Module;
      if (!M) return { missing: 'window.Module' };
      if (typeof M._hy_test_probe !== 'function') return { missing: '_hy_test_probe' };
      if (typeof M.ccall !== 'function') return { missing: 'ccall' };
      const canvas = document.getElementById('canvas');
      if (!canvas) return { missing: 'canvas' };
      const box = canvas.getBoundingClientRect();
      const view = window.visualViewport ?? { scale: 1, offsetLeft: 0, offsetTop: 0 };
      const query = Object.assign(${JSON.stringify(query)}, { css: { width: box.width, height: box.height } });
      return {
        reply: JSON.parse(M.ccall('hy_test_probe', 'string', ['string'], [JSON.stringify(query)])),
        box: { left: box.left, top: box.top, width: box.width, height: box.height },
        view: { scale: view.scale, left: view.offsetLeft, top: view.offsetTop },
      };
    })()`;
    const answer = await this.evaluate(expression);
    if (answer.missing) {
      const why = {
        'window.Module': 'the page has no window.Module (not loaded yet?)',
        _hy_test_probe:
          'Module._hy_test_probe is missing: the link must list _hy_test_probe in -sEXPORTED_FUNCTIONS',
        ccall: 'Module.ccall is missing: the link must list ccall in -sEXPORTED_RUNTIME_METHODS',
        canvas: 'the page has no <canvas id="canvas">',
      }[answer.missing];
      return { error: why, missing: answer.missing };
    }
    this.box = answer.box;
    this.view = answer.view;
    this.lastReply = answer.reply;
    return answer.reply;
  }

  /** A point of the canvas (CSS pixels from its top left) as a point of the viewport for CDP. */
  toViewport(x, y) {
    const { box, view } = this;
    return { x: (box.left + x - view.left) * view.scale, y: (box.top + y - view.top) * view.scale };
  }

  /** Waits until the page's game answers the probe (a load, a reload), up to `wallSeconds`. */
  async waitForGame(step, wallSeconds = 90) {
    const until = Date.now() + wallSeconds * 1000;
    let last = 'nothing';
    for (;;) {
      let reply;
      try {
        reply = await this.probe();
      } catch (error) {
        reply = { error: error.message };
      }
      if (!reply.error) return reply;
      // A missing export never comes: say so at once.
      if (reply.missing === '_hy_test_probe' || reply.missing === 'ccall') {
        const ready = await this.evaluate('!!(window.Module && window.Module.calledRun)').catch(() => false);
        if (ready) throw new StepError(`${step}: ${reply.error}`);
      }
      last = reply.error;
      if (Date.now() > until)
        throw new StepError(`${step}: the game did not start within ${wallSeconds} s (${last})`);
      await this.settle();
    }
  }

  /** Lets the page run a frame, or, while it has none to run (loading), a moment. */
  async settle() {
    try {
      await this.evaluate(
        'new Promise((done) => { requestAnimationFrame(() => done(true)); setTimeout(() => done(true), 100); })',
        {
          awaitPromise: true,
          timeoutMs: 10_000,
        },
      );
    } catch {
      // A page being replaced (a reload) answers nothing: ask again.
    }
  }

  /**
   * Polls the probe once a frame until `until(reply)` holds; fails after `gameSeconds` of the
   * game's own clock (the game runs slower than real time when frames are slow), or when its
   * clock stands still for far longer than that.
   */
  async waitFor(step, query, until, gameSeconds, what = 'the condition') {
    const started = Date.now();
    let reply = await this.probe(query);
    if (reply.error) throw new StepError(`${step}: ${reply.error}`);
    const from = reply.time;
    for (;;) {
      if (await until(reply)) return reply;
      if (reply.time - from > gameSeconds) {
        throw new StepError(
          `${step}: ${what} not reached after ${gameSeconds} s of game time (scene '${reply.scene}')`,
        );
      }
      if ((Date.now() - started) / 1000 > wallCap(gameSeconds)) {
        throw new StepError(
          `${step}: ${what} not reached after ${Math.round((Date.now() - started) / 1000)} s of real time; ` +
            `the game's clock moved only ${(reply.time - from).toFixed(2)} s (frame ${reply.frame}, scene '${reply.scene}')`,
        );
      }
      await this.nextFrame();
      reply = await this.probe(query);
      if (reply.error) throw new StepError(`${step}: ${reply.error}`);
    }
  }

  /** Waits until scene `scene` is active and the button `button` can be tapped. */
  async waitForButton(step, scene, button, gameSeconds = 15) {
    return this.waitFor(
      step,
      { buttons: [button] },
      (r) => r.scene === scene && !r.loading && r.buttons[button]?.tappable === true,
      gameSeconds,
      `scene '${scene}' with '${button}' to tap`,
    );
  }

  async dispatchTouches(type) {
    const touchPoints = [...this.touches.entries()].map(([id, p]) => ({
      id,
      x: p.x,
      y: p.y,
      radiusX: 4,
      radiusY: 4,
      force: 1,
    }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  /** A finger `id` goes down at the centre of a rect the probe gave; others stay where they are. */
  async touchDown(id, rect) {
    this.touches.set(id, this.toViewport(rect.centreX, rect.centreY));
    await this.dispatchTouches('touchStart');
  }

  async touchUp(id) {
    if (!this.touches.delete(id)) return;
    await this.dispatchTouches('touchEnd');
  }

  /** A tap on the named button: down at its centre, a frame, up. It must be tappable now. */
  async tap(step, button) {
    const reply = await this.probe({ buttons: [button] });
    const found = reply.buttons?.[button];
    if (!found || !found.tappable) {
      throw new StepError(`${step}: cannot tap '${button}': ${found?.error ?? reply.error ?? 'no answer'}`);
    }
    const id = 90;
    await this.touchDown(id, found);
    await this.nextFrame();
    await this.touchUp(id);
    await this.nextFrame();
    return found;
  }

  /** Writes the page as it looks now to SHOTS/name.png. */
  async screenshot(name) {
    if (!this.shots) return null;
    const path = join(this.shots, `${name}.png`);
    await this.page.screenshot({ path });
    return path;
  }

  /** Starts the steer-only autopilot on the level in play. */
  async startPilot(step) {
    const answer = await this.evaluate(`(() => {
      const M = window.Module;
      if (!M || typeof M._hy_test_steer_only_autopilot !== 'function')
        return { error: 'Module._hy_test_steer_only_autopilot is missing: the link must list it in -sEXPORTED_FUNCTIONS' };
      return JSON.parse(M.ccall('hy_test_steer_only_autopilot', 'string', [], []));
    })()`);
    if (!answer.ok) throw new StepError(`${step}: the steer-only autopilot did not start: ${answer.error}`);
  }

  /**
   * Drives the level in play: the steer-only autopilot steers, and a thumb holds the gas pedal
   * (another the brake) while the autopilot wants it, pressed where the probe shows the pedal and
   * lifted wherever it went down (the controls hide as the tractor parks). Ends when the complete
   * panel shows. `onFrame(reply)` runs once a frame.
   */
  async drive(step, { gameSeconds = 60, onFrame = null } = {}) {
    await this.startPilot(step);
    const thumbs = [
      { id: 1, pedal: 'GasPedal', wants: 'gas', down: false, presses: 0 },
      { id: 2, pedal: 'BrakePedal', wants: 'brake', down: false, presses: 0 },
    ];
    const query = { buttons: ['GasPedal', 'BrakePedal'], active: ['CompletePanel'] };
    let pilot = null;
    const act = async (r) => {
      pilot = r.pilot;
      if (r.active.CompletePanel) return true;
      if (pilot.state === 'gave up') throw new StepError(`${step}: the autopilot gave up: ${pilot.report}`);
      for (const thumb of thumbs) {
        const want = pilot[thumb.wants] > 0;
        if (want === thumb.down) continue;
        if (want) {
          const pedal = r.buttons[thumb.pedal];
          if (!pedal?.tappable) continue;
          await this.touchDown(thumb.id, pedal);
          thumb.presses += 1;
        } else {
          await this.touchUp(thumb.id);
        }
        thumb.down = want;
      }
      if (onFrame) await onFrame(r);
      return false;
    };
    let reply;
    try {
      reply = await this.waitFor(step, query, act, gameSeconds, 'the complete panel');
    } catch (error) {
      if (error instanceof StepError && pilot && !error.message.includes('autopilot')) {
        error.message += `; the autopilot: ${pilot.state}, ${pilot.report}`;
      }
      throw error;
    } finally {
      for (const thumb of thumbs) await this.touchUp(thumb.id).catch(() => {});
    }
    return { reply, pilot, gasPresses: thumbs[0].presses, brakePresses: thumbs[1].presses };
  }
}
