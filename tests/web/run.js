// SPDX-License-Identifier: MIT
// The browser game played in headless Chromium (Debian's chromium, driven by puppeteer-core):
// it draws the island and the craft list's pictures as the desktop does, takes taps and drags,
// keeps its save through a reload, a closed tab and a killed browser, plays the time away at
// start and after a hidden spell, restarts, exports a save the native sim reads, and starts
// offline. Every wait is for a condition and bounded; the closing line is
// "N passed, N failed".
//
//   node tests/web/run.js SITE_DIR
// Environment: LIFTOFF_WASM_SIM (the wasm sim, asked where widgets stand), LIFTOFF_NATIVE_SIM and
// LIFTOFF_NATIVE_DESKTOP (the native programs compared with), CHROMIUM (/usr/bin/chromium),
// LIFTOFF_WEB_TESTS (only the tests whose names hold it).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const SITE = path.resolve(process.argv[2] || 'build-web/game/site');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const WASM_SIM = process.env.LIFTOFF_WASM_SIM;
const NATIVE_SIM = process.env.LIFTOFF_NATIVE_SIM;
const NATIVE_DESKTOP = process.env.LIFTOFF_NATIVE_DESKTOP;
const WIDTH = 540, HEIGHT = 960;
const WAIT_MS = 90000;  // the longest any one condition is waited for (slow shared machines)
const SCRATCH = fs.mkdtempSync(path.join(os.tmpdir(), 'liftoff-web-'));

const CRAFT = 'Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity';
const AXE = 'Win_CraftAndBuildWindow/Root/BG/BG/Scroll/BuildCell/buttonCRART';
const SCROLL = 'Win_CraftAndBuildWindow/Root/BG/BG/Scroll';
const RESTART = 'Win_GameOverWindow/Root/win/btnNext';

// --- the site, served as a static host would; stopped for the offline test ------------------
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

function serve() {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      let p = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (p.endsWith('/')) p += 'index.html';
      const file = path.join(SITE, path.normalize(p));
      fs.readFile(file, (err, data) => {
        if (err || !file.startsWith(SITE)) {
          res.writeHead(404);
          res.end();
          return;
        }
        res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache' });
        res.end(data);
      });
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// --- the browser: a fresh profile per test unless a test reopens one --------------------------
async function launch(profile) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-default-apps', '--no-first-run',
                '--disable-features=Translate,MediaRouter,OptimizationHints',
                '--metrics-recording-only', '--no-default-browser-check'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                            userDataDir: profile, protocolTimeout: WAIT_MS });
}

function newProfile() {
  return fs.mkdtempSync(path.join(SCRATCH, 'profile-'));
}

// A page on the game, its log lines gathered; resolves once the game has started.
// A browser of a fresh profile for the body, closed whatever the body does.
async function inBrowser(body) {
  const browser = await launch(newProfile());
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

async function open(browser, url, log) {
  const page = await browser.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true,
                           isMobile: true });
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  // An alert would stop the page's script, and every wait with it: it is logged and closed.
  page.on('dialog', (d) => {
    log.push('dialog: ' + d.message());
    d.dismiss().catch(() => {});
  });
  await page.goto(url, { timeout: WAIT_MS });
  await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => document.body.classList.contains('started') ||
                                   document.body.classList.contains('failed'), { timeout: WAIT_MS });
  if (await page.evaluate(() => document.body.classList.contains('failed')))
    throw new Error('the game did not start');
}

// Waits until the game's clock has passed `seconds` (game time, whatever the machine's speed).
async function gameTimePast(page, seconds) {
  await page.waitForFunction((s) => Module._liftoff_game_time() > s, { timeout: WAIT_MS }, seconds);
}

// Waits for the next copy of the save into IndexedDB after the call.
async function nextSave(page, action) {
  const before = await page.evaluate(() => Module.liftoffSaved);
  await action();
  await page.waitForFunction((n) => Module.liftoffSaved > n, { timeout: WAIT_MS }, before);
}

async function savedInt(page, key) {
  return page.evaluate((k) => Module.ccall('liftoff_saved_int', 'number', ['string'], [k]), key);
}

