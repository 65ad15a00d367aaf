// The browser tests' window into the page, in the test builds only (bundle.py loads it before
// the page's script): window.petalysTest gives the last frame as 640x200 palette indices, a hash
// of every frame shown since record(), the start date and time for the lesson's clock, what was
// spoken and copied, and a few counters. It watches the page's calls by wrapping them.
'use strict';

window.petalysTestHook = ({ lesson, speaker, api }) => {
  const seen = { frame: 0, presents: 0, firstDrawnAt: 0, hashes: null, start: null, startedAt: 0,
    typed: 0, taken: 0, queued: 0, sounding: 0, spoken: [], copied: [] };
  const hash = (bytes) => {  // 32-bit FNV-1a
    let h = 0x811c9dc5;
    for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193);
    return (h >>> 0).toString(16);
  };
  const frameBytes = () => (seen.frame ? HEAPU8.slice(seen.frame, seen.frame + 640 * 200) : null);
  // Runs `after` with the result and the arguments of each call of object[name].
  const watch = (object, name, after) => {
    const call = object[name];
    object[name] = function (...args) {
      const result = call.apply(this, args);
      after(result, ...args);
      return result;
    };
  };
  watch(lesson, 'type', () => seen.typed++);
  watch(api, 'takeInput', (n) => { seen.taken += n; });
  watch(api, 'present', (_, rgba, width, height, x, y, w, h, frame) => {
    if (!frame) return;
    seen.frame = frame;
    seen.presents++;
    const bytes = frameBytes();
    if (!seen.firstDrawnAt && bytes.some((v) => v)) seen.firstDrawnAt = performance.now();
    if (seen.hashes) seen.hashes.push(hash(bytes));
  });
  watch(api, 'audioQueue', (_, samples, count) => {
    seen.queued++;
    if (HEAPF32.subarray(samples >> 2, (samples >> 2) + count).some((v) => v !== 0)) seen.sounding++;
  });
  watch(api, 'speak', (_, text) => seen.spoken.push(text));
  watch(api, 'copy', (_, text) => seen.copied.push(text));
  api.startTime = (out) => {
    seen.startedAt = performance.now() / 1000;
    if (!seen.start) return 0;
    HEAPF64.set(seen.start, out >> 3);
    return 1;
  };

  window.petalysTest = {
    setStart(text) {  // "YYYY-MM-DD HH:MM:SS", before the lesson starts
      const m = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(text);
      if (!m) throw new Error('setStart wants "YYYY-MM-DD HH:MM:SS"');
      const n = m.slice(1).map(Number);
      seen.start = [n[0], n[1], n[2], n[3] * 3600 + n[4] * 60 + n[5]];
    },
    frame() { const f = frameBytes(); return f && Array.from(f); },
    frameHash() { const f = frameBytes(); return f && hash(f); },
    record() { seen.hashes = []; },
    shown() { return seen.hashes ? seen.hashes.slice() : []; },
    presents() { return seen.presents; },
    firstDrawnAt() { return seen.firstDrawnAt || null; },  // performance.now(), ms
    spoken() { return seen.spoken.slice(); },
    copied() { return seen.copied.slice(); },
    // The lesson's clock: seconds since the program's start (setStart's time then).
    elapsed() { return performance.now() / 1000 - seen.startedAt; },
    input() { return { typed: seen.typed, taken: seen.taken }; },
    audio() {
      const c = speaker.context;
      return { state: c ? c.state : 'none', queued: seen.queued, sounding: seen.sounding };
    },
    state() {
      const card = document.querySelector('.card:not([hidden])');
      return { running: lesson.running, card: card ? card.id : null };
    },
  };
};
