// Plays the browser build of Gridguard the way a player meets it: Debian's Chromium,
// headless, emulating a phone with touch. Taps and drags go to canvas positions; what the
// game did is read from its trace, which the page writes to the console as JSON lines.
//
// Needs build-web/ (tools/web.sh build). GG_WEB_DIR names another build folder, CHROMIUM
// another browser.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = process.env.GG_WEB_DIR || path.join(root, 'build-web');
const results = path.join(here, 'results');
const phone = devices['Pixel 7'];  // 412 x 839 CSS pixels, touch, device pixel ratio 2.625

// Places on the canvas at the phone's size, as fractions of the canvas (CSS pixels / size).
const at = {
  menuPlay: [0.5, 0.62],
  menuLevels: [0.5, 0.754],
  menuDaily: [0.5, 0.854],
  menuEditor: [0.176, 0.121],     // top left, with ?designer=1
  heroBar1: [0.5, 0.849],         // the first hero in the bar
  fight: [0.837, 0.721],
  editor: {
    width: [65 / 412, 85 / 839], height: [161 / 412, 85 / 839], generate: [250 / 412, 85 / 839],
    name: [140 / 412, 135 / 839], save: [214 / 412, 135 / 839], link: [355 / 412, 29 / 839],
    slime: [229 / 412, 200 / 839], hero1: [134 / 412, 262 / 839],
  },
};

let server, base, browser, context, page, cdp;
let events = [];   // the trace so far, from the page's console
let pageLines = [];
const figures = {};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('chromium not found on PATH (apt-get install chromium, or set CHROMIUM)');
}

function startServer(dir = webDir, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'tools/web_serve.py'), dir, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.setEncoding('utf8');
    child.stdout.once('data', (line) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
      m ? resolve({ child, url: m[0] }) : reject(new Error('server said: ' + line));
    });
    child.once('exit', (code) => reject(new Error('server ended with ' + code)));
  });
}

// `prepare(page)` runs before the page loads (an init script, emulated media).
async function openPage(url, prepare = null) {
  if (page) await page.close();
  events = [];
  pageLines = [];
  page = await context.newPage();
  if (prepare) await prepare(page);
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"ev"')) {
      try { events.push(JSON.parse(text)); } catch (e) { pageLines.push(text); }
    } else {
      pageLines.push(text);
    }
  });
  page.on('pageerror', (e) => pageLines.push('PAGE ERROR ' + e.stack));
  cdp = await context.newCDPSession(page);
  const start = Date.now();
  await page.goto(url);
  await waitFor((e) => e.ev === 'scene' && e.name === 'GamePlay' && e.action === 'loaded', 'the menu scene', 60000);
  await page.waitForFunction(() => window.gridguardStats.frames > 0);
  return Date.now() - start;
}

// Waits until an event matching `match` has arrived (after `from`, an index into events).
async function waitFor(match, what, timeout = 30000, from = 0) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = events.slice(from).find(match);
    if (found) return found;
    const broken = pageLines.find((l) => l.startsWith('PAGE ERROR'));
    if (broken) throw new Error(broken);
    if (Date.now() > end) {
      throw new Error(`no ${what} within ${timeout} ms; last events:\n` +
        events.slice(-15).map((e) => JSON.stringify(e)).join('\n') + '\npage:\n' + pageLines.slice(-10).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function waitForLine(prefix, from, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const i = pageLines.findIndex((l, k) => k >= from && l.startsWith(prefix));
    if (i >= 0) return pageLines[i];
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`the page never said "${prefix}"; it said:\n` + pageLines.slice(-10).join('\n'));
}

// Frames pass in real time; each touch step waits for the game to see it.
async function frames(n) {
  const target = await page.evaluate(() => window.gridguardStats.frames);
  await page.waitForFunction((t) => window.gridguardStats.frames >= t, target + n);
}

function point([fx, fy]) {
  const { width, height } = page.viewportSize();
  return { x: Math.round(fx * width), y: Math.round(fy * height) };
}

async function touch(type, p) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
}

