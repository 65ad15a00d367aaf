// The browser page in real browsers (Debian's chromium, and firefox-esr through WebDriver BiDi,
// both driven by puppeteer-core): its frames against the headless session's screens for the
// same keys, the canvas, the keys, the touch key bar on phones and tablets, the sound and its
// rest over silence, the cards (start, end, error), the screen's text for screen readers, read
// aloud and copy, the offline copy, and that it loads nothing from another host; served by
// tools/serve.py and as the single file opened from disk.
//
// node page_test.mjs PAGE_DIR PETALYS DEPS_DIR WORK_DIR
//   PAGE_DIR holds site/, petalys.html and their test forms in test/ (tools/web.sh), PETALYS the
//   native program (for the headless screens), DEPS_DIR the npm packages (npm ci), WORK_DIR a
//   scratch folder.
// Exit status 77 (skipped) when chromium cannot start; without firefox its part is skipped.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, petalys, depsDir, workDir] = process.argv.slice(2).map((a) => path.resolve(a));
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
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

// The text --text prints, as the page copies it: drawings' cells (U+FFFD there) as spaces, each
// line's trailing spaces trimmed.
function headlessText(keys) {
  const r = spawnSync(petalys, ['--headless', '--keys', keys, '--clock', CLOCK, '--text'],
    { encoding: 'utf8', timeout: 30000 });
  if (r.status !== 0) throw new Error(`petalys --text: ${r.status} ${r.stderr}`);
  return r.stdout.split('\n').slice(0, 25).map((l) => l.replace(/\uFFFD/g, ' ').replace(/ +$/, '') + '\n').join('');
}

// ---------------------------------------------------------------- the sites
// WORK_DIR/www/: site/ (the test build), release/ (the page as shipped), and the test build
// with its module damaged or cut short; served by the project's own server.
const www = path.join(workDir, 'www');
fs.rmSync(www, { recursive: true, force: true });
const copySite = (from, name, damage) => {
  fs.cpSync(from, path.join(www, name), { recursive: true });
  const wasm = path.join(www, name, 'petalys.wasm');
  if (damage) fs.writeFileSync(wasm, damage(fs.readFileSync(wasm)));
};
// A damaged module: its first section's bytes overwritten; a truncated one: its first half.
const damaged = (bytes) => { const b = Buffer.from(bytes); b.fill(0xff, 8, 40); return b; };
const truncated = (bytes) => bytes.subarray(0, bytes.length >> 1);
copySite(path.join(pageDir, 'test', 'site'), 'site');
copySite(path.join(pageDir, 'site'), 'release');
copySite(path.join(pageDir, 'test', 'site'), 'damaged', damaged);
copySite(path.join(pageDir, 'test', 'site'), 'truncated', truncated);
// The single file, likewise: its inlined module damaged or truncated, or the file cut short.
const single = fs.readFileSync(path.join(pageDir, 'test', 'petalys.html'), 'utf8');
const singleWith = (name, change) => {
  const m = /atob\('([A-Za-z0-9+/=]*)'\)/.exec(single);
  const file = path.join(www, name);
  fs.writeFileSync(file, change(m));
  return 'file://' + file;
};
const inlined = (damage) => (m) => single.slice(0, m.index) +
  `atob('${damage(Buffer.from(m[1], 'base64')).toString('base64')}')` + single.slice(m.index + m[0].length);
const brokenFiles = {
  damaged: singleWith('damaged.html', inlined(damaged)),
  truncated: singleWith('truncated.html', inlined(truncated)),
  cut: singleWith('cut.html', (m) => single.slice(0, m.index + (m[1].length >> 1))),
};

// tools/serve.py on the loopback address, at a free port it prints.
function serve(dir) {
  const server = spawn('python3', [path.join(source, 'tools', 'serve.py'), dir, '127.0.0.1:0'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.stdout.once('data', (line) => resolve({ server, origin: String(line).trim() }));
    server.once('exit', (code) => reject(new Error(`tools/serve.py ended (${code})`)));
  });
}

