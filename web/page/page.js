// The page around the game: loads it with a progress bar, keeps the screen the game's (audio
// unlocked by the first tap, fullscreen and landscape where the browser allows, the back gesture
// pausing instead of leaving, a pause while hidden or held upright), opens links, shows the
// thanks page when the game ends, and lets a service worker keep every file for offline play.
// The game reaches it through window.hitchyardPage; pre.js adds the saved game to that object.
(function () {
  'use strict';

  var script = document.currentScript;
  var gameScript = (script && script.getAttribute('data-game')) || 'hitchyard.js';
  var wasmFile = gameScript.replace(/\.js$/, '.wasm');

  var page = (window.hitchyardPage = window.hitchyardPage || {});
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var statusLine = document.getElementById('loading-status');
  var thanks = document.getElementById('thanks');
  var thanksLine = document.getElementById('thanks-line');
  var playAgain = document.getElementById('play-again');

  function ignore() {}

  // ---- Loading --------------------------------------------------------------------------------

  // Bytes of the two big files (the wasm and the packed data), and the run dependencies.
  var bytes = { wasm: [0, 0], data: [0, 0] };
  var mostDependencies = 0;
  var shown = 0;
  var started = false;
  var failed = false;

  function showLoading() {
    if (failed) return;
    var loaded = bytes.wasm[0] + bytes.data[0];
    var total = bytes.wasm[1] + bytes.data[1];
    // The bar never goes back, and only the end of the start fills it.
    var share = total > 0 ? Math.min(0.97, loaded / total) : 0;
    if (started) share = 1;
    shown = Math.max(shown, share);
    var percent = Math.round(shown * 100);
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    statusLine.textContent = started ? 'STARTING' : 'LOADING ' + percent + '%';
  }

  function showProblem(text) {
    failed = true;
    loading.classList.remove('done');
    statusLine.classList.add('problem');
    statusLine.textContent = text;
  }

  // Counts the bytes of a response as they arrive. A compressed response's length is of the
  // compressed bytes: the count is scaled as wasm usually shrinks.
  function counted(response, into) {
    var length = Number(response.headers.get('Content-Length')) || 0;
    var packed = !!response.headers.get('Content-Encoding');
    into[1] = packed ? length * 3 : length;
    if (!response.body || typeof ReadableStream !== 'function') return response;
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            into[0] = into[1] = Math.max(into[0], into[1]);
            showLoading();
            controller.close();
            return;
          }
          into[0] += part.value.byteLength;
          if (into[0] > into[1]) into[1] = into[0];
          showLoading();
          controller.enqueue(part.value);
        });
      },
      cancel: function (why) {
        return reader.cancel(why);
      },
    });
    return new Response(stream, { headers: { 'Content-Type': 'application/wasm' } });
  }

  // The wasm is fetched at once, beside the game's script, and compiled while it arrives.
  var wasmResponse = fetch(wasmFile, { credentials: 'same-origin' });
  // A failed fetch is reported where the game's script asks for the wasm, not as a stray error.
  wasmResponse.catch(ignore);

  function instantiateWasm(imports, receive) {
    wasmResponse
      .then(function (response) {
        if (!response.ok) throw new Error(wasmFile + ': HTTP ' + response.status);
        var body = counted(response, bytes.wasm);
        if (WebAssembly.instantiateStreaming) {
          return WebAssembly.instantiateStreaming(body, imports).catch(function () {
            // A browser that cannot compile a stream compiles the whole file.
            return fetch(wasmFile, { credentials: 'same-origin' })
              .then(function (again) {
                return again.arrayBuffer();
              })
              .then(function (buffer) {
                return WebAssembly.instantiate(buffer, imports);
              });
          });
        }
        return body.arrayBuffer().then(function (buffer) {
          return WebAssembly.instantiate(buffer, imports);
        });
      })
      .then(function (result) {
        receive(result.instance, result.module);
      })
      .catch(function (error) {
        console.error('Hitchyard: ' + error);
        showProblem('THE GAME COULD NOT LOAD. CHECK YOUR CONNECTION AND RELOAD.');
      });
    return {};
  }

  // ---- The game's state as the page sees it ---------------------------------------------------

  var running = false; // main has run: the exports can be called
  var over = false; // the game ended: the thanks page is up

  function callGame(name) {
    var fn = window.Module && window.Module[name];
    if (typeof fn !== 'function') return;
    try {
      fn();
    } catch (error) {
      console.error('Hitchyard: ' + name + ': ' + error);
    }
  }

  // ---- Sound ----------------------------------------------------------------------------------

  // Every AudioContext the game makes (SDL's is Module.SDL2.audioContext). Browsers start them
  // suspended; a tap, a click or a key resumes them.
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (typeof Original !== 'function') return;
    var Kept = class extends Original {
      constructor(options) {
        super(options);
        contexts.push(this);
      }
    };
    window[name] = Kept;
  });

  function allContexts() {
    var list = contexts.slice();
    var sdl = window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (sdl && list.indexOf(sdl) < 0) list.push(sdl);
    return list;
  }

  function resumeSound() {
    allContexts().forEach(function (context) {
      if (context.state !== 'running' && context.state !== 'closed') {
        context.resume().catch(ignore);
      }
    });
  }

  function suspendSound() {
    allContexts().forEach(function (context) {
      if (context.state === 'running') context.suspend().catch(ignore);
    });
  }

  // ---- Hidden, upright, shown -----------------------------------------------------------------

  // The game is paused and silent while the page is hidden or left, and while the phone is held
  // upright (the turn picture covers it then).
  var upright = window.matchMedia('(orientation: portrait)');
  var left = false;
  var hiddenForGame = false;

  function updateShown() {
    var hide = left || document.visibilityState === 'hidden' || upright.matches;
    // An ended game hears nothing more.
    if (!running || over || hide === hiddenForGame) return;
    hiddenForGame = hide;
    if (hide) {
      callGame('_hy_web_page_hidden');
      suspendSound();
      if (page.storeSaved) page.storeSaved();
    } else {
      callGame('_hy_web_page_shown');
      resumeSound();
    }
  }

  document.addEventListener('visibilitychange', updateShown);
  window.addEventListener('pagehide', function () {
    left = true;
    updateShown();
  });
  window.addEventListener('pageshow', function () {
    left = false;
    updateShown();
  });
  if (upright.addEventListener) upright.addEventListener('change', updateShown);
  else upright.addListener(updateShown);

  // ---- Back -----------------------------------------------------------------------------------

  // One entry of the page's own stays on top of the history: a back gesture takes it off, the
  // game hears its back key (a level pauses), and the entry goes back on.
  var guarded = false;
  function guardBack() {
    if (guarded || over) return;
    history.pushState({ hitchyard: 'back' }, '');
    guarded = true;
  }
  window.addEventListener('popstate', function () {
    guarded = false;
    if (!running || over) return;
    callGame('_hy_web_back');
    guardBack();
  });

  // ---- The first tap --------------------------------------------------------------------------

  var triedFullscreen = false;
  function fullscreenAndLandscape() {
    if (triedFullscreen) return;
    triedFullscreen = true;
    function lockLandscape() {
      try {
        var locked = screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape');
        if (locked && locked.catch) locked.catch(ignore);
      } catch (refused) {
        // Most desktop browsers and iOS cannot lock: the turn picture asks instead.
      }
    }
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (document.fullscreenElement || document.webkitFullscreenElement || !request) {
      lockLandscape();
      return;
    }
    try {
      var entered = request.call(root, { navigationUI: 'hide' });
      if (entered && entered.then) entered.then(lockLandscape, ignore);
      else lockLandscape();
    } catch (refused) {
      // Not allowed here (an iPhone, an iframe): the page plays as it is.
    }
  }

  // Fullscreen left (a back gesture on Android, a link opened in a tab, another app) comes back
  // with the next touch: a player in the middle of a game wants the whole screen.
  ['fullscreenchange', 'webkitfullscreenchange'].forEach(function (type) {
    document.addEventListener(type, function () {
      if (!document.fullscreenElement && !document.webkitFullscreenElement) triedFullscreen = false;
    });
  });

  var askedToKeep = false;
  function onGesture(event) {
    if (over) return;
    if (!hiddenForGame) resumeSound();
    // Only a finger asks for fullscreen: a mouse or keyboard player keeps their window.
    var touch = event.type === 'touchend' || (event.type === 'pointerup' && event.pointerType !== 'mouse');
    if (touch) fullscreenAndLandscape();
    if (!askedToKeep && navigator.storage && navigator.storage.persist) {
      askedToKeep = true;
      navigator.storage.persist().catch(ignore);
    }
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  });

  // No long-press menu, no double-tap or pinch zoom over the game.
  document.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });
  ['gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) {
      event.preventDefault();
    });
  });

  // ---- What the game calls --------------------------------------------------------------------

  page.openUrl = function (url) {
    if (typeof url !== 'string' || !/^https?:\/\/[^\s/]/i.test(url) || /[\s\u0000-\u001f\u007f]/.test(url)) {
      console.warn('Hitchyard: not opening ' + url + ': only http and https addresses are opened');
      return false;
    }
    window.open(url, '_blank', 'noopener,noreferrer');
    return true;
  };

  page.gameOver = function () {
    if (over) return;
    over = true;
    suspendSound();
    if (page.storeSaved) page.storeSaved();
    document.body.classList.add('over');
    loading.classList.add('done');
    if (page.otherTab) thanksLine.textContent = 'This tab did not save: the game is open in another tab.';
    thanks.hidden = false;
    playAgain.focus({ preventScroll: true });
  };

  playAgain.addEventListener('click', function () {
    location.reload();
  });

  // ---- The game's module ----------------------------------------------------------------------

  var Module = (window.Module = window.Module || {});
  Module.canvas = canvas;
  Module.instantiateWasm = instantiateWasm;
  Module.setStatus = function (text) {
    // The packed data reports "Downloading data... (loaded/total)".
    var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (parts) {
      bytes.data = [Number(parts[1]), Number(parts[2])];
      showLoading();
    }
  };
  Module.monitorRunDependencies = function (left) {
    mostDependencies = Math.max(mostDependencies, left);
    if (left === 0 && mostDependencies > 0) {
      started = true;
      showLoading();
    }
  };
  Module.onAbort = function () {
    showProblem('THE GAME STOPPED. RELOAD THE PAGE TO PLAY AGAIN.');
  };
  Module.postRun = [].concat(Module.postRun || [], function () {
    running = true;
    updateShown();
    guardBack();
    // The game's loop asked for its first frame before this: the bar goes as that frame is drawn.
    requestAnimationFrame(function () {
      if (!failed) loading.classList.add('done');
    });
  });
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    showProblem('THE SCREEN WAS LOST. RELOAD THE PAGE TO GO ON.');
  });

  showLoading();
  var game = document.createElement('script');
  game.src = gameScript;
  game.async = true;
  game.onerror = function () {
    showProblem('THE GAME COULD NOT LOAD. CHECK YOUR CONNECTION AND RELOAD.');
  };
  document.body.appendChild(game);

  // ---- Offline --------------------------------------------------------------------------------

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js', { scope: './' }).catch(function (error) {
        console.warn('Hitchyard: no offline play: ' + error);
      });
    });
  }
})();
