// What the test puts into every page before the page's own scripts run: it keeps every audio
// context the page makes (to read their state without touching them), and times the game's frame
// callbacks. A frame callback is the game's once a WebGL draw has happened inside it (the page's
// own animation draws no WebGL), and stays the game's: emscripten's main loop hands the same
// function to requestAnimationFrame every frame.
export const PAGE_INSTRUMENTATION = `(() => {
  const hy = (window.__hitchyardTest = {
    audio: [],
    firstDrawAt: null,
    gameFrames: 0,
    recording: false,
    frames: [],
  });
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (typeof Base !== 'function') continue;
    window[name] = class extends Base {
      constructor(...args) {
        super(...args);
        hy.audio.push(this);
      }
    };
  }
  let drew = false;
  for (const type of ['WebGLRenderingContext', 'WebGL2RenderingContext']) {
    const proto = window[type] && window[type].prototype;
    if (!proto) continue;
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = proto[name];
      proto[name] = function (...args) {
        drew = true;
        return draw.apply(this, args);
      };
    }
  }
  const game = new WeakSet();
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      drew = false;
      try {
        return callback(time);
      } finally {
        const end = performance.now();
        if (drew) game.add(callback);
        if (game.has(callback)) {
          hy.gameFrames += 1;
          if (hy.firstDrawAt === null && drew) hy.firstDrawAt = end;
          if (hy.recording) hy.frames.push([start, end - start]);
        }
      }
    });
})();`;