async function tap(where) {
  const p = point(where);
  await touch('touchStart', p);
  await frames(2);
  await touch('touchEnd', p);
  await frames(3);
}

async function drag(from, to, steps = 12) {
  const a = point(from), b = point(to);
  await touch('touchStart', a);
  await frames(3);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', { x: Math.round(a.x + (b.x - a.x) * i / steps), y: Math.round(a.y + (b.y - a.y) * i / steps) });
    await frames(1);
  }
  await frames(3);
  await touch('touchEnd', b);
  await frames(3);
}

// The centre of level 1's board cell (column c, row r of the level text; row 0 on top).
const cell = (c, r) => [(40 + 82.5 * (c + 0.5)) / 412, (137 + 82.5 * (r + 0.5)) / 839];
// The centre of the editor's cell (c, r) of a 3 x 2 grid: cells fill the grid box's width.
const editorCell = (c, r) => [(206 + (c - 1) * 115) / 412, (462 + (r - 0.5) * 115) / 839];

async function typeInto(field, text) {
  await tap(field);
  await page.keyboard.type(text, { delay: 60 });
  await page.keyboard.press('Enter');
  await frames(3);
}

// Distinct colours in a screenshot, counted by the browser itself in a plain page.
async function distinctColours(png) {
  const probe = await context.newPage();
  try {
    return await probe.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return seen.size;
    }, png.toString('base64'));
  } finally {
    await probe.close();
  }
}

before(async () => {
  assert.ok(existsSync(path.join(webDir, 'gridguard.wasm')), `${webDir} holds no browser build (tools/web.sh build)`);
  mkdirSync(results, { recursive: true });
  ({ child: server, url: base } = await startServer());
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  context = await browser.newContext({ ...phone });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: base.replace(/\/$/, '') });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (Object.keys(figures).length) {
    writeFileSync(path.join(results, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    console.log('figures: ' + JSON.stringify(figures));
  }
});

test('the page loads and shows the menu', async () => {
  figures.startToMenuMs = await openPage(base);
  await frames(10);
  const shot = await page.screenshot({ path: path.join(results, 'menu.png'), scale: 'css' });
  const colours = await distinctColours(shot);
  assert.ok(colours > 50, `the menu screenshot has only ${colours} colours`);
  const bad = pageLines.filter((l) => /PAGE ERROR|failed/i.test(l));
  assert.deepEqual(bad, []);
  assert.notEqual(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'no sound before a touch');
  // The server sent the game's files compressed (their precompressed copies).
  const sent = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /gridguard\.(wasm|data|js)$/.test(e.name))
    .map((e) => ({ name: e.name.split('/').pop(), encoded: e.encodedBodySize, decoded: e.decodedBodySize })));
  assert.equal(sent.length, 3, JSON.stringify(sent));
  for (const f of sent) assert.ok(f.encoded < 0.6 * f.decoded, `${f.name} came uncompressed: ${JSON.stringify(f)}`);
  figures.gameFilesSentBytes = sent.reduce((n, f) => n + f.encoded, 0);
});