// ---------------------------------------------------------------- the page
const KEY_NAMES = { Space: ' ', Enter: 'Enter', Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown',
  Left: 'ArrowLeft', Right: 'ArrowRight', F1: 'F1', F2: 'F2', F3: 'F3', F10: 'F10' };

class Page {
  constructor(site) {
    this.site = site;
  }
  async open({ width = 960, height = 720, scale = 1, sound = true, touch = false, url = this.site.url } = {}) {
    this.page = await this.site.newPage();
    this.errors = [];
    this.page.on('pageerror', (e) => this.errors.push(e.message));
    await this.page.setViewport({ width, height, deviceScaleFactor: scale,
      ...(touch ? { hasTouch: true, isMobile: true } : {}) });
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.petalysTest &&
      petalysTest.state().card === 'start-card');
    if (!sound) await this.page.click('#sound');
    return this;
  }
  async start() {
    await this.page.evaluate((clock) => { petalysTest.setStart(clock); petalysTest.record(); }, CLOCK);
    await this.page.click('#begin');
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

// Runs fn on a page of `site` opened with `options`, then the page's cleanUp (settings the
// case changed), and closes it.
async function withPage(site, options, fn) {
  const p = await new Page(site).open(options);
  try {
    await fn(p);
  } finally {
    if (p.cleanUp) await p.cleanUp().catch(() => {});
    await p.close();
  }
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
      await withPage(site, {}, async (p) => {
        await p.start();
        await p.type(keys);
        const d = differences(await p.frame(), want);
        expect(d === 0, `${d} of ${W * H} pixels differ`);
        expect(p.errors.length === 0, `page errors: ${p.errors.join('; ')}`);
      });
    });
  }
}

async function movingScreens(site) {
  for (const [name, keys] of MOVING) {
    await check(`${site.label}: ${name} (${keys || 'no key'}) is among the frames shown`, async () => {
      const want = hash(headless(keys));
      await withPage(site, {}, async (p) => {
        await p.start();
        await p.type(keys);
        await p.page.waitForFunction((h) => petalysTest.shown().includes(h), { timeout: 8000 }, want)
          .catch(() => { throw new Error('never shown'); });
      });
    });
  }
}

// The clock's hands: the headless session is started at a time the page's clock will reach.
async function clockScreen(site) {
  await check(`${site.label}: the clock (F10) shows what the headless clock shows`, async () => {
    await withPage(site, {}, async (p) => {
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
    });
  });
}

// The canvas: device pixels, the 4:3 picture centred and letterboxed, sharp; and it follows the
// page's size (a wide page, then a tablet turned upright).
async function canvasCheck(site) {
  await check(`${site.label}: the canvas is the sharp 4:3 picture, letterboxed, at device pixels, and follows the page`, async () => {
    await withPage(site, { width: 700, height: 300, scale: 2 }, async (p) => {
      await p.start();
      await p.type('Space Space');
      await canvasIsThePicture(p, 2);
      await p.page.setViewport({ width: 300, height: 500, deviceScaleFactor: 1.5 });
      await p.settle();
      await canvasIsThePicture(p, 1.5);
    });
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
    const box = c.getBoundingClientRect();
    return { w: c.width, h: c.height, css: [box.width, box.height],
      pixels: Array.from(pixels), frame: petalysTest.frame() };
  });
  expect(Math.abs(r.w - r.css[0] * scale) <= 1 && Math.abs(r.h - r.css[1] * scale) <= 1,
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
    await withPage(site, {}, async (p) => {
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
    });
  });
}

// A failure in the running lesson: the error card with its message, whatever the page did.
async function lessonError(site) {
  await check(`${site.label}: a failure in the running lesson shows the error card with its message`, async () => {
    await withPage(site, {}, async (p) => {
      await p.start();
      await p.hook(() => { try { abort('test of the error card'); } catch (e) { /* the abort's own throw */ } });
      const r = await p.hook(() => ({ card: petalysTest.state().card,
        title: document.getElementById('error-title').textContent,
        text: document.getElementById('error-text').textContent }));
      expect(r.card === 'error-card', `card ${r.card}`);
      expect(r.title === 'La leçon s\'est arrêtée', `title "${r.title}"`);
      expect(r.text.includes('test of the error card'), `message "${r.text}"`);
    });
  });
}