async function waitForLog(log, part) {
  const until = Date.now() + WAIT_MS;
  while (Date.now() < until) {
    if (log.some((line) => line.includes(part))) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('no log line with "' + part + '"; the last lines: ' + log.slice(-5).join(' | '));
}

// --- where widgets stand: asked of the headless game at the same size ------------------------
function places(script) {
  const out = childProcess.execFileSync('node', ['--no-experimental-fetch', WASM_SIM, '--screen',
                                                 `${WIDTH}x${HEIGHT}`, '--script', '-'],
                                        { input: script, timeout: WAIT_MS, stdio: ['pipe', 'pipe', 'ignore'] });
  const found = {};
  for (const line of out.toString().split('\n')) {
    if (!line.startsWith('{"centre"')) continue;
    const j = JSON.parse(line);
    if (j.shown) found[j.path] = { x: j.centre[0], y: j.centre[1], rect: j.rect };
  }
  return found;
}

let layout = null;
function where(name) {
  if (layout === null) {
    layout = Object.assign(
        places(`run 1\nwhere "${CRAFT}"\ntap "${CRAFT}"\nrun 1\nwhere "${AXE}"\nwhere "${SCROLL}"\n`),
        places(`run 1\ngameover\nrun 1\nwhere "${RESTART}"\n`));
  }
  if (!layout[name]) throw new Error('the headless game does not show ' + name);
  return layout[name];
}

async function tap(page, log, name) {
  const at = where(name);
  await page.touchscreen.tap(at.x, at.y);
  await waitForLog(log, '/' + name);
}

// A window opens over a second of game time, as the headless game's layout was taken.
async function opened(page) {
  await gameTimePast(page, (await page.evaluate(() => Module._liftoff_game_time())) + 1.0);
}

// The craft list opened and the Axe's craft pressed: the queue holds the Axe.
async function chooseAxe(page, log) {
  await tap(page, log, CRAFT);
  await opened(page);
  await nextSave(page, () => tap(page, log, AXE));
  await page.waitForFunction(
      () => Module.ccall('liftoff_saved_int', 'number', ['string'], ['FUNCTIONSTATEAxe']) === 1,
      { timeout: WAIT_MS });
}

async function expectAxeChosen(page, when) {
  const state = await savedInt(page, 'FUNCTIONSTATEAxe');
  const craft = await savedInt(page, 'CRAFTINGCDT');
  if (state !== 1 || craft !== 1)
    throw new Error(`${when}: the Axe is not chosen (FUNCTIONSTATEAxe ${state}, CRAFTINGCDT ${craft})`);
}

// Two PNG images compared in the page: the share of pixels whose colour differs by more than
// `threshold` in any channel.
async function differingShare(page, pngA, pngB, threshold) {
  return (await differingShares(page, pngA, pngB, [null], threshold))[0];
}

// The pictures the headless game draws in the craft list (the atlas's names and where they
// stand, in pixels from the top left), asked of the wasm sim at the page's size.
function craftListPictures() {
  const out = childProcess.execFileSync('node', ['--no-experimental-fetch', WASM_SIM, '--screen',
                                                 `${WIDTH}x${HEIGHT}`, '--script', '-'],
                                        { input: `run 1\ntap "${CRAFT}"\nrun 1\ndump ui\n`,
                                          timeout: WAIT_MS, stdio: ['pipe', 'pipe', 'ignore'] });
  const found = [];
  for (const line of out.toString().split('\n')) {
    if (!line.startsWith('{"ui"')) continue;
    for (const item of JSON.parse(line).ui) {
      if (!item.sprite || !item.sprite.picture) continue;
      const [x, y, w, h] = item.rect;
      found.push({ picture: item.sprite.picture, x: Math.round(x), y: Math.round(HEIGHT - y - h),
                   w: Math.round(w), h: Math.round(h) });
    }
  }
  return found;
}

// For each rectangle (null: the whole image), the share of its pixels that differ by more than
// `threshold` in a channel between two PNG images of the same size.
async function differingShares(page, pngA, pngB, rects, threshold) {
  return page.evaluate(async (a, b, boxes, t) => {
    const load = (data) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = 'data:image/png;base64,' + data;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return boxes.map(() => 1);
    const pixels = (img, r) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const box = r || { x: 0, y: 0, w: img.width, h: img.height };
      return g.getImageData(box.x, box.y, box.w, box.h).data;
    };
    return boxes.map((r) => {
      const pa = pixels(ia, r), pb = pixels(ib, r);
      let differ = 0;
      for (let i = 0; i < pa.length; i += 4) {
        if (Math.abs(pa[i] - pb[i]) > t || Math.abs(pa[i + 1] - pb[i + 1]) > t ||
            Math.abs(pa[i + 2] - pb[i + 2]) > t)
          differ++;
      }
      return differ / (pa.length / 4);
    });
  }, pngA.toString('base64'), pngB.toString('base64'), rects, threshold);
}

