// The browser page in a real browser (Debian's chromium, driven by puppeteer-core): its frames
// against the headless session's screens for the same keys, the canvas, the touch key bar, the
// sound, the end card, and that it loads nothing from another host; from a local web server and
// from the single file opened from disk.
//
// node page_test.mjs PAGE_DIR PETALYS DEPS_DIR WORK_DIR
//   PAGE_DIR holds site/ and petalys.html (tools/web.sh), PETALYS the native program (for the
//   headless screens), DEPS_DIR the npm packages (npm ci), WORK_DIR a scratch folder.
// Exit status 77 (skipped) when the browser cannot start.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, petalys, depsDir, workDir] = process.argv.slice(2).map((a) => path.resolve(a));
const puppeteer = createRequire(path.join(depsDir, 'package.json'))('puppeteer-core');
const CLOCK = '2026-03-21 10:00:00';
const W = 640, H = 200;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---------------------------------------------------------------- the headless reference
// The 640x200 palette indices of the headless session's screenshot (an 8-bit palette PNG).
function readIndexedPng(file) {
  const png = fs.readFileSync(file);
  let at = 8, width = 0, height = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[9] !== 3) throw new Error(`${file}: not an 8-bit palette PNG`);
    }
    if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; x++) {
      const a = x > 0 ? out[y * width + x - 1] : 0;
      const b = y > 0 ? out[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      let v = row[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * width + x] = v & 255;
    }
  }
  return out;
}

let shots = 0;
function headless(keys, clock = CLOCK, more = []) {
  const file = path.join(workDir, `headless-${++shots}.png`);
  const r = spawnSync(petalys, ['--headless', '--keys', keys, '--clock', clock, '--screenshot', file, ...more],
    { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`petalys --headless --keys "${keys}": ${r.status} ${r.stderr}`);
  return readIndexedPng(file);
}

// The same 32-bit FNV-1a as the page's hook.
function hash(bytes) {
  let h = 0x811c9dc5;
  for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193);
  return (h >>> 0).toString(16);
}

function differences(a, b) {
  let n = 0;
  for (let i = 0; i < W * H; i++) if (a[i] !== b[i]) n++;
  return n;
}

// ---------------------------------------------------------------- the page
const MIME = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = path.join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = name.endsWith('/') ? path.join(name, 'index.html') : name;
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': MIME[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const KEY_NAMES = { Space: 'Space', Enter: 'Enter', Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown',
  Left: 'ArrowLeft', Right: 'ArrowRight', F1: 'F1', F2: 'F2', F3: 'F3', F10: 'F10' };

class Page {
  constructor(browser, url) {
    this.browser = browser;
    this.url = url;
  }
  async open({ width = 960, height = 720, scale = 1, sound = true, touch = false } = {}) {
    this.page = await this.browser.newPage();
    this.errors = [];
    this.page.on('pageerror', (e) => this.errors.push(e.message));
    await this.page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch });
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.petalysTest &&
      petalysTest.state().card === 'start-card');
    if (!sound) await this.page.click('#sound');
    return this;
  }
  async start() {
    await this.page.evaluate((clock) => { petalysTest.setStart(clock); petalysTest.record(); }, CLOCK);
    await this.page.click('#start-card');
    await this.page.waitForFunction(() => petalysTest.presents() > 0);
    return this;
  }
  hook(fn, ...args) { return this.page.evaluate(fn, ...args); }
  // Waits until the program has taken every key and the screen has been still for a while.
  async settle(stillMs = 300, maxMs = 1500) {
    const end = Date.now() + maxMs;
    await this.page.waitForFunction(() => {
      const i = petalysTest.input();
      return i.taken === i.typed;
    }, { timeout: maxMs });
    let presents = await this.hook(() => petalysTest.presents()), since = Date.now();
    while (Date.now() < end && Date.now() - since < stillMs) {
      await sleep(50);
      const now = await this.hook(() => petalysTest.presents());
      if (now !== presents) { presents = now; since = Date.now(); }
    }
  }
  async type(keys) {
    for (const k of keys.split(' ').filter(Boolean)) {
      if (k.startsWith('wait:')) {
        await sleep(Number(k.slice(5)) * 1000);
        continue;
      }
      await this.page.keyboard.press(KEY_NAMES[k] || k);
      await this.settle();
    }
  }
  async frame() { return Uint8Array.from(await this.hook(() => petalysTest.frame())); }
  async close() { await this.page.close(); }
}