// Level 1 from the menu with touch: Play, the hero from the bar onto cell 1,1, Fight, the
// won end panel. Returns the battle's frame times (ms); screenshots are named after `shots`.
async function winLevel1(shots) {
  let from = events.length;
  await tap(at.menuPlay);
  const level = await waitFor((e) => e.ev === 'level', 'level start', 10000, from);
  assert.equal(level.index, 0);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
  assert.equal(level.width, 4);
  await frames(20);
  // The battle music is heard: once the level's popup sound is over, the buffers the audio
  // context plays still carry samples.
  await new Promise((r) => setTimeout(r, 800));
  const heard = await page.evaluate(() => new Promise((resolve) => {
    const end = Date.now() + 3000;
    (function look() {
      const out = Module.SDL2.audio && Module.SDL2.audio.currentOutputBuffer;
      if (out && out.getChannelData(0).some((v) => v !== 0)) return resolve(true);
      if (Date.now() > end) return resolve(false);
      setTimeout(look, 20);
    })();
  }));
  assert.ok(heard, 'no music in the audio output during deployment');

  // The winning deployment: Voruzo from the bar onto cell (1, 1), then Fight.
  from = events.length;
  await drag(at.heroBar1, cell(1, 1));
  const placed = await waitFor((e) => e.ev === 'place' && e.cell[0] === 1 && e.cell[1] === 1, 'the hero on cell 1,1', 10000, from);
  const hero = events.find((e) => e.ev === 'unit' && e.uid === placed.uid);
  assert.equal(hero.faction, 'Hero');
  await frames(20);
  await page.screenshot({ path: path.join(results, shots + 'board.png'), scale: 'css' });

  from = events.length;
  const before = await page.evaluate(() => window.gridguardStats.frames);
  await tap(at.fight);
  const victory = await waitFor((e) => e.ev === 'victory' && e.won, 'victory', 30000, from);
  assert.equal(victory.won, true);
  const times = await page.evaluate((n) => { const s = window.gridguardStats; return s.recent.slice(-(s.frames - n)); }, before);
  await waitFor((e) => e.ev === 'panel' && e.name === 'end' && e.won, 'the end panel', 10000, from);
  await frames(30);
  await page.screenshot({ path: path.join(results, shots + 'victory.png'), scale: 'css' });
  return times;
}

test('level 1 is won with taps and drags', async () => {
  const times = await winLevel1('');
  times.sort((a, b) => a - b);
  figures.battleFrames = times.length;
  figures.battleFrameMsMedian = +times[Math.floor(times.length / 2)].toFixed(2);
  figures.battleFrameMsP95 = +times[Math.floor(times.length * 0.95)].toFixed(2);
});

test('progress is still there after a reload', async () => {
  // The win was written to the preferences, and the page copied them to IndexedDB.
  await waitForLine('page: stored', 0);
  await openPage(base);
  await frames(10);
  const from = events.length;
  await tap(at.menuPlay);
  const level = await waitFor((e) => e.ev === 'level', 'level start', 10000, from);
  assert.equal(level.index, 1, 'Play opens level 2 once level 1 is won');
});

test('Daily plays the puzzle of the day: the level generate --daily prints for the local date', async () => {
  await openPage(base);
  await frames(5);
  const from = events.length;
  const pressed = Date.now();
  await tap(at.menuDaily);
  const daily = await waitFor((e) => e.ev === 'daily', 'the daily level', 30000, from);
  // Made ahead from the start, so on most days it is there at once; how long it took is a figure.
  figures.dailyAfterPressMs = Date.now() - pressed;
  assert.match(daily.date, /^\d{4}-\d{2}-\d{2}$/);
  await waitFor((e) => e.ev === 'state' && e.value === 'HeroesTurn', 'deployment', 10000, from);
  // The desktop build's generator (GG_DESKTOP_BINARY, or build/gridguard) makes the same level.
  const desktop = process.env.GG_DESKTOP_BINARY || path.join(root, 'build', 'gridguard');
  if (existsSync(desktop)) {
    const printed = execFileSync(desktop, ['generate', '--content', path.join(root, 'content'), '--daily', daily.date],
      { encoding: 'utf8' }).trim();
    assert.equal(daily.level, printed, 'the same level as the desktop generator makes');
  }
  // And the page makes it again the same after a reload.
  await openPage(base);
  await frames(5);
  const again = events.length;
  await tap(at.menuDaily);
  const second = await waitFor((e) => e.ev === 'daily', 'the daily level again', 30000, again);
  if (second.date === daily.date) assert.equal(second.level, daily.level);
});

