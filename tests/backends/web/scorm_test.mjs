// The page as a SCORM 1.2 package in a learning platform: the package's manifest and file list,
// then its page in a frame under a harness page that provides a recording SCORM 1.2 API, gone
// through the three sections, an exercise round and QUITTER then O; and under an API that
// fails: the lesson runs on and one warning is logged.
//
// node scorm_test.mjs PAGE_DIR PETALYS DEPS_DIR WORK_DIR (as page_test.mjs)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const [pageDir, petalys, depsDir, workDir] = process.argv.slice(2).map((a) => path.resolve(a));
const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const puppeteer = createRequire(path.join(depsDir, 'package.json'))('puppeteer-core');
const CLOCK = '2026-03-21 10:00:00';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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
function run(cmd, args) {
  const r = spawnSync(cmd, args, { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(' ')}: ${r.status} ${r.stderr}`);
  return r.stdout;
}

// ---------------------------------------------------------------- the package
const root = path.join(workDir, 'scorm');
const lesson = path.join(root, 'lesson');
const zip = path.join(workDir, 'petalys-scorm.zip');
fs.rmSync(root, { recursive: true, force: true });
fs.mkdirSync(lesson, { recursive: true });
// The page's test form (with the tests' hook), packaged as release.sh packages the shipped one.
run('python3', [path.join(top, 'tools/sitezip.py'), path.join(pageDir, 'test', 'site'), zip, '--scorm']);
run('unzip', ['-q', zip, '-d', lesson]);

await check('the manifest is well-formed and lists every file of the zip, the page launching', async () => {
  run('xmllint', ['--noout', path.join(lesson, 'imsmanifest.xml')]);
  const xml = fs.readFileSync(path.join(lesson, 'imsmanifest.xml'), 'utf8');
  const listed = [...xml.matchAll(/<file href="([^"]+)"\/>/g)].map((m) => m[1]).sort();
  const zipped = run('unzip', ['-Z1', zip]).split('\n').filter(Boolean).filter((f) => f !== 'imsmanifest.xml').sort();
  expect(JSON.stringify(listed) === JSON.stringify(zipped), `manifest ${listed} but zip ${zipped}`);
  expect(zipped.includes('index.html') && zipped.includes('petalys.wasm'), `zip holds ${zipped}`);
  expect((xml.match(/<organization /g) || []).length === 1 && (xml.match(/<item /g) || []).length === 1,
    'not one organisation with one item');
  expect(/adlcp:scormtype="sco" href="index.html"/.test(xml), 'no SCO launching index.html');
  expect(/<adlcp:masteryscore>7<\/adlcp:masteryscore>/.test(xml), 'no mastery score of 7');
  expect(/xml:lang="fr">Une leçon de botanique/.test(xml), 'no French description');
});

// A harness page: a SCORM 1.2 API that records every call, or one that fails, and the lesson
// in a frame.
const harness = (failing) => `<!doctype html><meta charset="utf-8"><title>harness</title>
<script>
  window.calls = [];
  const failing = ${failing};
  const record = (name) => (...args) => {
    calls.push([name, ...args]);
    if (failing && name === 'LMSSetValue') throw new Error('the platform is down');
    if (failing && name !== 'LMSInitialize') return 'false';
    return name === 'LMSGetValue' ? '' : name === 'LMSGetLastError' ? '0' : 'true';
  };
  window.API = {};
  for (const n of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit',
                   'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic']) API[n] = record(n);
  if (failing) API.LMSGetLastError = () => '101';
</script>
<iframe id="sco" src="lesson/index.html" style="width:960px;height:600px"></iframe>`;
fs.writeFileSync(path.join(root, 'harness.html'), harness(false));
fs.writeFileSync(path.join(root, 'failing.html'), harness(true));

const MIME = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': MIME[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

const KEY_NAMES = { Space: 'Space', Enter: 'Enter', Esc: 'Escape', Down: 'ArrowDown', F3: 'F3', F5: 'F5' };
// The keys through the three sections (each opened, then left), ten answers, the score.
const SECTIONS = 'Space Space Enter Space Esc Down Enter Esc Down Enter Esc';
const ROUND = 'F3 ' + Array(10).fill('Enter Space').join(' ');
const QUIT = 'Esc Down Enter o';

async function openLesson(browser, name) {
  const page = await browser.newPage();
  const warnings = [], errors = [];
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width: 1000, height: 700 });
  await page.goto(origin + name);
  const frame = await (await page.$('#sco')).contentFrame();
  await frame.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
  await frame.evaluate((clock) => petalysTest.setStart(clock), CLOCK);
  await frame.click('#begin');
  await frame.waitForFunction(() => petalysTest.presents() > 0);
  const type = async (keys) => {
    for (const k of keys.split(' ').filter(Boolean)) {
      await page.keyboard.press(KEY_NAMES[k] || k);
      await frame.waitForFunction(() => { const i = petalysTest.input(); return i.taken === i.typed; });
      // Then until the screen has been still for 300 ms (at most 2 s).
      let presents = await frame.evaluate(() => petalysTest.presents()), since = Date.now();
      const end = Date.now() + 2000;
      while (Date.now() < end && Date.now() - since < 300) {
        await sleep(50);
        const now = await frame.evaluate(() => petalysTest.presents());
        if (now !== presents) { presents = now; since = Date.now(); }
      }
    }
  };
  const calls = () => page.evaluate(() => calls.filter((c) => c[0] !== 'LMSGetValue' && !c[0].startsWith('LMSGet')));
  return { page, frame, type, calls, warnings, errors };
}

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

try {
  await check('in a platform: initialise, incomplete, completed, the best score, passed or failed, time, finish', async () => {
    const l = await openLesson(browser, 'harness.html');
    const value = (cs, element) => cs.filter((c) => c[0] === 'LMSSetValue' && c[1] === element).map((c) => c[2]);
    let cs = await l.calls();
    expect(JSON.stringify(cs.slice(0, 3)) === JSON.stringify([['LMSInitialize', ''],
      ['LMSSetValue', 'cmi.core.lesson_status', 'incomplete'], ['LMSCommit', '']]), `began with ${JSON.stringify(cs)}`);
    await l.type('Space Space Enter Space Esc Down Enter Esc');
    expect(value(await l.calls(), 'cmi.core.lesson_status').join() === 'incomplete', 'completed before FLEURS');
    await l.type('Down Enter Esc');
    cs = await l.calls();
    expect(JSON.stringify(cs.slice(3)) === JSON.stringify([['LMSSetValue', 'cmi.core.lesson_status', 'completed'],
      ['LMSCommit', '']]), `after the three sections: ${JSON.stringify(cs.slice(3))}`);
    // A round answered with each question's first entry; its score as the screen says it (F5).
    await l.type(ROUND);
    await l.type('F5');
    const said = (await l.frame.evaluate(() => petalysTest.spoken())).pop() || '';
    const m = /Résultat : (\d+) \S+ (\d+)/.exec(said);
    expect(m && m[2] === '10', `the score screen says "${said}"`);
    const score = Number(m[1]);
    cs = (await l.calls()).slice(5);
    const status = score >= 7 ? 'passed' : 'failed';
    expect(JSON.stringify(cs) === JSON.stringify([['LMSSetValue', 'cmi.core.score.raw', String(score)],
      ['LMSSetValue', 'cmi.core.score.min', '0'], ['LMSSetValue', 'cmi.core.score.max', '10'],
      ['LMSSetValue', 'cmi.core.lesson_status', status], ['LMSCommit', '']]), `after a round of ${score}: ${JSON.stringify(cs)}`);
    // Nothing more until QUITTER then O: the time in the lesson, a commit, the end.
    await l.type('Esc Down Enter');
    expect((await l.calls()).length === 10, 'calls before the quit answer');
    await l.type('o');
    await l.frame.waitForFunction(() => petalysTest.state().card === 'end-card', { timeout: 3000 });
    cs = (await l.calls()).slice(10);
    expect(cs.length === 3 && cs[0][1] === 'cmi.core.session_time' && /^\d{4}:\d\d:\d\d\.\d\d$/.test(cs[0][2]) &&
      cs[1][0] === 'LMSCommit' && cs[2][0] === 'LMSFinish', `at the end: ${JSON.stringify(cs)}`);
    const [h, mi, s] = cs[0][2].split(':').map(Number);
    const seconds = h * 3600 + mi * 60 + s;
    expect(seconds > 5 && seconds < 600, `session time ${cs[0][2]}`);
    expect(l.warnings.filter((w) => w.includes('learning platform')).length === 0, `warned: ${l.warnings}`);
    await l.page.close();
  });

  await check('a platform that fails: the lesson runs on to its end, one warning', async () => {
    const l = await openLesson(browser, 'failing.html');
    await l.type(`${SECTIONS} ${QUIT}`);
    await l.frame.waitForFunction(() => petalysTest.state().card === 'end-card', { timeout: 3000 });
    const names = (await l.calls()).map((c) => c[0]);
    expect(names[0] === 'LMSInitialize' && names.includes('LMSCommit') && names.at(-1) === 'LMSFinish',
      `calls: ${names}`);
    const warned = l.warnings.filter((w) => w.includes('learning platform'));
    expect(warned.length === 1 && warned[0].includes('LMSSetValue'), `warnings: ${JSON.stringify(l.warnings)}`);
    expect(l.errors.length === 0, `page errors: ${l.errors}`);
    await l.page.close();
  });

  await check('in a platform: the page closed mid-lesson finishes the session', async () => {
    const l = await openLesson(browser, 'harness.html');
    await l.type('Space Space Down Enter');
    await l.page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
    await l.page.waitForFunction(() => calls.some((c) => c[0] === 'LMSFinish'), { timeout: 3000 });
    const cs = await l.calls();
    const names = cs.map((c) => (c[0] === 'LMSSetValue' ? c[1] : c[0]));
    const statuses = cs.filter((c) => c[1] === 'cmi.core.lesson_status').map((c) => c[2]);
    expect(JSON.stringify(names.slice(-3)) === JSON.stringify(['cmi.core.session_time', 'LMSCommit', 'LMSFinish']) &&
      statuses.join() === 'incomplete', `calls: ${JSON.stringify(cs)}`);
    await l.page.close();
  });

  await check('without a platform the page calls nothing and reports to no one', async () => {
    const page = await browser.newPage();
    await page.goto(origin + 'lesson/index.html');
    await page.waitForFunction(() => window.petalysTest && petalysTest.state().card === 'start-card');
    expect(await page.evaluate(() => Module.progress.connected === false && !window.API), 'connected without an API');
    await page.close();
  });
} finally {
  await browser.close();
  server.close();
}
const failed = results.filter(([, e]) => e).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
