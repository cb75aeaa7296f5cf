// Keeps every file of the site for offline play: all of them are fetched into a cache named by
// the site's version when the worker installs, served from there first, and the caches of
// older versions are dropped once this one takes over. The list below is written when the site
// is assembled (make_precache.py); as it stands here, the worker keeps nothing.
'use strict';

const PRECACHE = { version: 'unbuilt', files: [] };

const CACHE_PREFIX = 'hitchyard-';
const CACHE_NAME = CACHE_PREFIX + PRECACHE.version;
const SCOPE = new URL('./', self.location).href;

function siteUrl(path) {
  return new URL(path, SCOPE).href;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE_NAME);
      // Past the browser's own cache: the files must be this version's.
      await Promise.all(
        PRECACHE.files.map(async (file) => {
          const response = await fetch(new Request(siteUrl(file.path), { cache: 'reload' }));
          if (!response.ok) throw new Error(file.path + ': HTTP ' + response.status);
          await cache.put(siteUrl(file.path), response);
        }),
      );
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.href.startsWith(SCOPE)) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE_NAME);
      // Any page of the site (the start URL "./", index.html, with or without a query) is the
      // one page there is.
      const key =
        request.mode === 'navigate' || url.href === SCOPE ? siteUrl('index.html') : url.origin + url.pathname;
      const kept = await cache.match(key);
      if (kept) return kept;
      return fetch(request);
    })(),
  );
});
