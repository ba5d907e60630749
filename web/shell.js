// The page's side of Gridguard in the browser: checks what the game needs, shows loading
// progress, reads the saved data from IndexedDB before the game starts and writes it back
// after each save, starts sound on the first touch, and hands a level link (#level=...) to
// the game, and installs the service worker that keeps the game for offline visits. The
// game's trace goes to the console, one JSON line per event.
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');

  function show(text) { message.textContent = text; }
  function fail(text) {
    cover.classList.remove('hidden');
    cover.classList.add('failed');
    show(text);
    console.error('page: ' + text);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Gridguard needs WebAssembly, which this browser does not offer (or has turned off). ' +
         'Try a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  // Progress and saved levels live in IndexedDB; without it every reload would start over,
  // so the game does not start (private windows of some browsers refuse it).
  function storageWorks() {
    return new Promise((resolve) => {
      try {
        const req = indexedDB.open('gridguard-check');
        req.onsuccess = () => { req.result.close(); resolve(true); };
        req.onerror = () => resolve(false);
        req.onblocked = () => resolve(true);
      } catch (e) {
        resolve(false);
      }
    });
  }

  const args = ['--content', '/content', '--data', '/data', '--trace', '-'];
  // ?designer=1 turns the designer setting on: the menu then offers the level editor.
  if (new URLSearchParams(location.search).get('designer') === '1') args.push('--set', 'designer.editor=true');
  const linked = /^#level=([\s\S]*)$/.exec(location.hash);
  if (linked) {
    try {
      args.push('--level-link', decodeURIComponent(linked[1]));
    } catch (e) {
      console.error('page: the level in the link is not valid URL encoding; ignored');
    }
  }
  // A new level link in the address opens it at once.
  window.addEventListener('hashchange', () => location.reload());

  // Copies of the in-memory files go to IndexedDB one sync at a time; a write that comes
  // during a sync is picked up by one more sync right after it.
  let syncing = false;
  let again = false;
  let stored = 0;
  function persistFiles() {
    if (syncing) { again = true; return; }
    syncing = true;
    const done = (err) => {
      if (err) console.error('page: saving to IndexedDB failed: ' + err);
      if (again) { again = false; FS.syncfs(false, done); return; }
      syncing = false;
      if (!err) console.log('page: stored ' + (++stored));
    };
    FS.syncfs(false, done);
  }

  function webglIsSoftware() {
    try {
      const gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return true;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return true;
    }
  }

  function copyText(text) {
    const fallback = () => {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      const ok = document.execCommand && document.execCommand('copy');
      area.remove();
      console.log(ok ? 'page: link copied' : 'page: the browser refused the clipboard; link: ' + text);
    };
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(text).then(() => console.log('page: link copied'), fallback);
    else
      fallback();
  }

  // Browsers keep sound off until the player touches the page; the first touch, click or key
  // wakes the audio context SDL made.
  function wakeAudio() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, wakeAudio, { capture: true, passive: true });

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The service worker (sw.js) keeps this build for visits without the network. A page it
  // already serves asks for a newer build at once; the browser checks on every visit too.
  // When a newer build takes over before the game has started, the page loads again so it
  // starts the new one (the files already read may belong to either build); once the game
  // runs, all its files are read, and the new build starts on the next visit.
  let started = false;
  const offline = 'serviceWorker' in navigator && window.isSecureContext;
  const ranByWorker = offline && !!navigator.serviceWorker.controller;
  function keepForOffline() {
    navigator.serviceWorker.register('sw.js').then(
      (reg) => { if (ranByWorker) reg.update().catch(() => {}); },
      (err) => console.warn('page: the game cannot be kept for offline play: ' + err));
  }
  if (offline) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!ranByWorker) {
        console.log('page: kept for offline play');
      } else if (!started) {
        console.log('page: a new version arrived; loading it');
        location.reload();
      } else {
        console.log('page: a new version is ready; it starts on the next visit');
      }
    });
    if (ranByWorker) keepForOffline();
  } else {
    console.warn('page: this browser cannot keep the game for offline play (no service worker here)');
  }

  // Frame counts and times (ms spent in the game's frame) for tests and measurements.
  const stats = window.gridguardStats = { frames: 0, frameMs: 0, recent: [] };
  function onFrame(ms) {
    stats.frames++;
    stats.frameMs += ms;
    stats.recent.push(ms);
    if (stats.recent.length > 240) stats.recent.shift();
  }

  window.Module = {
    onFrame: onFrame,
    canvas: canvas,
    arguments: args,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    persistFiles: persistFiles,
    copyText: copyText,
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
        show('Loading…');
      } else if (text) {
        show(text.replace(/\.\.\.$/, '…'));
      }
    },
    preRun: [() => {
      // Without a hardware WebGL (none at all, or a software one such as SwiftShader)
      // SDL's software renderer on a 2D canvas is several times faster. ?renderer=NAME
      // (software, opengles2) chooses for testing.
      const renderer = new URLSearchParams(location.search).get('renderer') || (webglIsSoftware() ? 'software' : '');
      if (renderer) {
        ENV.SDL_RENDER_DRIVER = renderer;
        console.log('page: renderer ' + renderer);
      }
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('saved-data');
      FS.syncfs(true, (err) => {
        if (err) console.error('page: reading saved data from IndexedDB failed: ' + err);
        removeRunDependency('saved-data');
      });
    }],
    onRuntimeInitialized: () => {
      started = true;
      // A first visit stores the build once the game runs, so storing does not slow its start.
      if (offline && !ranByWorker) keepForOffline();
      fill.style.width = '100%';
      cover.classList.add('hidden');
      canvas.focus();
      console.log('page: started ' + Math.round(performance.now()) + ' ms');
    },
    onAbort: (what) => fail('Gridguard stopped: ' + what),
  };

  storageWorks().then((ok) => {
    if (!ok) {
      fail('Gridguard needs the browser\'s storage (IndexedDB) to keep your progress, and this ' +
           'browser refuses it here. Leave private browsing or allow site data, then reload.');
      return;
    }
    const script = document.createElement('script');
    script.src = 'gridguard.js';
    script.onerror = () => fail('The game files could not be loaded. Reload to try again.');
    document.body.appendChild(script);
  });
})();