test('the editor saves a level that is still there after a reload, and shares it as a link', async () => {
  const designer = base + '?designer=1';  // the menu offers the editor
  await openPage(designer);
  await frames(10);
  await tap(at.menuEditor);
  await waitFor((e) => e.ev === 'scene' && e.name === 'LevelEditor' && e.action === 'loaded', 'the editor');
  await frames(10);
  await typeInto(at.editor.width, '3');
  await typeInto(at.editor.height, '2');
  let from = events.length;
  await tap(at.editor.generate);
  await waitFor((e) => e.ev === 'editor' && /generate success/.test(e.text), 'a generated grid', 10000, from);
  await frames(5);
  // A winnable board (the editor asks before saving one that is not): Voruzo facing a slime.
  // A palette tap right after a stroke can be taken for a scroll of the palette; the solver's
  // verdict tells when the hero is really on the board.
  await tap(at.editor.slime);
  await tap(editorCell(1, 0));
  for (let attempt = 0; ; attempt++) {
    await frames(10);
    const mark = events.length;
    await tap(at.editor.hero1);
    await frames(5);
    await tap(editorCell(0, 0));
    try {
      await waitFor((e) => e.ev === 'solve_status' && /^solvable/.test(e.text), 'a winnable board', 4000, mark);
      break;
    } catch (e) {
      if (attempt === 2) throw e;
    }
  }
  await typeInto(at.editor.name, '13');
  from = events.length;
  const said = pageLines.length;
  await tap(at.editor.save);
  await waitFor((e) => e.ev === 'editor' && e.text === 'Saved "13"', 'the saved notice', 10000, from);
  const stored = events.slice(from).find((e) => e.ev === 'prefs' && e.key === 'dataMap');
  assert.ok(stored, 'the edited level is stored under dataMap');
  assert.equal(stored.value, '[[1,-3,0],[0,0,0]]');
  await waitForLine('page: stored', said);
  await page.screenshot({ path: path.join(results, 'editor.png'), scale: 'css' });

  await openPage(designer);
  const file = await page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), '/data/Resources/Levels/13.json');
  assert.equal(file, '[[1,-3,0],[0,0,0]]', 'the saved level file came back from IndexedDB');
  await tap(at.menuEditor);
  await waitFor((e) => e.ev === 'scene' && e.name === 'LevelEditor' && e.action === 'loaded', 'the editor');
  await frames(10);
  from = events.length;
  const before = pageLines.length;
  await tap(at.editor.link);
  await waitFor((e) => e.ev === 'editor' && e.text === 'Level link copied', 'the copied notice', 10000, from);
  await waitForLine('page: link copied', before);
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.startsWith(base + '#level='), link);
  assert.equal(decodeURIComponent(link.split('#level=')[1]), '[[1,-3,0],[0,0,0]]', 'the editor laid out the stored level again');

  // The link opens the level in place of the selected one; the menu says it is ready.
  await openPage(link);
  await waitFor((e) => e.ev === 'notice' && e.text === 'A level from a link is ready', 'the linked level ready', 10000, 0);
  await frames(10);
  await page.screenshot({ path: path.join(results, 'menu-link.png'), scale: 'css' });
  from = events.length;
  await tap(at.menuPlay);
  const level = await waitFor((e) => e.ev === 'level', 'level start', 10000, from);
  assert.deepEqual([level.width, level.height], [3, 2]);

  // A broken link is told on the menu, and Play opens a stage instead.
  await openPage(base + '#level=' + encodeURIComponent('[[0,"x"]]'));
  await waitFor((e) => e.ev === 'notice' && e.text === 'The level in the link is broken.', 'the broken link told', 10000, 0);
  await frames(10);
  await page.screenshot({ path: path.join(results, 'menu-broken-link.png'), scale: 'css' });
});

test('a browser without WebAssembly or without IndexedDB gets a plain message', async () => {
  const cases = [
    ['WebAssembly', /needs WebAssembly/],
    ['indexedDB', /needs the browser's storage \(IndexedDB\)/],
  ];
  for (const [missing, message] of cases) {
    const bare = await browser.newContext({ ...phone });
    await bare.addInitScript((name) => Object.defineProperty(window, name, { value: undefined }), missing);
    const p = await bare.newPage();
    await p.goto(base);
    await p.waitForFunction(() => document.getElementById('cover').classList.contains('failed'));
    assert.match(await p.textContent('#message'), message, `without ${missing}`);
    await bare.close();
  }
});


// The build a folder holds, as its service worker names it, and the files it keeps.
function builtWorker(dir) {
  const text = readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return { build: /const BUILD = '([0-9a-f]+)'/.exec(text)[1], files: JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]) };
}

