// Figures of the browser page in headless chromium, beside the browser's floor (a static page
// that runs nothing): first frame of the title after the page starts loading, from a local server
// and from the single file; CPU of the tab's renderer process while the main menu waits for a key;
// key to changed canvas and to the complete one (its last update); the single file's size and the
// folder's gzipped size. It prints the figures and fails on none of them. Run by tools/web_benchmark.sh, which installs puppeteer-core.
//
// node tools/web_benchmark.mjs PAGE_DIR DEPS_DIR [--screenshot FILE.png]
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, depsDir] = process.argv.slice(2, 4).map((a) => path.resolve(a));
const shotAt = process.argv.indexOf('--screenshot');
const screenshot = shotAt > 0 ? path.resolve(process.argv[shotAt + 1]) : null;
const puppeteer = createRequire(path.join(depsDir, 'package.json'))('puppeteer-core');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const TICK = 100;  // /proc clock ticks a second (USER_HZ, 100 on Linux)
const IDLE_SECONDS = 20;

const MIME = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = path.join(dir, new URL(req.url, 'http://x').pathname);
    const file = name.endsWith('/') ? path.join(name, 'index.html') : name;
    if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': MIME[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The renderer processes of this browser (not of any other chromium running here), and their
// CPU time in seconds.
function renderers(browserPid) {
  const stat = (pid) => {
    const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return text.slice(text.lastIndexOf(')') + 2).split(' ');
  };
  const ours = (pid) => {
    for (let p = pid, i = 0; p > 1 && i < 20; p = Number(stat(p)[1]), i++) {
      if (p === browserPid) return true;
    }
    return false;
  };
  const out = [];
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !ours(Number(pid))) continue;
      const f = stat(pid);
      out.push({ pid, cpu: (Number(f[11]) + Number(f[12])) / TICK });
    } catch { /* gone */ }
  }
  return out;
}
async function idleCpu(browser, seconds) {
  const before = new Map(renderers(browser.process().pid).map((r) => [r.pid, r.cpu]));
  await sleep(seconds * 1000);
  let used = 0;
  for (const r of renderers(browser.process().pid)) used += r.cpu - (before.get(r.pid) || 0);
  return (100 * used) / seconds;
}

// Every putImageData and keydown, timed, recorded from outside the page's own code.
const INSTRUMENT = () => {
  window.__bench = { puts: [], keys: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    window.__bench.puts.push(performance.now());
    return put.apply(this, a);
  };
  addEventListener('keydown', (e) => window.__bench.keys.push(e.timeStamp), true);
  // Each sample buffer handed to Web Audio: when its first sound is heard, in page time.
  window.__bench.sounds = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
    const c = this.context, data = this.buffer.getChannelData(0);
    const first = data.findIndex((v) => v !== 0);
    if (first >= 0) {
      const latency = (c.baseLatency || 0) + (c.outputLatency || 0);
      const heard = Math.max(when, c.currentTime) + first / this.buffer.sampleRate + latency;
      window.__bench.sounds.push(performance.now() + (heard - c.currentTime) * 1000);
    }
    return start.call(this, when, ...rest);
  };
};