// --- the tests --------------------------------------------------------------------------------
const tests = [];
function test(name, body) {
  tests.push({ name, body });
}

let server, url;

test('the page draws the island as the native desktop does', async () => {
  if (!NATIVE_DESKTOP) throw new Error('LIFTOFF_NATIVE_DESKTOP is not set');
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 1.0);
    const web = await page.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(SCRATCH, 'web.png'), web);
    // The desktop at the same size, on a fresh save, a second into the game.
    const native = path.join(SCRATCH, 'native.png');
    childProcess.execFileSync('xvfb-run', ['-a', NATIVE_DESKTOP, '--save', path.join(SCRATCH, 'native.db'),
                                           '--size', `${WIDTH}x${HEIGHT}`, '--screenshot', native,
                                           '--frames', '60'],
                              { timeout: WAIT_MS * 2, stdio: 'ignore',
                                // The GL driver's own allocations, not the game's, under ASan.
                                env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
    // The crew has walked for slightly different times and the rasterisers round edges
    // differently: a few per cent of the pixels may differ, not the picture.
    const share = await differingShare(page, web, fs.readFileSync(native), 48);
    console.log(`  ${(share * 100).toFixed(2)} % of the pixels differ from the desktop's ` +
                `(${SCRATCH}/web.png, native.png)`);
    if (share > 0.03) throw new Error(`${(share * 100).toFixed(1)} % of the pixels differ`);
  });
});

test('the craft list shows the pictures of the game\'s models, as the desktop bakes them', async () => {
  if (!NATIVE_DESKTOP || !WASM_SIM) throw new Error('LIFTOFF_NATIVE_DESKTOP and LIFTOFF_WASM_SIM are needed');
  const pictures = craftListPictures();
  for (const name of ['fn_axe', 'fn_woodstorage', 'lock', 'log', 'close'])
    if (!pictures.some((p) => p.picture === name)) throw new Error(`the craft list draws no ${name}`);
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url + '?open-window=craft', log);
    await gameTimePast(page, 2.0);
    const web = await page.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(SCRATCH, 'web-craft.png'), web);
    const native = path.join(SCRATCH, 'native-craft.png');
    childProcess.execFileSync('xvfb-run', ['-a', NATIVE_DESKTOP, '--save', path.join(SCRATCH, 'native-craft.db'),
                                           '--size', `${WIDTH}x${HEIGHT}`, '--screenshot', native,
                                           '--frames', '120', '--open-window', 'craft'],
                              { timeout: WAIT_MS * 2, stdio: 'ignore',
                                env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' } });
    // A picture left unbaked is its placeholder, a plain shape with letters: most of its pixels
    // differ. Baked, only the edges' rounding does.
    const shares = await differingShares(page, web, fs.readFileSync(native), pictures, 48);
    console.log(`  ${pictures.length} pictures, at most ${(Math.max(...shares) * 100).toFixed(1)} % of one's pixels differ`);
    pictures.forEach((p, i) => {
      if (shares[i] > 0.1)
        throw new Error(`${p.picture} at ${p.x},${p.y}: ${(shares[i] * 100).toFixed(0)} % of its ` +
                        `pixels differ from the desktop's (${SCRATCH}/web-craft.png, native-craft.png)`);
    });
  });
});

test('a tap opens the craft list and the Axe is chosen; it survives a reload', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    await chooseAxe(page, log);
    await expectAxeChosen(page, 'after the taps');
    await page.reload({ timeout: WAIT_MS });
    await started(page);
    await expectAxeChosen(page, 'after a reload');
  });
});

test('a touch drag scrolls the craft list and presses nothing', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    await tap(page, log, CRAFT);
    await opened(page);
    const list = where(SCROLL).rect;
    const clip = { x: list[0], y: list[1], width: list[2], height: list[3] };
    const before = await page.screenshot({ type: 'png', clip });
    const pressesBefore = log.filter((l) => l.startsWith('[info] Press at')).length;
    const x = where(AXE).x, y = where(AXE).y;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 10; i++) await page.touchscreen.touchMove(x, y - 25 * i);
    await page.touchscreen.touchEnd();
    await gameTimePast(page, (await page.evaluate(() => Module._liftoff_game_time())) + 1.0);
    const after = await page.screenshot({ type: 'png', clip });
    const presses = log.filter((l) => l.startsWith('[info] Press at')).length - pressesBefore;
    if (presses !== 0) throw new Error(`the drag pressed ${presses} time(s): ${log.slice(-3).join(' | ')}`);
    if ((await savedInt(page, 'FUNCTIONSTATEAxe')) === 1) throw new Error('the drag chose the Axe');
    const moved = await differingShare(page, before, after, 24);
    if (moved < 0.02) throw new Error('the list did not scroll');
  });
});