// ---------------------------------------------------------------- the cases
const results = [];
async function check(name, fn) {
  try {
    await fn();
    results.push([name, null]);
    console.log(`ok - ${name}`);
  } catch (e) {
    results.push([name, e]);
    console.log(`FAIL - ${name}: ${e.message}`);
  }
}
function expect(condition, message) { if (!condition) throw new Error(message); }

// Screens that wait for a key: the frame once the page is still.
const STILL = [
  ['main menu', 'Space Space'],
  ['GENERALITES, first page', 'Space Space Enter'],
  ['GENERALITES, second page', 'Space Space Enter Enter'],
  ['FORMES, first page', 'Space Space Down Enter'],
  ['FLEURS, first page', 'Space Space Down Down Enter'],
  ['glossary', 'Space Space F2'],
  ['a glossary card', 'Space Space F2 Down Enter'],
  ['contents', 'Space Space F1'],
  ['quit question', 'Space Space Down Down Down Enter'],
];
// Screens that move: the headless screen must be one of the frames the page showed. (The
// title's very first screen is not one: its first animation frame follows within 1/60 s.)
const MOVING = [
  ['series title after a pass of its animation', 'wait:1'],
  ['volume title and its ticker', 'Space'],
];

async function stillScreens(site, cases) {
  for (const [name, keys] of cases) {
    await check(`${site.label}: ${name} (${keys}) is the headless screen`, async () => {
      const want = headless(keys);
      const p = await new Page(site.browser, site.url).open();
      try {
        await p.start();
        await p.type(keys);
        const got = await p.frame();
        const d = differences(got, want);
        expect(d === 0, `${d} of ${W * H} pixels differ`);
        expect(p.errors.length === 0, `page errors: ${p.errors.join('; ')}`);
      } finally {
        await p.close();
      }
    });
  }
}

async function movingScreens(site) {
  for (const [name, keys] of MOVING) {
    await check(`${site.label}: ${name} (${keys || 'no key'}) is among the frames shown`, async () => {
      const want = hash(headless(keys));
      const p = await new Page(site.browser, site.url).open();
      try {
        await p.start();
        await p.type(keys);
        await p.page.waitForFunction((h) => petalysTest.shown().includes(h), { timeout: 8000 }, want)
          .catch(() => { throw new Error('never shown'); });
      } finally {
        await p.close();
      }
    });
  }
}

// The clock's hands: the headless session is started at a time the page's clock will reach.
async function clockScreen(site) {
  await check(`${site.label}: the clock (F10) shows what the headless clock shows`, async () => {
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      await p.type('Space Space F10');
      const elapsed = await p.hook(() => petalysTest.elapsed());
      const [h, m, s] = CLOCK.slice(11).split(':').map(Number);
      const at = h * 3600 + m * 60 + s + Math.floor(elapsed) + 2;
      const two = (n) => String(n).padStart(2, '0');
      const clock = `${CLOCK.slice(0, 10)} ${two(Math.floor(at / 3600))}:${two(Math.floor(at / 60) % 60)}:${two(at % 60)}`;
      const want = hash(headless('Space Space F10', clock));
      await p.page.waitForFunction((hh) => petalysTest.shown().includes(hh), { timeout: 30000 }, want)
        .catch(() => { throw new Error(`the page never showed the headless clock of ${clock}`); });
    } finally {
      await p.close();
    }
  });
}

// The canvas: device pixels, the 4:3 picture centred and letterboxed, sharp; and it follows the
// page's size (a wide page, then a tablet turned upright).
async function canvasCheck(site) {
  await check(`${site.label}: the canvas is the sharp 4:3 picture, letterboxed, at device pixels, and follows the page`, async () => {
    const p = await new Page(site.browser, site.url).open({ width: 700, height: 300, scale: 2 });
    try {
      await p.start();
      await p.type('Space Space');
      await canvasIsThePicture(p, 2);
      await p.page.setViewport({ width: 300, height: 500, deviceScaleFactor: 1.5 });
      await p.settle();
      await canvasIsThePicture(p, 1.5);
    } finally {
      await p.close();
    }
  });
}

