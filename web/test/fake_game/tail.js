// The run of the stand-in game (after pre.js): files arrive, preRun, main, frames.
var preRunDone = false;
function run() {
  if (runDependencies > 0) return;
  if (!preRunDone) {
    preRunDone = true;
    var callbacks = [].concat(Module.preRun || []);
    Module.preRun = [];
    callbacks.forEach(function (callback) {
      callback();
    });
    if (runDependencies > 0) return;
  }
  if (fake.ran) return;
  fake.ran = true;
  if (Module.onRuntimeInitialized) Module.onRuntimeInitialized();
  main();
  [].concat(Module.postRun || []).forEach(function (callback) {
    callback();
  });
}

function main() {
  fake.otherTabAtMain = !!(window.hitchyardPage && hitchyardPage.otherTab);
  var stored = fake.files['/data/prefs.dat'];
  fake.prefs = stored ? JSON.parse(stored) : {};
  var canvas = Module.canvas;
  // As SDL does with a canvas its CSS sizes: the drawing buffer at CSS size x pixel ratio.
  function fit() {
    var box = canvas.getBoundingClientRect();
    canvas.width = Math.round(box.width * devicePixelRatio);
    canvas.height = Math.round(box.height * devicePixelRatio);
  }
  fit();
  window.addEventListener('resize', fit);
  var context = new AudioContext();
  Module.SDL2 = { audioContext: context };
  Module._hy_web_page_hidden = function () {
    fake.log.push('hidden');
  };
  Module._hy_web_page_shown = function () {
    fake.log.push('shown');
  };
  Module._hy_web_back = function () {
    fake.log.push('back');
  };
  fake.save = function (key, value) {
    fake.prefs[key] = value;
    FS.writeFile('/data/prefs.dat', JSON.stringify(fake.prefs));
    hitchyardPage.storeSaved();
  };
  fake.quit = function () {
    fake.stopped = true;
    hitchyardPage.gameOver();
  };
  var g = canvas.getContext('2d');
  function frame() {
    if (fake.stopped) return;
    fake.frames++;
    if (canvas.width > 0 && canvas.height > 0) {
      g.fillStyle = '#7cb342';
      g.fillRect(0, 0, canvas.width, canvas.height);
      g.strokeStyle = '#fdd835';
      g.lineWidth = 12;
      g.strokeRect(6, 6, canvas.width - 12, canvas.height - 12);
      g.fillStyle = '#263238';
      g.font = 'bold ' + Math.round(canvas.height / 12) + 'px sans-serif';
      g.fillText('FAKE GAME ' + canvas.width + 'x' + canvas.height, canvas.width * 0.08, canvas.height * 0.3);
      g.fillText('sound ' + context.state + (fake.otherTabAtMain ? ', other tab' : ''), canvas.width * 0.08, canvas.height * 0.5);
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
}

(function start() {
  addRunDependency('wasm-instantiate');
  addRunDependency('datafile');
  var data = new XMLHttpRequest();
  data.open('GET', 'hitchyard.data');
  data.responseType = 'arraybuffer';
  data.onprogress = function (event) {
    if (event.lengthComputable) Module.setStatus('Downloading data... (' + event.loaded + '/' + event.total + ')');
  };
  data.onload = function () {
    Module.setStatus('');
    removeRunDependency('datafile');
  };
  data.send();
  Module.instantiateWasm({}, function (instance) {
    fake.wasmInstance = instance;
    removeRunDependency('wasm-instantiate');
  });
  run();
})();