test('the choice survives a closed and reopened tab, and a killed browser', async () => {
  const profile = newProfile();
  let browser = await launch(profile);
  try {
    let log = [];
    let page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    await chooseAxe(page, log);
    await page.close();
    page = await open(browser, url, log);
    await expectAxeChosen(page, 'after the tab was closed and opened again');
    // One more saved frame, then the browser killed at once: no orderly end at all.
    await nextSave(page, async () => {});
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));
    browser = await launch(profile);
    log = [];
    page = await open(browser, url, log);
    await expectAxeChosen(page, 'after the browser was killed');
  } finally {
    await browser.close();
  }
});

test('RESTART on the game-over dialog gives a fresh island', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    let page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    await chooseAxe(page, log);
    await page.goto(url + '?open-window=gameover', { timeout: WAIT_MS });
    await started(page);
    await expectAxeChosen(page, 'before the restart');
    await gameTimePast(page, 2.0);
    const reloaded = page.waitForNavigation({ timeout: WAIT_MS });
    await tap(page, log, RESTART);
    await reloaded;
    await started(page);
    const state = await savedInt(page, 'FUNCTIONSTATEAxe'), craft = await savedInt(page, 'CRAFTINGCDT');
    if (state === 1 || craft === 1)
      throw new Error(`the old island after the restart (FUNCTIONSTATEAxe ${state}, CRAFTINGCDT ${craft})`);
    await gameTimePast(page, 0.5);
  });
});

test('an exported save imports on the native sim with the same keys', async () => {
  if (!NATIVE_SIM) throw new Error('LIFTOFF_NATIVE_SIM is not set');
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    await chooseAxe(page, log);
    const downloads = fs.mkdtempSync(path.join(SCRATCH, 'downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.evaluate(() => Module.liftoffExport());
    const until = Date.now() + WAIT_MS;
    let file = null;
    while (!file && Date.now() < until) {
      file = fs.readdirSync(downloads).find((f) => f.endsWith('.db'));
      if (!file) await new Promise((r) => setTimeout(r, 100));
    }
    if (!file) throw new Error('no save was downloaded');
    const pageKeys = (await page.evaluate(() => Module.ccall('liftoff_saved_keys', 'string', [], [])))
                         .split('\n').filter(Boolean).sort();
    const save = path.join(SCRATCH, 'imported.db');
    childProcess.execFileSync(NATIVE_SIM, ['--save', save, '--import', path.join(downloads, file)],
                              { timeout: WAIT_MS, stdio: 'ignore' });
    const dump = childProcess.execFileSync(NATIVE_SIM, ['--save', save, '--script', '-'],
                                           { input: 'dump store\n', timeout: WAIT_MS,
                                             stdio: ['pipe', 'pipe', 'ignore'] }).toString();
    const stored = JSON.parse(dump.split('\n').find((l) => l.startsWith('{')));
    const simKeys = Object.keys(stored[Object.keys(stored)[0]]).sort();
    if (JSON.stringify(simKeys) !== JSON.stringify(pageKeys))
      throw new Error(`the sim read ${simKeys.length} keys, the page holds ${pageKeys.length}`);
    if (stored[Object.keys(stored)[0]].FUNCTIONSTATEAxe.value !== 1)
      throw new Error('the imported save has not chosen the Axe');
  });
});

test('a desktop save imported in the page is the game played, and a bad file changes nothing', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    // Not a save: refused with its reason, and the page comes back on the same game.
    const junk = path.join(SCRATCH, 'not-a-save.db');
    fs.writeFileSync(junk, 'these bytes are no database');
    let reloaded = page.waitForNavigation({ timeout: WAIT_MS });
    await (await page.$('#import-file')).uploadFile(junk);
    await reloaded;
    await started(page);
    if (!log.some((l) => l.startsWith('dialog: This file is not a save')))
      throw new Error('the bad file was not refused with a reason');
    if ((await savedInt(page, 'PLAYERNUM')) !== 1) throw new Error('the bad file changed the game');
    // The late-game example, as the desktop wrote it: a crew of eleven.
    const save = path.join(SCRATCH, 'late-game.db');
    fs.copyFileSync(path.join(__dirname, '../../examples/late-game.db'), save);
    reloaded = page.waitForNavigation({ timeout: WAIT_MS });
    await (await page.$('#import-file')).uploadFile(save);
    await reloaded;
    await started(page);
    const crew = await savedInt(page, 'PLAYERNUM');
    if (crew !== 11) throw new Error(`the imported save has a crew of ${crew}, not 11`);
  });
});