// The screen pixel output pixel i of n (along a screen axis of m pixels) shows unblended, or -1.
function screenPixel(i, n, m) {
  if (n < m) return Math.floor(((2 * i + 1) * m) / (2 * n));
  const first = Math.floor((i * m) / n);
  return Math.ceil(((i + 1) * m) / n) - 1 === first ? first : -1;
}

async function canvasIsThePicture(p, scale) {
  const r = await p.hook(() => {
    const c = document.getElementById('screen');
    const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return { w: c.width, h: c.height, css: [c.clientWidth, c.clientHeight],
      pixels: Array.from(pixels), frame: petalysTest.frame() };
  });
  expect(r.w === Math.round(r.css[0] * scale) && r.h === Math.round(r.css[1] * scale),
    `canvas ${r.w}x${r.h} for ${r.css} CSS px at ${scale}x`);
  // The largest 4:3 centred, as the window lays it out.
  let pw, ph;
  if (r.w * 3 >= r.h * 4) {
    ph = r.h;
    pw = Math.min(r.w, Math.floor((r.h * 4 + 1) / 3));
  } else {
    pw = r.w;
    ph = Math.min(r.h, Math.floor((r.w * 3 + 2) / 4));
  }
  const px = Math.floor((r.w - pw) / 2), py = Math.floor((r.h - ph) / 2);
  const palette = [0x000000, 0xffffff];
  let bands = 0, inside = 0, exact = 0, white = 0;
  for (let y = 0; y < r.h; y++) {
    for (let x = 0; x < r.w; x++) {
      const i = 4 * (y * r.w + x);
      const rgb = (r.pixels[i] << 16) | (r.pixels[i + 1] << 8) | r.pixels[i + 2];
      if (x < px || x >= px + pw || y < py || y >= py + ph) {
        if (rgb !== 0) bands++;
        continue;
      }
      // An output pixel wholly inside one screen pixel has exactly that pixel's colour; along
      // an axis narrower than the screen, the pixel under its centre.
      const sx = screenPixel(x - px, pw, W), sy = screenPixel(y - py, ph, H);
      if (sx < 0 || sy < 0) continue;
      inside++;
      const want = palette[r.frame[sy * W + sx] === 0 ? 0 : 1];
      if (rgb === want) exact++;
      if (rgb === 0xffffff) white++;
    }
  }
  expect(px > 0 || py > 0, `no letterbox at ${r.w}x${r.h}`);
  expect(bands === 0, `${bands} letterbox pixels are not black at ${r.w}x${r.h}`);
  expect(inside > 0 && exact === inside, `${inside - exact} of ${inside} unblended pixels wrong at ${r.w}x${r.h}`);
  expect(white > inside / 50, `the picture is blank at ${r.w}x${r.h}`);
}

// Which keys the page keeps from the browser while the lesson has the focus.
async function browserKeys(site) {
  await check(`${site.label}: the lesson's keys do not reach the browser, its shortcuts do`, async () => {
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      await p.type('Space Space');
      const cases = [
        [{ key: 'F1', code: 'F1' }, true], [{ key: 'F10', code: 'F10' }, true],
        [{ key: 'F3', code: 'F3' }, true],
        [{ key: ' ', code: 'Space' }, true], [{ key: 'ArrowDown', code: 'ArrowDown' }, true],
        [{ key: 'Escape', code: 'Escape' }, true], [{ key: 'x', code: 'KeyX' }, true],
        [{ key: 'r', code: 'KeyR', ctrlKey: true }, false], [{ key: 'F12', code: 'F12' }, false],
        [{ key: 'F11', code: 'F11' }, false], [{ key: 'Tab', code: 'Tab' }, false],
        [{ key: 'ArrowLeft', code: 'ArrowLeft', altKey: true }, false],
      ];
      const kept = await p.hook((list) => list.map(([init]) => {
        const e = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
        document.getElementById('screen').dispatchEvent(e);
        return e.defaultPrevented;
      }), cases);
      const wrong = cases.filter((c, i) => kept[i] !== c[1]).map(([init]) =>
        `${init.ctrlKey ? 'Ctrl+' : ''}${init.altKey ? 'Alt+' : ''}${init.key}`);
      expect(wrong.length === 0, `wrongly kept or let through: ${wrong.join(', ')}`);
    } finally {
      await p.close();
    }
  });
}

