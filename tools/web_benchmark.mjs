// Figures of the browser page in headless chromium, beside the browser's floor (a static page
// that runs nothing): first frame of the title after the page starts loading, from a local server
// (tools/serve.py) and from the single file; CPU of the tab's renderer process while the main
// menu waits for a key, sound on (its audio context resting) and off; key to changed canvas and to
// the complete one (its last update); key
// to sound with the audio context running and after it rested; the single file's size and the
// folder's gzipped size. It prints the figures and fails on none of them. It runs the page's test
// form (PAGE_DIR/test, with the tests' hook) and measures the shipped one's sizes. Run by
// tools/web_benchmark.sh, which installs puppeteer-core.
//
// node tools/web_benchmark.mjs PAGE_DIR DEPS_DIR [--screenshot FILE.png]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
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
const IDLE_SECONDS = 30;  // a tick is 1/3000 of it: 0.033 % of a core

function serve(dir) {
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), 'serve.py');
  const server = spawn('python3', [script, dir, '127.0.0.1:0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.stdout.once('data', (line) => resolve({ server, origin: String(line).trim() }));
  });
}

// The renderer processes of this browser's web pages (not of its own user interface, nor of any
// other chromium running here), and their CPU time in seconds (clock ticks, those of ended
// threads included).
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
      if (!cmd.includes('--type=renderer') || cmd.includes('--top-chrome-webui') ||
          cmd.includes('--extension-process') || !ours(Number(pid))) continue;
      const f = stat(pid);
      out.push({ pid, cpu: (Number(f[11]) + Number(f[12])) / TICK });
    } catch { /* gone */ }
  }
  return out;
}
// The renderer process of a page: the one that works while the page runs a busy loop.
async function rendererOf(browser, page) {
  const before = new Map(renderers(browser.process().pid).map((r) => [r.pid, r.cpu]));
  await page.evaluate(() => { for (const t = performance.now(); performance.now() - t < 300;); });
  let best = null;
  for (const r of renderers(browser.process().pid)) {
    const used = r.cpu - (before.get(r.pid) || 0);
    if (!best || used > best.used) best = { pid: r.pid, used };
  }
  return best.pid;
}
// The CPU of a page's renderer process over `seconds`, in % of one core.
async function idleCpu(browser, page, seconds) {
  const pid = await rendererOf(browser, page);
  await sleep(1000);
  const cpu = () => renderers(browser.process().pid).find((r) => r.pid === pid).cpu;
  const before = cpu();
  await sleep(seconds * 1000);
  return (100 * (cpu() - before)) / seconds;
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
  // Each sample buffer handed to Web Audio: when its first sound is heard, in page time. One
  // handed to a resting (suspended) context is heard once the context runs again.
  window.__bench.sounds = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
    const c = this.context, data = this.buffer.getChannelData(0);
    const first = data.findIndex((v) => v !== 0);
    if (first >= 0) {
      const at = Math.max(when, c.currentTime) + first / this.buffer.sampleRate;
      const heard = () => {
        const latency = (c.baseLatency || 0) + (c.outputLatency || 0);
        window.__bench.sounds.push(performance.now() + (at + latency - c.currentTime) * 1000);
      };
      if (c.state === 'running') {
        heard();
      } else {
        const running = () => {
          if (c.state !== 'running') return;
          c.removeEventListener('statechange', running);
          heard();
        };
        c.addEventListener('statechange', running);
      }
    }
    return start.call(this, when, ...rest);
  };
};