test('the back button presses the top window\'s close, as Escape does', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    await tap(page, log, CRAFT);
    await opened(page);
    await page.evaluate(() => history.back());
    await waitForLog(log, 'Escape: CraftAndBuildWindow close pressed');
    if (page.url().replace(/[?#].*$/, '') !== url) throw new Error('the back button left the game');
  });
});

// The page's clock moved on by `seconds` (Date.now, which the game's time away reads).
async function moveClock(page, seconds) {
  await page.evaluate((s) => {
    const now = Date.now;
    Date.now = () => now() + s * 1000;
  }, seconds);
}

// The summary of a catch-up is the top window, the one the back button answers for.
async function expectAwaySummary(page, log) {
  await page.evaluate(() => Module._liftoff_back());
  await waitForLog(log, 'Escape: AwayWindow');
}

test('a hidden page keeps its save, and plays its hidden time once shown again', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    await gameTimePast(page, 0.5);
    const setVisibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    // Hidden: the suspend's saves are copied to IndexedDB at once.
    await nextSave(page, () => setVisibility('hidden'));
    const hiddenAt = await page.evaluate(() => Module._liftoff_game_time());
    // Ten minutes pass on the page's clock; no frames while hidden, as in a hidden tab.
    const hiddenSeconds = 600;
    await moveClock(page, hiddenSeconds);
    await setVisibility('visible');
    await waitForLog(log, 'Time away: played 10 min');
    // The game's own catch-up played the hidden time; at most a second of play since.
    const played = (await page.evaluate(() => Module._liftoff_game_time())) - hiddenAt;
    if (played < hiddenSeconds - 0.4 || played > hiddenSeconds + 1.0)
      throw new Error(`${played.toFixed(2)} s of game time after ${hiddenSeconds} s hidden`);
    await expectAwaySummary(page, log);
  });
});

test('at start the page plays the time since the save was last played', async () => {
  const profile = newProfile();
  let browser = await launch(profile);
  try {
    const log = [];
    let page = await open(browser, url, log);
    await gameTimePast(page, 1.0);
    await page.waitForFunction(() => Module.ccall('liftoff_saved_int', 'number', ['string'],
                                                  ['LASTPLAYED']) > 0, { timeout: WAIT_MS });
    await nextSave(page, () => page.evaluate(() => Module.liftoffSync()));
    await page.close();
    // Half an hour later by the page's clock, the tab is opened again.
    page = await browser.newPage();
    await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1 });
    page.on('console', (m) => log.push(m.text()));
    await page.evaluateOnNewDocument(() => {
      const now = Date.now;
      Date.now = () => now() + 1800 * 1000;
    });
    await page.goto(url, { timeout: WAIT_MS });
    await started(page);
    await waitForLog(log, 'Time away: played 30 min');
    const t = await page.evaluate(() => Module._liftoff_game_time());
    if (t < 1800) throw new Error(`only ${t.toFixed(1)} s of game time after half an hour away`);
    await expectAwaySummary(page, log);
  } finally {
    await browser.close();
  }
});

test('with the network gone, a reload still plays (the service worker)', async () => {
  await inBrowser(async (browser) => {
    const log = [];
    const page = await open(browser, url, log);
    // The worker takes the page over once it has cached the files.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: WAIT_MS });
    await gameTimePast(page, 0.5);
    await chooseAxe(page, log);
    const closed = new Promise((r) => server.close(r));
    server.closeAllConnections();
    await closed;
    await page.reload({ timeout: WAIT_MS });
    await started(page);
    await expectAxeChosen(page, 'after an offline reload');
    const t = await page.evaluate(() => Module._liftoff_game_time());
    await gameTimePast(page, t + 0.5);
  });
});

// --- run -------------------------------------------------------------------------------------
(async () => {
  let passed = 0, failed = 0;
  // LIFTOFF_WEB_TESTS=TEXT runs only the tests whose names hold it.
  const only = process.env.LIFTOFF_WEB_TESTS;
  for (const t of tests.filter((t) => !only || t.name.includes(only))) {
    server = await serve();
    url = `http://127.0.0.1:${server.address().port}/`;
    const began = Date.now();
    try {
      await t.body();
      passed++;
      console.log(`ok    ${t.name} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL  ${t.name}: ${e.message}`);
    }
    if (server.listening) {
      const closed = new Promise((r) => server.close(r));
      server.closeAllConnections();
      await closed;
    }
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