async function errorCard(site) {
  await check(`${site.label}: a fatal error shows its message on the page`, async () => {
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      await p.hook(() => { try { abort('test of the error card'); } catch (e) { /* the abort's own throw */ } });
      const r = await p.hook(() => ({ card: petalysTest.state().card,
        text: document.getElementById('error-text').textContent }));
      expect(r.card === 'error-card', `card ${r.card}`);
      expect(r.text.includes('test of the error card'), `message "${r.text}"`);
    } finally {
      await p.close();
    }
  });
}

async function keyBar(site) {
  await check(`${site.label}: the key bar shows on a touch screen, hides, and stays hidden`, async () => {
    const p = await new Page(site.browser, site.url).open({ touch: true });
    try {
      const shown = () => p.hook(() => getComputedStyle(document.getElementById('keybar')).display !== 'none');
      expect(await shown(), 'no key bar on a touch screen');
      await p.page.tap('#keybar-toggle');
      expect(!(await shown()), 'the key bar did not hide');
      await p.page.reload();
      await p.page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
      expect(!(await shown()), 'the hidden key bar came back after a reload');
      await p.hook(() => localStorage.removeItem('petalys.keybar'));
    } finally {
      await p.close();
    }
  });
  await check(`${site.label}: the touch key bar's buttons type keys`, async () => {
    const want = headless('Space Space Down Enter');
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      expect(!(await p.hook(() => document.body.classList.contains('with-keybar'))),
        'the key bar is shown without a touch screen');
      await p.page.click('#keybar-toggle');
      for (const label of ['Espace', 'Espace', '↓', 'Entrée']) {
        const [button] = await p.page.$$(`xpath/.//nav[@id="keybar"]/button[.="${label}"]`);
        expect(button, `no button ${label}`);
        await button.tap();
        await p.settle();
      }
      const d = differences(await p.frame(), want);
      expect(d === 0, `${d} pixels differ from the headless FORMES page`);
    } finally {
      await p.close();
    }
  });
}

// The exercises from the key bar's F3: the round depends on the moment F3 is pressed, so only
// what every round shows is compared (the box's title and "Question 1 / 10", the bottom bar);
// Esc then gives the main menu back exactly.
async function exercises(site) {
  await check(`${site.label}: the key bar's F3 opens the exercises, Esc leaves them`, async () => {
    const want = headless('Space Space F3');
    const menu = headless('Space Space');
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      await p.type('Space Space');
      await p.page.click('#keybar-toggle');
      const [button] = await p.page.$$('xpath/.//nav[@id="keybar"]/button[.="F3 Exercices"]');
      expect(button, 'no button F3 Exercices');
      await button.tap();
      await p.settle();
      const got = await p.frame();
      let d = 0;
      for (let y = 0; y < H; y++) {
        for (let x = 0; x < W; x++) {
          const constant = (y < 24 && x >= 336) || (y >= 175 && y < 184);
          if (constant && got[y * W + x] !== want[y * W + x]) d++;
        }
      }
      expect(d === 0, `${d} pixels of the exercises' box title and bar differ from the headless ones`);
      await p.type('Esc');
      const back = differences(await p.frame(), menu);
      expect(back === 0, `after Esc the main menu differs in ${back} pixels`);
      await p.page.click('#keybar-toggle');
      await p.hook(() => localStorage.removeItem('petalys.keybar'));
    } finally {
      await p.close();
    }
  });
}