// A page that cannot start: the French error card, its detail below, and it stays: no start
// card, no click or key leading to a black screen.
async function startErrors(served, file) {
  const cases = [
    ['WebAssembly missing', served, served.url, true],
    ['a damaged module', served, served.origin + 'damaged/', false],
    ['a truncated module', served, served.origin + 'truncated/', false],
    ['WebAssembly missing', file, file.url, true],
    ['a damaged inlined module', file, brokenFiles.damaged, false],
    ['a truncated inlined module', file, brokenFiles.truncated, false],
    ['the single file cut short', file, brokenFiles.cut, false],
  ];
  for (const [what, site, url, noWasm] of cases) {
    await check(`${site.label}: ${what} shows the error card, in French, and nothing else`, async () => {
      const page = await site.newPage();
      try {
        if (noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
        await page.goto(url);
        const shown = () => page.evaluate(() => {
          const visible = [...document.querySelectorAll('.card')].filter((c) => !c.hidden).map((c) => c.id);
          return { visible, title: document.getElementById('error-title').textContent,
            detail: document.getElementById('error-text').textContent,
            small: getComputedStyle(document.getElementById('error-text')).fontSize };
        });
        await page.waitForFunction(() => !document.getElementById('error-card').hidden, { timeout: 15000 })
          .catch(async () => { throw new Error(`no error card: ${JSON.stringify(await shown())}`); });
        await page.mouse.click(300, 300);
        await page.keyboard.press('Enter');
        await sleep(300);
        const r = await shown();
        expect(r.visible.join() === 'error-card', `cards shown: ${r.visible.join() || 'none'}`);
        expect(r.title === 'La leçon ne peut pas démarrer dans ce navigateur', `title "${r.title}"`);
        expect(r.detail.trim().length > 0 && parseFloat(r.small) < 18, `detail "${r.detail}" at ${r.small}`);
      } finally {
        await page.close();
      }
    });
  }
}

async function keyBar(site) {
  await check(`${site.label}: the key bar shows on a touch screen, hides, and stays hidden`, async () => {
    await withPage(site, { touch: true }, async (p) => {
      p.cleanUp = () => p.hook(() => localStorage.removeItem('petalys.keybar'));
      const shown = () => p.hook(() => getComputedStyle(document.getElementById('keybar')).display !== 'none');
      expect(await shown(), 'no key bar on a touch screen');
      await p.page.tap('#keybar-toggle');
      expect(!(await shown()), 'the key bar did not hide');
      await p.page.reload();
      await p.page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
      expect(!(await shown()), 'the hidden key bar came back after a reload');
    });
  });
  await check(`${site.label}: the touch key bar's buttons type keys`, async () => {
    const want = headless('Space Space Down Enter');
    await withPage(site, {}, async (p) => {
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
    });
  });
}

// The exercises from the key bar's F3: the round depends on the moment F3 is pressed, so only
// what every round shows is compared (the box's title and "Question 1 / 10", the bottom bar);
// Esc then gives the main menu back exactly.
async function exercises(site) {
  await check(`${site.label}: the key bar's F3 opens the exercises, Esc leaves them`, async () => {
    const want = headless('Space Space F3');
    const menu = headless('Space Space');
    const p = await new Page(site).open();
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

// Where things sit at the sizes pupils' screens have: the picture at 4:3 (at full width on a
// phone held upright, with the hint to turn it), the ⌨ button never over it, the key bar's
// rows balanced and inside the page.
async function layouts(site) {
  const sizes = [
    // [what, width, height, touch, key bar shown, hint shown]
    ['phone upright', 390, 844, true, true, true],
    ['phone turned', 844, 390, true, true, false],
    ['small phone upright', 320, 568, true, true, true],
    ['tablet', 1024, 768, true, true, false],
    ['tablet upright', 768, 1024, true, true, false],
    ['4:3 window', 960, 720, false, false, false],
    ['4:3 window with the key bar', 960, 720, false, true, false],
    ['16:10 window', 1280, 800, false, false, false],
    ['wide window', 1366, 768, false, false, false],
    ['wide window with the key bar', 1366, 768, false, true, false],
    ['a little wider than 4:3', 800, 560, false, false, false],
  ];
  for (const [what, width, height, touch, bar, hint] of sizes) {
    await check(`${site.label}: at ${width}x${height} (${what}) the picture is clear of the page's controls`, async () => {
      await withPage(site, { width, height, touch }, async (p) => {
        if (bar !== touch) await p.page.click('#keybar-toggle');
        const r = await p.hook(() => {
          const box = (e) => { const b = e.getBoundingClientRect(); return { l: b.left, t: b.top, r: b.right, b: b.bottom }; };
          const keys = [...document.querySelectorAll('#keybar button')].filter((b) => b.offsetParent);
          return { canvas: box(document.getElementById('screen')), toggle: box(document.getElementById('keybar-toggle')),
            hint: getComputedStyle(document.getElementById('turn-hint')).display !== 'none',
            keys: keys.map(box), view: [innerWidth, innerHeight] };
        });
        const c = r.canvas, cw = c.r - c.l, ch = c.b - c.t;
        const pw = Math.min(cw, (ch * 4) / 3), ph = Math.min(ch, (cw * 3) / 4);
        const picture = { l: c.l + (cw - pw) / 2, r: c.r - (cw - pw) / 2, t: c.t + (ch - ph) / 2, b: c.b - (ch - ph) / 2 };
        const overlap = (a, b) => a.l < b.r - 0.5 && b.l < a.r - 0.5 && a.t < b.b - 0.5 && b.t < a.b - 0.5;
        const inside = (a) => a.l >= -0.5 && a.t >= -0.5 && a.r <= r.view[0] + 0.5 && a.b <= r.view[1] + 0.5;
        expect(!overlap(r.toggle, picture) && inside(r.toggle), `the ⌨ button at ${JSON.stringify(r.toggle)}, the picture at ${JSON.stringify(picture)}`);
        expect(r.hint === hint, `the hint to turn the device is ${r.hint ? 'shown' : 'not shown'}`);
        if (hint) expect(Math.abs(pw - width) <= 1, `the picture is ${pw} wide in ${width}`);
        expect((r.keys.length === 13) === bar && (bar || r.keys.length === 0), `${r.keys.length} keys shown`);
        // Thirteen keys cannot make equal rows: no row may be more than two keys shorter than
        // another, nor hold a lone key.
        const rows = new Map();
        for (const k of r.keys) rows.set(Math.round(k.t), (rows.get(Math.round(k.t)) || 0) + 1);
        const counts = [...rows.values()];
        expect(!counts.length || (Math.max(...counts) - Math.min(...counts) <= 2 && Math.min(...counts) >= 2),
          `key bar rows of ${counts.join(', ')} keys`);
        expect(r.keys.every((k) => inside(k) && !overlap(k, picture)), 'a key off the page or over the picture');
      });
    });
  }
}

// The sound: started by the start card's gesture, a click for a menu key; after a second of
// silence the audio context rests (suspended), and the next key's click wakes it.
async function soundCheck(site) {
  await check(`${site.label}: sound starts with the start card's gesture, rests after a second of silence, and a key wakes it`, async () => {
    await withPage(site, {}, async (p) => {
      expect((await p.hook(() => petalysTest.audio())).state === 'none', 'sound before the gesture');
      await p.start();
      await p.type('Space Space');
      // The title's tune may still be playing: wait until the context rests.
      const rested = () => p.page.waitForFunction(() => petalysTest.audio().state === 'suspended',
        { timeout: 15000, polling: 50 }).catch(() => { throw new Error('the audio context never rested'); });
      await rested();
      for (const key of ['ArrowDown', 'ArrowUp']) {
        const before = await p.hook(() => petalysTest.audio());
        await p.page.keyboard.press(key);
        await sleep(150);
        const after = await p.hook(() => petalysTest.audio());
        expect(after.sounding > before.sounding, `no sound queued within 150 ms of ${key}`);
        await p.page.waitForFunction(() => petalysTest.audio().state === 'running', { timeout: 1000, polling: 10 })
          .catch(() => { throw new Error(`the context did not wake for ${key}`); });
        // Well within the second, the next key finds it awake.
        await sleep(300);
        expect((await p.hook(() => petalysTest.audio())).state === 'running', 'rested within a second');
        await rested();
      }
    });
  });
  await check(`${site.label}: the sound switch is remembered, and off means no audio`, async () => {
    await withPage(site, { sound: false }, async (p) => {
      p.cleanUp = () => p.hook(() => localStorage.removeItem('petalys.sound'));
      await p.page.reload();
      await p.page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
      const label = await p.hook(() => document.getElementById('sound').textContent);
      expect(label === 'Son : coupé', `switch says "${label}" after a reload`);
      await p.start();
      await p.type('Space Space Down');
      expect((await p.hook(() => petalysTest.audio())).state === 'none', 'audio with the sound off');
    });
  });
}

// The start card's keys: any key starts the lesson, except Space on the sound switch, which is
// the switch's own; once the lesson runs the keys are the lesson's, and Tab shows where the
// focus is.
async function startCardKeys(site) {
  const cases = [
    // [what, keys on the start card, the lesson starts, the sound stays on]
    ['Enter on Commencer', ['Enter'], true, true],
    ['a letter', ['KeyX'], true, true],
    ['Tab to the sound switch, then Enter', ['Tab', 'Enter'], true, true],
    ['Tab to the sound switch, then Space', ['Tab', 'Space'], false, false],
    ['Tab, Space, then a letter', ['Tab', 'Space', 'KeyX'], true, false],
  ];
  for (const [what, keys, starts, soundOn] of cases) {
    await check(`${site.label}: on the start card, ${what}: ${starts ? 'the lesson starts' : 'no start'}, sound ${soundOn ? 'on' : 'off'}`, async () => {
      await withPage(site, {}, async (p) => {
        p.cleanUp = () => p.hook(() => localStorage.removeItem('petalys.sound'));
        await p.hook((clock) => petalysTest.setStart(clock), CLOCK);
        for (const k of keys) await p.page.keyboard.press(k);
        await sleep(200);
        const r = await p.hook(() => ({ ...petalysTest.state(), sound: localStorage.getItem('petalys.sound'),
          focus: document.activeElement && document.activeElement.id }));
        expect(r.running === starts, `running: ${r.running}`);
        expect((r.sound !== 'off') === soundOn, `sound setting ${r.sound}`);
        if (starts) {
          expect(r.focus === 'screen' && r.card === null, `focus on ${r.focus}, card ${r.card}`);
          // The switch is gone: Space and Enter are the lesson's and leave the setting alone.
          await p.page.waitForFunction(() => petalysTest.presents() > 0);
          const typed = (await p.hook(() => petalysTest.input())).typed;
          await p.page.keyboard.press('Space');
          await p.page.keyboard.press('Enter');
          const after = await p.hook(() => ({ typed: petalysTest.input().typed, sound: localStorage.getItem('petalys.sound') }));
          expect(after.typed >= typed + 2 && after.sound === r.sound, `keys after the start: ${JSON.stringify(after)}`);
        }
      });
    });
  }
  await check(`${site.label}: the lesson's screen shows a focus ring when Tab brings the focus back`, async () => {
    await withPage(site, {}, async (p) => {
      await p.start();
      const ring = () => p.hook(() => {
        const c = document.getElementById('screen'), s = getComputedStyle(c);
        return { focused: document.activeElement === c, visible: c.matches(':focus-visible'),
          outline: s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2 };
      });
      const first = await ring();
      expect(first.focused, 'the screen does not have the focus');
      await p.page.keyboard.press('Tab');
      await p.page.keyboard.down('Shift');
      await p.page.keyboard.press('Tab');
      await p.page.keyboard.up('Shift');
      const back = await ring();
      expect(back.focused && back.visible && back.outline, `after Tab, Shift+Tab: ${JSON.stringify(back)}`);
    });
  });
}

// The start card's choice of texts: the corrected ones show the corrected screens, and the
// choice is remembered.
async function editionChoice(site) {
  await check(`${site.label}: "Textes corrigés" shows the corrected texts, and is remembered`, async () => {
    const keys = 'Space Space Down Enter Down Enter';  // the inflorescences, with their corrections
    const corrected = headless(keys, CLOCK, ['--edition', 'corrigee']);
    expect(differences(corrected, headless(keys)) > 0, 'the editions do not differ on this screen');
    const p = await new Page(site).open();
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
    await withPage(site, {}, async (p) => {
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
    });
  });
}

// F5 hands the screen's text to the speech service (the hook records what it was handed; a
// headless browser has no voice) and does not reload the page; Ctrl+C puts the screen's text on
// the clipboard, the drawings' cells as spaces. Both on a screen with a drawing and on one with
// a picture beside its text.
async function readAloudAndCopy(site) {
  const screens = [
    ['the main menu', 'Space Space', 'spoken'],
    ['the GENERALITES page', 'Space Space Enter', null],
  ];
  for (const [what, keys, words] of screens) {
    await check(`${site.label}: F5 reads ${what} aloud, Ctrl+C copies its text, with no U+FFFD`, async () => {
      const text = headlessText(keys);
      if (site.origin.startsWith('http')) {
        await site.browser.defaultBrowserContext().overridePermissions(site.origin,
          ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      }
      await withPage(site, {}, async (p) => {
        await p.start();
        await p.type(keys);
        const presents = await p.hook(() => petalysTest.presents());
        await p.page.keyboard.press('F5');
        await p.page.waitForFunction(() => petalysTest.spoken().length > 0, { timeout: 3000 });
        const spoken = await p.hook(() => petalysTest.spoken());
        // The text --spoken prints: the page speaks through the same function.
        const said = words && spawnSync(petalys, ['--headless', '--keys', keys, '--clock', CLOCK, '--spoken'],
          { encoding: 'utf8', timeout: 30000 }).stdout.replace(/\n$/, '');
        if (words) expect(said.startsWith('Menu général, Généralités,'), `--spoken printed ${JSON.stringify(said)}`);
        expect(spoken.length === 1 && (words ? spoken[0] === said : spoken[0].length > 40)
          && !spoken[0].includes('\uFFFD'), `F5 handed over ${JSON.stringify(spoken)}`);
        await p.page.keyboard.down('Control');
        await p.page.keyboard.press('KeyC');
        await p.page.keyboard.up('Control');
        await p.page.waitForFunction(() => petalysTest.copied().length > 0, { timeout: 3000 });
        const copied = await p.hook(() => petalysTest.copied());
        expect(copied.length === 1 && copied[0] === text, `Ctrl+C copied ${JSON.stringify(copied)}`);
        expect(!copied[0].includes('\uFFFD'), 'U+FFFD in the copied text');
        if (site.origin.startsWith('http')) {
          const clip = await p.hook(() => navigator.clipboard.readText());
          expect(clip === text, `the clipboard holds ${JSON.stringify(clip)}`);
        }
        // Neither key reached the lesson, and F5 did not reload the page.
        await p.settle();
        expect(await p.hook(() => petalysTest.presents()) === presents, 'the screen changed');
        expect(differences(await p.frame(), headless(keys)) === 0, `not ${what}`);
        expect(p.errors.length === 0, `page errors: ${p.errors.join('; ')}`);
      });
    });
  }
}

// What a screen reader finds in the browser's accessibility tree: the screen's text (what F5
// says) in a polite live region, changing with the screen; the ⌨ button's name; the start
// card's word on F5.
async function screenReader(site) {
  await check(`${site.label}: a screen reader gets the screen's text, as it changes, and the page's controls by name`, async () => {
    await withPage(site, {}, async (p) => {
      const cdp = await p.page.createCDPSession();
      const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes;
      const named = (nodes, text) => nodes.filter((n) => !n.ignored && n.name && String(n.name.value).includes(text));
      let nodes = await tree();
      expect(named(nodes, 'Afficher le clavier').some((n) => n.role.value === 'button'), 'no button "Afficher le clavier"');
      expect(named(nodes, 'F5 lit l\'écran à voix haute').length > 0, 'the start card does not say what F5 does');
      await p.start();
      // The text --spoken prints, first sentence and choice: the live region says what F5 says.
      const menu = 'Menu général, Généralités, Formes, Fleurs, Quitter. choix : Généralités.';
      const region = async (text) => {
        await p.page.waitForFunction((t) => document.getElementById('screen-text').textContent.includes(t),
          { timeout: 5000 }, text).catch(() => { throw new Error(`the live region never held "${text}"`); });
        nodes = await tree();
        return named(nodes, text);
      };
      await p.type('Space Space');
      const found = await region(menu);
      expect(found.length > 0, 'the main menu\'s text is not in the accessibility tree');
      const live = nodes.filter((n) => (n.properties || []).some((q) => q.name === 'live' && q.value.value === 'polite'));
      expect(live.length > 0, 'no polite live region');
      await p.type('Enter');
      const page = await p.hook(() => petalysTest.spoken().length);
      await p.page.keyboard.press('F5');
      await p.page.waitForFunction((n) => petalysTest.spoken().length > n, { timeout: 3000 }, page);
      const said = (await p.hook(() => petalysTest.spoken())).pop();
      expect((await region(said.slice(0, 40))).length > 0, 'the GENERALITES page\'s text is not in the tree');
      expect(named(nodes, menu).length === 0, 'the main menu\'s text stayed');
    });
  });
}

// Installable (a manifest and a service worker the browser accepts) and, after one visit, the
// lesson offline.
async function offline(site) {
  await check(`${site.label}: the page is installable and, once visited, opens offline`, async () => {
    await withPage(site, {}, async (p) => {
      const active = await p.hook(() => Promise.race([
        navigator.serviceWorker.ready.then((r) => new Promise((done) => {
          const w = r.active;
          if (w.state === 'activated') done(true);
          else w.addEventListener('statechange', () => w.state === 'activated' && done(true));
        })),
        new Promise((done) => setTimeout(() => done(false), 10000))]));
      expect(active, 'no service worker active within 10 s');
      const cdp = await p.page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      expect(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
      await p.page.setOfflineMode(true);
      try {
        await p.page.reload();
        await p.page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card',
          { timeout: 10000 });
        expect(await p.hook(() => !!navigator.serviceWorker.controller), 'the page is not the worker\'s');
        await p.start();
        await p.type('Space Space');
        const d = differences(await p.frame(), headless('Space Space'));
        expect(d === 0, `offline, the main menu differs in ${d} pixels`);
      } finally {
        await p.page.setOfflineMode(false);
      }
    });
  });
}

// Without JavaScript: a message saying what the page needs, in French and in English, and no
// button that does nothing.
async function noScript(site) {
  await check(`${site.label}: without JavaScript the page says it needs it, and shows no dead button`, async () => {
    const page = await site.newPage();
    try {
      await page.setJavaScriptEnabled(false);
      await page.goto(site.url);
      const r = await page.evaluate(() => ({ text: document.body.innerText,
        buttons: [...document.querySelectorAll('button')].filter((b) => b.getClientRects().length).length }));
      expect(r.text.includes('Cette leçon a besoin de JavaScript') && r.text.includes('This lesson needs JavaScript'),
        `the page says ${JSON.stringify(r.text)}`);
      expect(r.buttons === 0, `${r.buttons} buttons shown`);
    } finally {
      await page.close();
    }
  });
}

// The page as shipped has no test hook, and runs.
async function release(site) {
  await check(`${site.label}: the page as shipped has no test hook, and runs`, async () => {
    const page = await site.newPage();
    try {
      await page.goto(site.origin + 'release/');
      await page.waitForFunction(() => !document.getElementById('start-card').hidden);
      expect(await page.evaluate(() => !('petalysTest' in window) && !('petalysTestHook' in window)), 'a test hook');
      await page.click('#begin');
      await page.waitForFunction(() => {
        const c = document.getElementById('screen');
        return c.width > 0 && c.getContext('2d').getImageData(0, 0, c.width, c.height).data.some((v, i) => i % 4 !== 3 && v);
      }, { timeout: 5000 });
    } finally {
      await page.close();
    }
  });
}

async function noOtherHost(site) {
  await check(`${site.label}: nothing was loaded from another host`, async () => {
    expect(site.foreign.length === 0, `loaded: ${site.foreign.join(', ')}`);
  });
}

// ---------------------------------------------------------------- main
// A program on PATH, or null.
const onPath = (...names) => {
  for (const name of names) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const file = path.join(dir, name);
      if (dir && fs.existsSync(file)) return file;
    }
  }
  return null;
};

// The sites of one browser: every page opened on a site records what it loads from elsewhere.
function sitesOf(browser, name, origin) {
  const make = (label, url, own) => {
    const site = { label: `${name}, ${label}`, browser, url, origin: own, foreign: [] };
    site.newPage = async () => {
      const page = await browser.newPage();
      page.on('request', (r) => {
        const u = r.url();
        if (!(u.startsWith(own) || u.startsWith('data:') || u.startsWith('blob:'))) site.foreign.push(u);
      });
      return page;
    };
    return site;
  };
  return { served: make('served', origin + 'site/', origin),
    file: make('file', 'file://' + path.join(pageDir, 'test', 'petalys.html'), 'file://') };
}

// Chromium as root runs only without its sandbox.
const chromiumArgs = ['--disable-gpu', '--mute-audio', '--no-first-run',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])];
let chromium;
try {
  chromium = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, args: chromiumArgs });
} catch (e) {
  console.log(`SKIPPED: the browser cannot start (${e.message.split('\n')[0]})`);
  process.exit(77);
}