async function openAndStart(browser, url, size = { width: 960, height: 720 }) {
  const page = await browser.newPage();
  await page.setViewport(size);
  await page.evaluateOnNewDocument(INSTRUMENT);
  await page.goto(url);
  await page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card',
    { polling: 5 });
  const cardAt = await page.evaluate(() => performance.now());
  await page.click('#start-card');
  await page.waitForFunction(() => petalysTest.firstDrawnAt(), { polling: 5 });
  const firstAt = await page.evaluate(() => petalysTest.firstDrawnAt());
  return { page, cardAt, firstAt };
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const fmt = (ms) => `${(ms / 1000).toFixed(3)} s`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--no-first-run'],
});
const server = await serve(path.join(pageDir, 'site'));
const origin = `http://127.0.0.1:${server.address().port}/`;
const rows = [];
const row = (what, value, goal = '') => rows.push([what, value, goal]);
try {
  // Start-up: navigation start to the start card, and to the title's first frame when the card
  // is clicked at once; five times each.
  for (const [label, url] of [['local server', origin], ['file://', 'file://' + path.join(pageDir, 'petalys.html')]]) {
    const cards = [], firsts = [];
    for (let i = 0; i < 5; i++) {
      const { page, cardAt, firstAt } = await openAndStart(browser, url);
      cards.push(cardAt);
      firsts.push(firstAt);
      await page.close();
    }
    row(`start card shown (${label})`, `${fmt(median(cards))} median`);
    row(`first title frame, card clicked at once (${label})`,
      `${fmt(median(firsts))} median, ${fmt(Math.max(...firsts))} worst`, '1 s');
  }

  // The floor: a static page with a canvas, nothing running.
  const floor = await browser.newPage();
  await floor.goto('data:text/html,<canvas width=960 height=720></canvas>');
  await sleep(2000);
  const floorCpu = await idleCpu(browser, IDLE_SECONDS);
  await floor.close();

  // The main menu waiting for a key, sound on.
  const { page } = await openAndStart(browser, origin);
  await page.keyboard.press('Space');
  await sleep(1500);
  await page.keyboard.press('Space');
  // Until the title's tune has ended: no sound handed to Web Audio for a second.
  for (let last = -1, same = 0; same < 10; await sleep(100)) {
    const n = (await page.evaluate(() => petalysTest.audio())).queued;
    same = n === last ? same + 1 : 0;
    last = n;
  }
  const menuCpu = await idleCpu(browser, IDLE_SECONDS);
  row(`renderer CPU, main menu waiting, ${IDLE_SECONDS} s`, `${menuCpu.toFixed(2)} % of one core`, '1 %');
  row(`renderer CPU, static page (the floor), ${IDLE_SECONDS} s`, `${floorCpu.toFixed(2)} % of one core`);

  // Key to changed canvas, and to the last canvas update the key brought (the complete
  // picture): Down and Up on the main menu, 20 times.
  const delays = [], completes = [], updates = [];
  for (let i = 0; i < 20; i++) {
    const n = await page.evaluate(() => __bench.puts.length);
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await page.waitForFunction((k) => __bench.puts.length > k, { polling: 5 }, n);
    delays.push(await page.evaluate((k) => __bench.puts[k] - __bench.keys[__bench.keys.length - 1], n));
    await sleep(150);
    const [last, count] = await page.evaluate((k) => [__bench.puts[__bench.puts.length - 1] -
      __bench.keys[__bench.keys.length - 1], __bench.puts.length - k], n);
    completes.push(last);
    updates.push(count);
  }
  // Key to sound: Down and Up again, each once the last click has ended.
  const sounds = [];
  for (let i = 0; i < 10; i++) {
    await sleep(400);
    const n = await page.evaluate(() => __bench.sounds.length);
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await page.waitForFunction((k) => __bench.sounds.length > k, { polling: 5, timeout: 2000 }, n)
      .then(async () => sounds.push(await page.evaluate((k) => __bench.sounds[k] -
        __bench.keys[__bench.keys.length - 1], n)))
      .catch(() => {});
  }
  row('key to sound (10 menu keys; Web Audio output, plus the device)', sounds.length
    ? `${median(sounds).toFixed(1)} ms median, ${Math.max(...sounds).toFixed(1)} ms worst` : 'no sound', '50 ms');
  const frameMs = await page.evaluate(() => new Promise((res) => {
    const t = [];
    const step = (now) => { t.push(now); if (t.length < 31) requestAnimationFrame(step); else res((t[30] - t[0]) / 30); };
    requestAnimationFrame(step);
  }));
  row('key to changed canvas (20 keys)',
    `${median(delays).toFixed(1)} ms median, ${Math.max(...delays).toFixed(1)} ms worst`,
    `one display frame (${frameMs.toFixed(1)} ms here)`);
  row('key to complete canvas (its last update; updates a key)',
    `${median(completes).toFixed(1)} ms median, ${Math.max(...completes).toFixed(1)} ms worst; ` +
    `${Math.min(...updates)}-${Math.max(...updates)}`, 'one update a key');

  if (screenshot) {
    const shot = await browser.newPage();
    await shot.setViewport({ width: 800, height: 680 });
    await shot.goto(origin);
    await shot.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
    await shot.click('#keybar-toggle');
    await shot.click('#start-card');
    for (const k of ['Space', 'Space']) { await sleep(1500); await shot.keyboard.press(k); }
    await sleep(1500);
    await shot.screenshot({ path: screenshot });
    await shot.close();
  }
} finally {
  await browser.close();
  server.close();
}

const single = fs.statSync(path.join(pageDir, 'petalys.html')).size;
let gz = 0, raw = 0;
for (const f of fs.readdirSync(path.join(pageDir, 'site'))) {
  const bytes = fs.readFileSync(path.join(pageDir, 'site', f));
  raw += bytes.length;
  gz += zlib.gzipSync(bytes, { level: 9 }).length;
}
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
row('single petalys.html', kib(single), '1.5 MB');
row('folder (index.html, petalys.js, petalys.wasm)', `${kib(raw)}, ${kib(gz)} gzipped`);

console.log(`The browser page in headless chromium, ${os.cpus().length} cores`);
const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
for (const r of [['what', 'measured', 'goal'], ...rows]) {
  console.log('  ' + r.map((c, i) => c.padEnd(widths[i])).join('  ').trimEnd());
}