async function soundCheck(site) {
  await check(`${site.label}: sound starts with the start card's gesture; a menu key clicks`, async () => {
    const p = await new Page(site.browser, site.url).open();
    try {
      expect((await p.hook(() => petalysTest.audio())).state === 'none', 'sound before the gesture');
      await p.start();
      await p.type('Space Space');
      // The title's tune may still be playing: wait until no sound is queued.
      let before = await p.hook(() => petalysTest.audio());
      for (let i = 0; i < 100; i++) {
        await sleep(100);
        const now = await p.hook(() => petalysTest.audio());
        if (now.sounding === before.sounding) break;
        before = now;
      }
      expect(before.state === 'running', `audio context ${before.state}`);
      await p.page.keyboard.press('ArrowDown');
      await sleep(100);
      const after = await p.hook(() => petalysTest.audio());
      expect(after.sounding > before.sounding, 'no sound queued within 100 ms of the key');
    } finally {
      await p.close();
    }
  });
  await check(`${site.label}: the sound switch is remembered, and off means no audio`, async () => {
    const p = await new Page(site.browser, site.url).open({ sound: false });
    try {
      await p.page.reload();
      await p.page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
      const label = await p.hook(() => document.getElementById('sound').textContent);
      expect(label === 'Son : coupé', `switch says "${label}" after a reload`);
      await p.start();
      await p.type('Space Space Down');
      expect((await p.hook(() => petalysTest.audio())).state === 'none', 'audio with the sound off');
      await p.page.click('#sound').catch(() => {});  // hidden now: leave the setting as it was
      await p.hook(() => localStorage.removeItem('petalys.sound'));
    } finally {
      await p.close();
    }
  });
}

// The start card's choice of texts: the corrected ones show the corrected screens, and the
// choice is remembered.
async function editionChoice(site) {
  await check(`${site.label}: "Textes corrigés" shows the corrected texts, and is remembered`, async () => {
    const keys = 'Space Space Down Enter Down Enter';  // the inflorescences, with their corrections
    const corrected = headless(keys, CLOCK, ['--edition', 'corrigee']);
    expect(differences(corrected, headless(keys)) > 0, 'the editions do not differ on this screen');
    const p = await new Page(site.browser, site.url).open();
    try {
      const label = () => p.hook(() => document.getElementById('edition').textContent);
      expect(await label() === "Textes d'origine", `the choice starts on "${await label()}"`);
      await p.page.click('#edition');
      expect(await label() === 'Textes corrigés', `the choice says "${await label()}" once clicked`);
      await p.page.reload();
      await p.page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
      expect(await label() === 'Textes corrigés', `after a reload the choice says "${await label()}"`);
      await p.start();
      await p.type(keys);
      const d = differences(await p.frame(), corrected);
      expect(d === 0, `${d} pixels differ from the headless corrected screen`);
      expect(p.errors.length === 0, `page errors: ${p.errors.join('; ')}`);
    } finally {
      await p.hook(() => localStorage.removeItem('petalys.edition'));
      await p.close();
    }
  });
}

// The O of the quit question typed on a QWERTY keyboard, or (byLayout) as a layout that puts
// the letter on another key gives it: the character counts, not the key's position.
async function endCard(site, byLayout = false) {
  const how = byLayout ? ', O typed on another key' : '';
  await check(`${site.label}: QUITTER and O${how} end on "Leçon terminée", which starts again`, async () => {
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      await p.type('Space Space Down Down Down Enter');
      if (byLayout) {
        await p.hook(() => document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown',
          { key: 'o', code: 'Semicolon', bubbles: true, cancelable: true })));
      } else {
        await p.type('o');
      }
      await p.page.waitForFunction(() => petalysTest.state().card === 'end-card', { timeout: 3000 });
      const title = await p.hook(() => document.querySelector('#end-card h1').textContent);
      expect(title === 'Leçon terminée', `end card says "${title}"`);
      const presents = await p.hook(() => petalysTest.presents());
      await p.page.click('#again');
      await p.page.waitForFunction((n) => petalysTest.presents() > n && !petalysTest.state().card,
        { timeout: 3000 }, presents);
      await p.type('Space Space');
      const d = differences(await p.frame(), headless('Space Space'));
      expect(d === 0, `after starting again the main menu differs in ${d} pixels`);
    } finally {
      await p.close();
    }
  });
}