function stopServer(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => { child.once('exit', resolve); child.kill(); });
}

test('installed as an app: a second visit plays offline, and a rebuilt game replaces the kept one', async () => {
  // A copy of the build on a server of its own, so the test can stop it and rebuild it.
  const copy = mkdtempSync(path.join(os.tmpdir(), 'gridguard-web-'));
  for (const f of [...builtWorker(webDir).files, 'sw.js']) {
    for (const suffix of ['', '.br', '.gz']) {
      const from = path.join(webDir, f + suffix);
      if (existsSync(from)) cpSync(from, path.join(copy, f + suffix), { preserveTimestamps: true });
    }
  }
  let own = await startServer(copy);
  const port = new URL(own.url).port;
  const shared = context;
  context = await browser.newContext({ ...phone });
  try {
    figures.firstVisitToMenuMs = await openPage(own.url);
    await waitForLine('page: kept for offline play', 0, 60000);
    const first = builtWorker(copy).build;
    assert.deepEqual(await page.evaluate(() => caches.keys()), ['gridguard-' + first]);

    // The manifest as Chromium reads it, and icons of the sizes it names.
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'manifest errors');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Gridguard');
    assert.equal(manifest.start_url, './');
    const sizes = await page.evaluate((icons) => Promise.all(icons.map(async (icon) => {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      return [icon.sizes, `${bitmap.width}x${bitmap.height}`];
    })), manifest.icons);
    for (const [named, drawn] of sizes) assert.equal(drawn, named);
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && /any/.test(i.purpose || 'any')), 'a 512 px icon');
    // A test's browser context is a private one, where nothing installs; any other reason
    // would be the page's.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [], 'installability');

    // No network: the server is gone and the browser is offline.
    await stopServer(own.child);
    await context.setOffline(true);
    figures.offlineVisitToMenuMs = await openPage(own.url);
    const reached = await page.evaluate(() => fetch('not-kept.txt').then(() => true, () => false));
    assert.equal(reached, false, 'a file outside the build came from somewhere');
    await frames(10);
    await winLevel1('offline-');

    // A new build on the server: the next visit finds it, stores it and drops the old one;
    // the visit after it runs the new build.
    const html = path.join(copy, 'index.html');
    writeFileSync(html, readFileSync(html, 'utf8').replace('<title>', '<meta name="gridguard-rebuilt" content="yes">\n<title>'));
    execFileSync('python3', [path.join(root, 'tools/web_finish.py'), copy]);
    const second = builtWorker(copy).build;
    assert.notEqual(second, first);
    own = await startServer(copy, port);
    await context.setOffline(false);
    await openPage(own.url);
    const kept = async () => JSON.stringify(await page.evaluate(() => caches.keys()));
    for (const end = Date.now() + 60000; await kept() !== JSON.stringify(['gridguard-' + second]);) {
      assert.ok(Date.now() < end, 'the new build was not stored; kept: ' + await kept());
      await new Promise((r) => setTimeout(r, 100));
    }
    const said = pageLines.slice();
    await openPage(own.url);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name="gridguard-rebuilt"]')?.content), 'yes',
      'the rebuilt page; the visit before said:\n' + said.filter((l) => l.startsWith('page')).join('\n') +
      '\nthis one:\n' + pageLines.filter((l) => l.startsWith('page')).join('\n'));
    assert.deepEqual(pageLines.filter((l) => /PAGE ERROR|failed/i.test(l)), []);
  } finally {
    if (page) await page.close();
    page = null;
    await context.close();
    context = shared;
    await stopServer(own.child);
    rmSync(copy, { recursive: true, force: true });
  }
});

