// The page around the lesson: the canvas, the start, end and error cards, the keyboard and the
// touch key bar, the speaker (Web Audio), and a small hook for the browser tests.
//
// The C++ backend (WebPage.cpp) calls Module.page.*: it takes the input queued here, hands over
// pixels and samples, and sleeps by giving the browser its event loop back until a deadline or
// until something here wakes it. Each part below is one small object; a new part (read-aloud, a
// shortcut) adds its own object and a line in start().
'use strict';

Module.noInitialRun = true;

Module.page = (function () {
  const $ = (id) => document.getElementById(id);

  // ---------------------------------------------------------------- the program's side
  const lesson = {
    input: [],        // [kind, value, scan]: kind 0 a PC key code, kind 1 a typed character,
                      // kind 2 F5 (read aloud), kind 3 Ctrl+C (copy the screen's text)
    wakeUp: null,     // resumes the program's sleep
    timer: 0,
    running: false,   // the program has been started
    restart: false,
    start: null,      // [year, month, day, secondsOfDay] when the test hook sets the clock
    startedAt: 0,     // performance.now() in seconds when the program's clock started
    typed: 0,         // input queued, and taken by the program
    taken: 0,

    wake() {
      if (!this.wakeUp) return;
      const resume = this.wakeUp;
      this.wakeUp = null;
      clearTimeout(this.timer);
      resume();
    },
    type(kind, value, scan) {
      this.input.push([kind, value, scan]);
      this.typed++;
      this.wake();
    },
  };

  // ---------------------------------------------------------------- the screen
  const screen = {
    canvas: null,
    context: null,
    width: 0,
    height: 0,
    image: null,       // ImageData over the backend's pixels
    frame: 0,          // address of the last 640x200 frame of palette indices
    presents: 0,
    firstDrawnAt: 0,

    init() {
      this.canvas = $('screen');
      this.context = this.canvas.getContext('2d', { alpha: false });
      const follow = (width, height) => {
        if (width === this.width && height === this.height) return;
        this.width = width;
        this.height = height;
        lesson.wake();
      };
      // The canvas has one pixel for each pixel of the display, whatever the zoom, so that the
      // backend's sharp scaling reaches the screen untouched. The device-pixel box is exact; an
      // emulated pixel ratio (developer tools, tests) shows only in devicePixelRatio.
      const measure = (entry) => {
        const r = this.canvas.getBoundingClientRect();
        const w = Math.round(r.width * devicePixelRatio), h = Math.round(r.height * devicePixelRatio);
        const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        if (box && Math.abs(box.inlineSize - w) <= 2 && Math.abs(box.blockSize - h) <= 2) {
          follow(box.inlineSize, box.blockSize);
        } else {
          follow(w, h);
        }
      };
      const observer = new ResizeObserver((entries) => measure(entries[0]));
      try {
        observer.observe(this.canvas, { box: 'device-pixel-content-box' });
      } catch (e) {
        observer.observe(this.canvas);
      }
      addEventListener('resize', () => measure(null));
    },
    present(rgba, width, height, x, y, w, h, frame) {
      if (this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas.width = width;
        this.canvas.height = height;
      }
      const bytes = width * height * 4;
      if (!this.image || this.image.width !== width || this.image.height !== height ||
          this.image.data.buffer !== HEAPU8.buffer || this.imageAt !== rgba) {
        this.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, bytes), width, height);
        this.imageAt = rgba;
      }
      this.context.putImageData(this.image, 0, 0, x, y, w, h);
      if (frame) {
        this.frame = frame;
        this.presents++;
        if (!this.firstDrawnAt && HEAPU8.subarray(frame, frame + 640 * 200).some((v) => v)) {
          this.firstDrawnAt = performance.now();  // the first frame with anything on it
        }
        hook.presented();
      }
    },
  };

  // ---------------------------------------------------------------- the speaker
  const speaker = {
    context: null,
    end: 0,           // audio-context time at which the queued samples run out
    queued: 0,        // sample buffers handed to Web Audio
    sounding: 0,      // of which some sample was not silent

    on() { return localStorage.getItem('petalys.sound') !== 'off'; },
    set(on) { localStorage.setItem('petalys.sound', on ? 'on' : 'off'); },
    // Only a user's gesture may start sound: called from the start card's click or key.
    open() {
      if (!this.on() || this.context) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context({ latencyHint: 'interactive' });
      this.context.resume();
    },
    rate() {
      return this.context && this.context.state === 'running' ? this.context.sampleRate : 0;
    },
    queuedSeconds() {
      return this.context ? Math.max(0, this.end - this.context.currentTime) : 0;
    },
    queue(samples, count) {
      const c = this.context;
      const data = HEAPF32.subarray(samples >> 2, (samples >> 2) + count);
      const buffer = c.createBuffer(1, count, c.sampleRate);
      buffer.copyToChannel(data, 0);
      const source = c.createBufferSource();
      source.buffer = buffer;
      source.connect(c.destination);
      const at = Math.max(this.end, c.currentTime);
      source.start(at);
      this.end = at + count / c.sampleRate;
      this.queued++;
      if (data.some((v) => v !== 0)) this.sounding++;
    },
    stop() {
      if (!this.context) return;
      this.context.close();
      this.context = null;
      this.end = 0;
    },
  };

  // ---------------------------------------------------------------- the texts' edition
  // The original texts, or the corrected ones (science, spelling, accents): chosen on the start
  // card, remembered, and handed to the program as it starts.
  const edition = {
    corrected() { return localStorage.getItem('petalys.edition') === 'corrigee'; },
    set(corrected) { localStorage.setItem('petalys.edition', corrected ? 'corrigee' : 'origine'); },
    args() { return this.corrected() ? ['--edition=corrigee'] : []; },
  };

  // ---------------------------------------------------------------- read aloud, copy
  // F5 reads the screen aloud and Ctrl+C copies its text; neither reaches the lesson. The
  // backend makes the text from its last frame and hands it back here.
  const classroom = {
    spoken: [],       // every text handed to the speech service, and to the clipboard (tests)
    copied: [],
    utterance: null,  // what is being said
    warned: false,

    key(e) {
      const plain = !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
      if (e.key === 'F5' && plain) {
        lesson.type(2, 0, 0);
      } else if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'c' || e.key === 'C')) {
        lesson.type(3, 0, 0);
      } else {
        return false;
      }
      e.preventDefault();  // F5 does not reload the page
      return true;
    },
    warn(why) {
      if (!this.warned) console.warn('petalys: no speech (' + why + '); F5 does nothing');
      this.warned = true;
    },
    // In French, with a French voice when the browser has one (none listed yet: the browser
    // picks by the language).
    speak(text) {
      this.spoken.push(text);
      if (!('speechSynthesis' in window)) return this.warn('no Web Speech API');
      speechSynthesis.cancel();
      const voices = speechSynthesis.getVoices();
      const voice = voices.find((v) => /^fr-FR/i.test(v.lang)) || voices.find((v) => /^fr/i.test(v.lang));
      if (voices.length && !voice) return this.warn('no French voice');
      const u = new SpeechSynthesisUtterance(text);
      u.lang = 'fr-FR';
      if (voice) u.voice = voice;
      u.onend = u.onerror = () => { if (this.utterance === u) this.utterance = null; };
      this.utterance = u;
      speechSynthesis.speak(u);
    },
    stop() {
      this.utterance = null;
      if ('speechSynthesis' in window) speechSynthesis.cancel();
    },
    speaking() { return this.utterance ? 1 : 0; },
    copy(text) {
      this.copied.push(text);
      if (!navigator.clipboard) return console.warn('petalys: no clipboard here');
      navigator.clipboard.writeText(text).catch((e) => console.warn('petalys: cannot copy: ' + e));
    },
  };

  // ---------------------------------------------------------------- the cards
  const cards = {
    show(id) {
      for (const card of document.querySelectorAll('.card')) card.hidden = card.id !== id;
      const button = id && $(id).querySelector('button.main');
      if (button) button.focus();
    },
    showing() { return !!document.querySelector('.card:not([hidden])'); },
    init() {
      const sound = $('sound');
      const label = () => {
        sound.textContent = speaker.on() ? 'Son : activé' : 'Son : coupé';
        sound.setAttribute('aria-pressed', String(speaker.on()));
      };
      label();
      sound.addEventListener('click', (e) => {
        e.stopPropagation();
        speaker.set(!speaker.on());
        label();
      });
      const texts = $('edition');
      const textsLabel = () => {
        texts.textContent = edition.corrected() ? 'Textes corrigés' : "Textes d'origine";
        texts.setAttribute('aria-pressed', String(edition.corrected()));
      };
      textsLabel();
      texts.addEventListener('click', (e) => {
        e.stopPropagation();
        edition.set(!edition.corrected());
        textsLabel();
      });
      $('start-card').addEventListener('click', () => start());
      $('again').addEventListener('click', () => {
        speaker.open();
        cards.show(null);
        lesson.restart = true;
        lesson.wake();
      });
      this.show('start-card');
    },
  };

  // ---------------------------------------------------------------- keys and the key bar
  // Keys that mean the same on every layout, as PC codes [ascii, scan]; everything else types
  // the character the layout gives (event.key), so AZERTY and accents come out right.
  const named = {
    ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
    Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82],
    Delete: [0, 83], Enter: [13, 28], Escape: [27, 1], Backspace: [8, 14],
    F1: [0, 59], F2: [0, 60], F3: [0, 61], F10: [0, 68],
  };
  // The PC's scan code of the key under the finger, for typed characters.
  const scanOf = (code) => {
    const rows = { 2: '1234567890', 16: 'QWERTYUIOP', 30: 'ASDFGHJKL', 44: 'ZXCVBNM' };
    const m = /^(?:Key|Digit)(.)$/.exec(code);
    for (const first in rows) {
      if (m && rows[first].includes(m[1])) return Number(first) + rows[first].indexOf(m[1]);
    }
    return { Space: 57, Minus: 12, Equal: 13, BracketLeft: 26, BracketRight: 27, Semicolon: 39,
      Quote: 40, Backquote: 41, Backslash: 43, Comma: 51, Period: 52, Slash: 53,
      IntlBackslash: 86 }[code] || 0;
  };

  const keys = {
    // The key bar's buttons: data-key is a name above or one character.
    press(name) {
      if (named[name]) lesson.type(0, named[name][0], named[name][1]);
      else lesson.type(1, name.codePointAt(0), name === ' ' ? 57 : scanOf('Key' + name.toUpperCase()));
    },
    down(e) {
      if (!lesson.running || cards.showing()) return;
      if (classroom.key(e)) return;
      // Browser and system shortcuts stay theirs.
      if (e.ctrlKey || e.metaKey || (e.altKey && !e.getModifierState('AltGraph'))) return;
      if (named[e.key]) {
        lesson.type(0, named[e.key][0], named[e.key][1]);
      } else if ([...e.key].length === 1) {
        lesson.type(1, e.key.codePointAt(0), scanOf(e.code));
      } else {
        return;  // F5, Tab, a dead key, a modifier...
      }
      e.preventDefault();  // no help page, menu bar or scrolling for the lesson's keys
    },
    init() {
      document.addEventListener('keydown', (e) => {
        if ($('start-card').hidden || [$('sound'), $('edition')].includes(e.target)) return this.down(e);
        if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'Tab', 'CapsLock'].includes(e.key)) return;
        e.preventDefault();
        start();  // the first gesture starts the lesson and is not a key for it
      });
      const bar = $('keybar');
      for (const button of bar.querySelectorAll('button[data-key]')) {
        button.addEventListener('pointerdown', (e) => e.preventDefault());  // keep the focus
        button.addEventListener('click', () => {
          if (lesson.running && !cards.showing()) this.press(button.dataset.key);
        });
      }
      const toggle = $('keybar-toggle');
      const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
      const setShown = (shown) => {
        document.body.classList.toggle('with-keybar', shown);
        toggle.setAttribute('aria-expanded', String(shown));
      };
      setShown(touch && localStorage.getItem('petalys.keybar') !== 'hidden');
      toggle.addEventListener('pointerdown', (e) => e.preventDefault());
      toggle.addEventListener('click', () => {
        const shown = !document.body.classList.contains('with-keybar');
        localStorage.setItem('petalys.keybar', shown ? 'shown' : 'hidden');
        setShown(shown);
      });
    },
  };

  // ---------------------------------------------------------------- the test hook
  // window.petalysTest: the last frame as 640x200 palette indices, a hash of every frame shown
  // since record() was called, the start date and time for the clock, and a few counters.
  const hook = {
    hashes: null,
    hash(bytes) {
      let h = 0x811c9dc5;
      for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193);
      return (h >>> 0).toString(16);
    },
    frameBytes() { return screen.frame ? HEAPU8.slice(screen.frame, screen.frame + 640 * 200) : null; },
    presented() { if (this.hashes) this.hashes.push(this.hash(this.frameBytes())); },
    api: {
      setStart(text) {  // "YYYY-MM-DD HH:MM:SS", before the lesson starts
        const m = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(text);
        if (!m) throw new Error('setStart wants "YYYY-MM-DD HH:MM:SS"');
        const n = m.slice(1).map(Number);
        lesson.start = [n[0], n[1], n[2], n[3] * 3600 + n[4] * 60 + n[5]];
      },
      frame() { const f = hook.frameBytes(); return f && Array.from(f); },
      frameHash() { const f = hook.frameBytes(); return f && hook.hash(f); },
      record() { hook.hashes = []; },
      shown() { return hook.hashes ? hook.hashes.slice() : []; },
      presents() { return screen.presents; },
      firstDrawnAt() { return screen.firstDrawnAt || null; },  // performance.now(), ms
      spoken() { return classroom.spoken.slice(); },
      copied() { return classroom.copied.slice(); },
      now() { return performance.now() / 1000; },
      // The PC's clock: seconds since the program's start (setStart's time then).
      elapsed() { return performance.now() / 1000 - lesson.startedAt; },
      input() { return { typed: lesson.typed, taken: lesson.taken }; },
      audio() {
        const c = speaker.context;
        return { state: c ? c.state : 'none', queued: speaker.queued, sounding: speaker.sounding };
      },
      state() { return { running: lesson.running, card: (document.querySelector('.card:not([hidden])') || {}).id || null }; },
    },
  };
  window.petalysTest = hook.api;

  // ---------------------------------------------------------------- start-up
  let ready = false;
  function start() {
    if (lesson.running) return;
    speaker.open();
    cards.show(null);
    $('screen').focus();
    lesson.running = true;
    if (ready) Module.callMain(edition.args());
  }
  Module.onRuntimeInitialized = () => {
    ready = true;
    if (lesson.running) Module.callMain(edition.args());
  };
  function fatal(message) {
    lesson.running = false;
    $('error-text').textContent = message;
    cards.show('error-card');
  }
  Module.onAbort = (what) => fatal('Erreur interne : ' + what);
  Module.printErr = (text) => console.warn(text);

  const init = () => {
    screen.init();
    cards.init();
    keys.init();
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init);
  else init();

  // ---------------------------------------------------------------- what the backend calls
  return {
    takeInput(out, max) {
      const n = Math.min(max, lesson.input.length);
      for (let i = 0; i < n; i++) HEAP32.set(lesson.input[i], (out >> 2) + 3 * i);
      lesson.input.splice(0, n);
      lesson.taken += n;
      return n;
    },
    sleep(ms, wakeUp) {
      lesson.wakeUp = wakeUp;
      // Without a deadline (a key is awaited) only an event wakes the program: no timer, which
      // would take an endless wait for none at all.
      if (ms < 0x7fffffff) lesson.timer = setTimeout(() => lesson.wake(), ms);
    },
    canvasSize(out) {
      HEAP32[out >> 2] = screen.width;
      HEAP32[(out >> 2) + 1] = screen.height;
      return 1;
    },
    present(rgba, width, height, x, y, w, h, frame) {
      screen.present(rgba, width, height, x, y, w, h, frame);
    },
    audioRate: () => speaker.rate(),
    audioQueued: () => speaker.queuedSeconds(),
    audioQueue: (samples, count) => speaker.queue(samples, count),
    audioStop: () => speaker.stop(),
    startTime(out) {
      lesson.startedAt = performance.now() / 1000;
      if (!lesson.start) return 0;
      HEAPF64.set(lesson.start, out >> 3);
      return 1;
    },
    ended() {
      lesson.input = [];
      classroom.stop();
      cards.show('end-card');
    },
    takeRestart() {
      const r = lesson.restart;
      lesson.restart = false;
      return r ? 1 : 0;
    },
    speak: (text) => classroom.speak(text),
    speechStop: () => classroom.stop(),
    speaking: () => classroom.speaking(),
    copy: (text) => classroom.copy(text),
    fatal,
  };
})();