// F5 hands the screen's text, as --spoken prints it, to the speech service (the page records what
// it was handed; a headless browser has no voice) and does not reload the page; Ctrl+C puts the
// text --text gives, trailing spaces trimmed, on the clipboard.
async function readAloudAndCopy(site) {
  await check(`${site.label}: F5 reads the main menu aloud, Ctrl+C copies its text`, async () => {
    const r = spawnSync(petalys, ['--headless', '--keys', 'Space Space', '--clock', CLOCK, '--text'],
      { encoding: 'utf8', timeout: 30000 });
    expect(r.status === 0, `petalys --text: ${r.status} ${r.stderr}`);
    const text = r.stdout.split('\n').slice(0, 25).map((l) => l.replace(/ +$/, '') + '\n').join('');
    if (site.origin.startsWith('http')) {
      await browser.defaultBrowserContext().overridePermissions(site.origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    const p = await new Page(site.browser, site.url).open();
    try {
      await p.start();
      await p.type('Space Space');
      const presents = await p.hook(() => petalysTest.presents());
      await p.page.keyboard.press('F5');
      await p.page.waitForFunction(() => petalysTest.spoken().length > 0, { timeout: 3000 });
      const spoken = await p.hook(() => petalysTest.spoken());
      // The text --spoken prints: the page speaks through the same function.
      const s = spawnSync(petalys, ['--headless', '--keys', 'Space Space', '--clock', CLOCK, '--spoken'],
        { encoding: 'utf8', timeout: 30000 });
      expect(s.status === 0, `petalys --spoken: ${s.status} ${s.stderr}`);
      const want = s.stdout.replace(/\n$/, '');
      expect(want.startsWith('Menu général, Généralités,'), `--spoken printed ${JSON.stringify(want)}`);
      expect(spoken.length === 1 && spoken[0] === want, `F5 handed over ${JSON.stringify(spoken)}`);
      await p.page.keyboard.down('Control');
      await p.page.keyboard.press('KeyC');
      await p.page.keyboard.up('Control');
      await p.page.waitForFunction(() => petalysTest.copied().length > 0, { timeout: 3000 });
      const copied = await p.hook(() => petalysTest.copied());
      expect(copied.length === 1 && copied[0] === text, `Ctrl+C copied ${JSON.stringify(copied)}`);
      if (site.origin.startsWith('http')) {
        const clip = await p.hook(() => navigator.clipboard.readText());
        expect(clip === text, `the clipboard holds ${JSON.stringify(clip)}`);
      }
      // Neither key reached the lesson, and F5 did not reload the page.
      await p.settle();
      expect(await p.hook(() => petalysTest.presents()) === presents, 'the screen changed');
      expect(differences(await p.frame(), headless('Space Space')) === 0, 'not the main menu');
      expect(p.errors.length === 0, `page errors: ${p.errors.join('; ')}`);
    } finally {
      await p.close();
    }
  });
}

async function noOtherHost(site) {
  await check(`${site.label}: nothing was loaded from another host`, async () => {
    expect(site.foreign.length === 0, `loaded: ${site.foreign.join(', ')}`);
  });
}

// ---------------------------------------------------------------- main
let browser;
try {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run'],
  });
} catch (e) {
  console.log(`SKIPPED: the browser cannot start (${e.message.split('\n')[0]})`);
  process.exit(77);
}

const server = await serve(path.join(pageDir, 'site'));
const origin = `http://127.0.0.1:${server.address().port}/`;
const sites = [
  { label: 'served', url: origin, origin },
  { label: 'file', url: 'file://' + path.join(pageDir, 'petalys.html'), origin: 'file://' },
];
// Every site's pages share the site's list of foreign requests.
for (const site of sites) {
  site.browser = {
    newPage: async () => {
      const page = await browser.newPage();
      page.on('request', (r) => {
        const u = r.url();
        if (!(u.startsWith(site.origin) || u.startsWith('data:') || u.startsWith('blob:'))) site.foreign.push(u);
      });
      return page;
    },
  };
  site.foreign = [];
}

try {
  const [served, file] = sites;
  await stillScreens(served, STILL);
  await movingScreens(served);
  await clockScreen(served);
  await canvasCheck(served);
  await browserKeys(served);
  await keyBar(served);
  await exercises(served);
  await soundCheck(served);
  await editionChoice(served);
  await endCard(served);
  await readAloudAndCopy(served);
  await stillScreens(file, [STILL[0], STILL[6]]);
  await movingScreens(file);
  await endCard(file, true);
  await readAloudAndCopy(file);
  for (const site of sites) await noOtherHost(site);
} finally {
  await browser.close();
  server.close();
}
const failed = results.filter(([, e]) => e).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