// The docs' screenshots at the phone's size (GG_WEB_SHOTS=1; written to results/docs/): four
// stages in deployment, heroes placed with the keyboard away from their proofs' cells, the
// editor with a painted grid, the level select once every stage is won, and the campaign's
// end, played with the keyboard from stage 48's proof. tools/make_screenshots.sh takes the same
// screens headless at 540 x 960 and 1280 x 720.
const shotsWanted = process.env.GG_WEB_SHOTS === '1';

// A proof's or a deployment's lines (pull ID, drop C R, tap C R, fight) as the keyboard's
// keys: the card's number, the cursor sent to the top-left corner and on to the cell, P; T for
// each turn; F to fight.
function deploymentKeys(lines) {
  const steps = lines.map((l) => l.trim().split(/\s+/)).filter((w) => w[0] && !w[0].startsWith('#'));
  const bar = steps.filter((w) => w[0] === 'pull').map((w) => Number(w[1])).sort((a, b) => a - b);
  const keys = [];
  let held = 0;
  for (const w of steps) {
    if (w[0] === 'pull') held = Number(w[1]);
    if (w[0] === 'drop') {
      const kinds = [...new Set(bar)];
      keys.push(String(kinds.indexOf(held) + 1));
      keys.push(...Array(10).fill('ArrowLeft'), ...Array(10).fill('ArrowUp'));
      keys.push(...Array(Number(w[1])).fill('ArrowRight'), ...Array(Number(w[2])).fill('ArrowDown'), 'p');
      bar.splice(bar.indexOf(held), 1);
    }
    if (w[0] === 'tap') keys.push('t');
    if (w[0] === 'fight') keys.push('f');
  }
  return keys;
}

async function pressKeys(keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await frames(2);
  }
}

