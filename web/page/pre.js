// Runs inside the game's script before its main (linked with --pre-js): the saved game kept in
// the browser's IndexedDB at /data, and which tab holds the game. The page object,
// window.hitchyardPage, gets `otherTab` and `storeSaved` from here; page.js adds the rest.
// Names shared with code outside the game's script are quoted, so a minifier that renames
// properties leaves them as they are.
(function () {
  'use strict';
  var page = (globalThis.hitchyardPage = globalThis.hitchyardPage || {});
  var DATA_DIR = '/data';
  var LOCK_NAME = 'hitchyard-game';

  page['otherTab'] = false;

  // The store writes into memory; each write is copied to IndexedDB. One copy runs at a time and
  // any number of writes during it make one more copy after it, so the last write always lands.
  var storeRead = false;
  var copying = false;
  var copyAgain = false;
  function copyStoreOut() {
    // A tab that does not hold the game, or one that could not read the saved game, must never
    // write over what is stored.
    if (page['otherTab'] || !storeRead) return;
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('Hitchyard: could not keep the saved game: ' + error);
      if (copyAgain) {
        copyAgain = false;
        copyStoreOut();
      }
    });
  }
  page['storeSaved'] = copyStoreOut;

  // The first tab takes a lock it keeps until it closes; a tab that finds it taken plays
  // without saving. Where locks are missing, tabs ask each other over a channel.
  function claimTheGame(decided) {
    var done = false;
    function decide(other) {
      if (done) return;
      done = true;
      page['otherTab'] = other;
      decided();
    }
    var locks = globalThis.navigator && navigator['locks'];
    if (locks && locks['request']) {
      locks['request'](LOCK_NAME, { 'ifAvailable': true }, function (lock) {
          decide(!lock);
          // Held for the page's life.
          return lock ? new Promise(function () {}) : undefined;
      })['catch'](function () {
        decide(false);
      });
      return;
    }
    if (typeof BroadcastChannel === 'function') {
      var channel = new BroadcastChannel(LOCK_NAME);
      channel.onmessage = function (event) {
        if (event.data === 'who-plays' && done && !page['otherTab']) channel.postMessage('i-play');
        if (event.data === 'i-play') decide(true);
      };
      channel.postMessage('who-plays');
      setTimeout(function () {
        decide(false);
      }, 300);
      return;
    }
    decide(false);
  }

  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('hitchyard-tab');
    claimTheGame(function () {
      removeRunDependency('hitchyard-tab');
    });

    try {
      FS.mkdir(DATA_DIR);
    } catch (exists) {
      // Made already: mounting over it is all that is needed.
    }
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('hitchyard-store');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('Hitchyard: could not read the saved game; this visit will not keep it: ' + error);
      } else {
        storeRead = true;
      }
      removeRunDependency('hitchyard-store');
    });
  });
})();