const { server, origin } = await serve(www);
let firefox = null;
try {
  const { served, file } = sitesOf(chromium, 'chromium', origin);
  await stillScreens(served, STILL);
  await movingScreens(served);
  await clockScreen(served);
  await canvasCheck(served);
  await browserKeys(served);
  await keyBar(served);
  await exercises(served);
  await layouts(served);
  await soundCheck(served);
  await startCardKeys(served);
  await editionChoice(served);
  await endCard(served);
  await lessonError(served);
  await startErrors(served, file);
  await readAloudAndCopy(served);
  await screenReader(served);
  await offline(served);
  await noScript(served);
  await release(served);
  await stillScreens(file, [STILL[0], STILL[6]]);
  await movingScreens(file);
  await endCard(file, true);
  await readAloudAndCopy(file);
  for (const site of [served, file]) await noOtherHost(site);

  // The core checks again in Firefox, through WebDriver BiDi.
  const firefoxPath = process.env.FIREFOX || onPath('firefox-esr', 'firefox');
  if (!firefoxPath) {
    console.log('SKIPPED (Firefox): firefox-esr is not installed (apt-get install firefox-esr)');
  } else {
    try {
      firefox = await puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi',
        executablePath: firefoxPath, headless: true });
    } catch (e) {
      results.push(['firefox starts', e]);
      console.log(`FAIL - firefox does not start: ${e.message.split('\n')[0]}`);
    }
    if (firefox) {
      const ff = sitesOf(firefox, 'firefox', origin);
      await stillScreens(ff.served, STILL);
      await browserKeys(ff.served);
      await endCard(ff.served);
      await endCard(ff.served, true);
      await lessonError(ff.served);
      await startErrors(ff.served, ff.file);
      for (const site of [ff.served, ff.file]) await noOtherHost(site);
    }
  }
} finally {
  await chromium.close();
  if (firefox) await firefox.close();
  server.kill();
}
const failed = results.filter(([, e]) => e).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