// Restarts the page with the stored progress at `level` (the newest unlocked level's index).
async function withProgress(level, url = base) {
  await page.evaluate((lv) => new Promise((resolve, reject) => {
    FS.writeFile('/data/prefs.json', JSON.stringify({ Level: lv, LastLogin: '9999999999' }));
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), level);
  await openPage(url);
  await frames(10);
}

// A standard gamepad as the page's Gamepad support shows one, with buttons the test presses
// (the standard layout: 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 8 Back, 9 Start, 12-15 the d-pad).
function fakeGamepad() {
  const pad = {
    id: 'Test gamepad', index: 0, mapping: 'standard', connected: true, timestamp: 1, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  navigator.getGamepads = () => [pad, null, null, null];
  window.testPad = (i, down) => {
    pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp += 1;
  };
}

async function padPress(button) {
  await page.evaluate((b) => window.testPad(b, true), button);
  await frames(3);
  await page.evaluate((b) => window.testPad(b, false), button);
  await frames(3);
}

test('a gamepad plays level 1 and goes on to level 2; the page asks for less motion', async () => {
  await openPage(base);
  await withProgress(0);
  await openPage(base, async (p) => {
    await p.emulateMedia({ reducedMotion: 'reduce' });
    await p.addInitScript(fakeGamepad);
  });
  await frames(10);
  let from = events.length;
  await tap(at.menuPlay);
  const level = await waitFor((e) => e.ev === 'level', 'level start', 10000, from);
  assert.equal(level.index, 0);
  await frames(20);
  from = events.length;
  await padPress(0);  // A: pick the first card (Voruzo); the cursor stands on spawn cell 1, 1
  await padPress(0);  // A: place him there
  const placed = await waitFor((e) => e.ev === 'place', 'a hero placed by the gamepad', 10000, from);
  assert.deepEqual(placed.cell, [1, 1]);
  await padPress(9);  // Start: Fight
  const panel = await waitFor((e) => e.ev === 'panel', 'the end panel', 20000, from);
  assert.equal(panel.won, true);
  assert.equal(panel.still, true, 'the page prefers reduced motion: the end banner stands still');
  await frames(30);
  from = events.length;
  await padPress(0);  // A on the end panel: Next
  const next = await waitFor((e) => e.ev === 'level', 'the next level', 10000, from);
  assert.equal(next.index, 1);
});

test('the docs screenshots at a phone size', { skip: !shotsWanted }, async () => {
  const out = path.join(results, 'docs');
  mkdirSync(out, { recursive: true });
  const shared = context;
  context = await browser.newContext({ ...phone });
  try {
    await openPage(base + '?designer=1');
    const deploy = {
      3: ['pull 1', 'drop 3 3', 'pull 3', 'drop 1 3'],
      12: ['pull 1', 'drop 1 5', 'pull 2', 'drop 4 5', 'pull 3', 'drop 1 2'],
      30: ['pull 1', 'drop 1 5', 'pull 2', 'drop 3 5', 'pull 3', 'drop 4 0'],
      44: ['pull 1', 'drop 5 6', 'pull 2', 'drop 6 4', 'pull 3', 'drop 5 2'],
    };
    for (const stage of [3, 12, 30, 44]) {
      await withProgress(stage - 1);
      const from = events.length;
      await tap(at.menuPlay);
      const level = await waitFor((e) => e.ev === 'level', 'stage ' + stage, 10000, from);
      assert.equal(level.index, stage - 1);
      await frames(30);
      await pressKeys(deploymentKeys(deploy[stage]));
      assert.equal(events.slice(from).filter((e) => e.ev === 'unit' && e.faction === 'Hero').length, deploy[stage].length / 2,
        'every hero of the deployment placed');
      await frames(40);
      await page.screenshot({ path: path.join(out, `web-stage${stage}.png`), scale: 'css' });
    }

    // Every stage won: the level select opens at its end.
    await withProgress(48);
    await tap(at.menuLevels);
    await frames(40);
    await page.screenshot({ path: path.join(out, 'web-levels-end.png'), scale: 'css' });

    // The editor, a 7 x 8 grid (as wide as high: 8 x 8) with a few cells painted.
    await openPage(base + '?designer=1');
    await frames(10);
    let from = events.length;
    await tap(at.menuEditor);
    await waitFor((e) => e.ev === 'scene' && e.name === 'LevelEditor' && e.action === 'loaded', 'the editor', 10000, from);
    await frames(10);
    await typeInto(at.editor.width, '7');
    await typeInto(at.editor.height, '8');
    from = events.length;
    await tap(at.editor.generate);
    await waitFor((e) => e.ev === 'editor' && /generate success/.test(e.text), 'a generated grid', 10000, from);
    // Cells of the 8 x 8 grid: 88 px cells 5 px apart from (171, 830) at 1082 x 2202.
    const gridCell = (c, r) => [(171 + 93.16 * c + 44) / 1082, (830 + 93.16 * r + 44) / 2202];
    const palette = { '-3': [0.5593, 0.2339], '-2': [0.3222, 0.2339], 1001: [0.0852, 0.3039], 1: [0.3222, 0.3039], 2: [0.4407, 0.3039] };
    for (const [code, cells] of [['-3', [[2, 2], [3, 2]]], ['-2', [[1, 4]]], [1001, [[4, 5]]], [1, [[1, 6]]], [2, [[5, 6]]]]) {
      await tap(palette[code]);
      for (const [c, r] of cells) await tap(gridCell(c, r));
    }
    await frames(60);
    await page.screenshot({ path: path.join(out, 'web-editor.png'), scale: 'css' });

    // The campaign's end: stage 48 won with the keyboard.
    await openPage(base);
    await withProgress(47);
    from = events.length;
    await tap(at.menuPlay);
    const last = await waitFor((e) => e.ev === 'level', 'stage 48', 10000, from);
    assert.equal(last.index, 47);
    await frames(30);
    const proof = readFileSync(path.join(root, 'content/solutions/48.txt'), 'utf8').split('\n');
    await pressKeys(deploymentKeys(proof));
    const panel = await waitFor((e) => e.ev === 'panel' && e.name === 'end', 'the end panel', 30000, from);
    assert.equal(panel.title, 'Campaign won!');
    await frames(90);
    await page.screenshot({ path: path.join(out, 'web-campaign-end.png'), scale: 'css' });
  } finally {
    if (page) await page.close();
    page = null;
    await context.close();
    context = shared;
  }
});
