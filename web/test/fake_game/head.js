// A stand-in for the game's emscripten script, for checking the page without the real build:
// this head, then web/page/pre.js as --pre-js places it, then tail.js. It keeps what the page
// relies on: Module read from the page, preRun and run dependencies, the packed data's
// "Downloading data... (x/y)" status, Module.instantiateWasm, an IDBFS kept in IndexedDB,
// SDL's canvas sizing (CSS size x devicePixelRatio) and its AudioContext, and the exports.
var Module = typeof Module != 'undefined' ? Module : {};

var runDependencies = 0;
function addRunDependency() {
  runDependencies++;
  if (Module.monitorRunDependencies) Module.monitorRunDependencies(runDependencies);
}
function removeRunDependency() {
  runDependencies--;
  if (Module.monitorRunDependencies) Module.monitorRunDependencies(runDependencies);
  if (runDependencies === 0) run();
}

var fake = (window.fakeGame = {
  log: [],
  files: {},
  syncs: { reads: 0, writes: 0, inFlight: 0, mostInFlight: 0 },
  frames: 0,
});

var IDBFS = { name: 'IDBFS' };
var FS = {
  mounts: [],
  dirs: {},
  mkdir: function (path) {
    if (FS.dirs[path]) throw new Error('EEXIST');
    FS.dirs[path] = true;
  },
  mount: function (type, options, point) {
    FS.mounts.push({ type: type, point: point });
  },
  writeFile: function (path, text) {
    fake.files[path] = text;
  },
  // The files under IDBFS mounts, kept in one IndexedDB store as the real IDBFS keeps them.
  syncfs: function (populate, done) {
    var open = indexedDB.open('fake-idbfs', 1);
    open.onupgradeneeded = function () {
      open.result.createObjectStore('files');
    };
    open.onerror = function () {
      done(open.error);
    };
    open.onsuccess = function () {
      var db = open.result;
      var tx = db.transaction('files', populate ? 'readonly' : 'readwrite');
      var store = tx.objectStore('files');
      if (populate) {
        fake.syncs.reads++;
        var all = store.openCursor();
        all.onsuccess = function () {
          var cursor = all.result;
          if (!cursor) return;
          fake.files[cursor.key] = cursor.value;
          cursor.continue();
        };
      } else {
        fake.syncs.writes++;
        fake.syncs.inFlight++;
        fake.syncs.mostInFlight = Math.max(fake.syncs.mostInFlight, fake.syncs.inFlight);
        Object.keys(fake.files).forEach(function (path) {
          if (FS.mounts.some(function (m) { return path.indexOf(m.point + '/') === 0; })) {
            store.put(fake.files[path], path);
          }
        });
      }
      tx.oncomplete = function () {
        db.close();
        // IDBFS answers a little later than the transaction; so does this.
        setTimeout(function () {
          if (!populate) fake.syncs.inFlight--;
          done(null);
        }, 20);
      };
      tx.onerror = function () {
        done(tx.error);
      };
    };
  },
};