async function openAndStart(browser, url, size = { width: 960, height: 720 }, sound = true) {
  const page = await browser.newPage();
  await page.setViewport(size);
  await page.evaluateOnNewDocument(INSTRUMENT);
  await page.goto(url);
  await page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card',
    { polling: 5 });
  const cardAt = await page.evaluate(() => performance.now());
  // The sound switch, for this visit only.
  await page.evaluate((on) => localStorage.setItem('petalys.sound', on ? 'on' : 'off'), sound);
  await page.click('#begin');
  await page.waitForFunction(() => petalysTest.firstDrawnAt(), { polling: 5 });
  const firstAt = await page.evaluate(() => petalysTest.firstDrawnAt());
  return { page, cardAt, firstAt };
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const fmt = (ms) => `${(ms / 1000).toFixed(3)} s`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-gpu', '--mute-audio', '--no-first-run',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const { server, origin } = await serve(path.join(pageDir, 'test', 'site'));
const rows = [];
const row = (what, value, goal = '') => rows.push([what, value, goal]);
try {
  // Start-up: navigation start to the start card, and to the title's first frame when the card
  // is clicked at once; five times each.
  for (const [label, url] of [['local server', origin], ['file://', 'file://' + path.join(pageDir, 'test', 'petalys.html')]]) {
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

  // The floor: a static page with a canvas, nothing running; measured before and after the
  // lesson's pages, whose figures are given against the mean of the two.
  const staticPage = async () => {
    const floor = await browser.newPage();
    await floor.goto('data:text/html,<canvas width=960 height=720></canvas>');
    await sleep(2000);
    const cpu = await idleCpu(browser, floor, IDLE_SECONDS);
    await floor.close();
    return cpu;
  };
  const floorBefore = await staticPage();

  // The main menu waiting for a key, each page alone in the browser: sound on once the title's
  // tune (which goes on under the menu) has ended and the audio context rests; then sound off,
  // as long after the menu came.
  const menu = async (sound) => {
    const opened = await openAndStart(browser, origin, undefined, sound);
    await opened.page.keyboard.press('Space');
    await sleep(1500);
    await opened.page.keyboard.press('Space');
    return opened.page;
  };
  const page = await menu(true);
  const menuAt = Date.now();
  await page.waitForFunction(() => petalysTest.audio().state === 'suspended', { polling: 50, timeout: 30000 });
  const restAfter = Date.now() - menuAt;
  const menuCpu = await idleCpu(browser, page, IDLE_SECONDS);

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
  // Key to sound: Down and Up again, each once the last click has ended; with the audio context
  // running (keys 0.4 s apart), then each after it rested (suspended over a second of silence).
  const keyToSound = async (rested) => {
    const sounds = [];
    for (let i = 0; i < 10; i++) {
      if (rested) {
        await page.waitForFunction(() => petalysTest.audio().state === 'suspended', { polling: 20, timeout: 5000 });
      } else {
        await sleep(400);
        if ((await page.evaluate(() => petalysTest.audio().state)) !== 'running') continue;
      }
      const n = await page.evaluate(() => __bench.sounds.length);
      await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
      await page.waitForFunction((k) => __bench.sounds.length > k, { polling: 5, timeout: 2000 }, n)
        .then(async () => sounds.push(await page.evaluate((k) => __bench.sounds[k] -
          __bench.keys[__bench.keys.length - 1], n)))
        .catch(() => {});
    }
    return sounds;
  };
  const awake = await keyToSound(false), resumed = await keyToSound(true);
  const figure = (v) => (v.length
    ? `${median(v).toFixed(1)} ms median, ${Math.max(...v).toFixed(1)} ms worst of ${v.length}` : 'no sound');
  row('key to sound, audio context running (Web Audio output, plus the device)', figure(awake), '50 ms');
  row('key to sound after the context rested', figure(resumed),
    awake.length ? `${(median(awake) + 10).toFixed(1)} ms (running + 10 ms)` : '');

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
  await page.close();

  const quiet = await menu(false);
  await sleep(restAfter);
  const quietCpu = await idleCpu(browser, quiet, IDLE_SECONDS);
  await quiet.close();
  const floorAfter = await staticPage(), floorCpu = (floorBefore + floorAfter) / 2;
  const over = (cpu) => `${cpu.toFixed(2)} % of one core (${(cpu - floorCpu).toFixed(2)} over the floor)`;
  row(`renderer CPU, static page (the floor), ${IDLE_SECONDS} s, before and after`,
    `${floorBefore.toFixed(2)} and ${floorAfter.toFixed(2)} % of one core`);
  row(`renderer CPU, main menu waiting, sound on (context resting), ${IDLE_SECONDS} s`, over(menuCpu),
    'floor + 0.1 %');
  row(`renderer CPU, main menu waiting, sound off, ${IDLE_SECONDS} s`, over(quietCpu));

  if (screenshot) {
    const shot = await browser.newPage();
    await shot.setViewport({ width: 800, height: 680 });
    await shot.goto(origin);
    await shot.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
    await shot.click('#keybar-toggle');
    await shot.click('#begin');
    for (const k of ['Space', 'Space']) { await sleep(1500); await shot.keyboard.press(k); }
    await sleep(1500);
    await shot.screenshot({ path: screenshot });
    await shot.close();
  }
} finally {
  await browser.close();
  server.kill();
}

const single = fs.statSync(path.join(pageDir, 'petalys.html')).size;
let gz = 0, raw = 0;
const siteFiles = fs.readdirSync(path.join(pageDir, 'site'));
for (const f of siteFiles) {
  const bytes = fs.readFileSync(path.join(pageDir, 'site', f));
  raw += bytes.length;
  gz += zlib.gzipSync(bytes, { level: 9 }).length;
}
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
row('single petalys.html', kib(single), '1.5 MB');
row(`the site's folder (${siteFiles.length} files: page, module, manifest, icons, worker)`,
  `${kib(raw)}, ${kib(gz)} gzipped`);

console.log(`The browser page in headless chromium, ${os.cpus().length} cores`);
const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
for (const r of [['what', 'measured', 'goal'], ...rows]) {
  console.log('  ' + r.map((c, i) => c.padEnd(widths[i])).join('  ').trimEnd());
}
