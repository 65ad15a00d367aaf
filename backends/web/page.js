// The page around the lesson: the canvas, the start, end and error cards, the keyboard and the
// touch key bar, the speaker (Web Audio), read aloud and copy, the screen's text for screen
// readers, and the offline copy kept by a service worker.
//
// The C++ backend (WebPage.cpp) calls Module.page.*: it takes the input queued here, hands over
// pixels, samples and texts, and sleeps by giving the browser its event loop back until a
// deadline or until something here wakes it. In test builds a hook script, loaded first, gets
// the parts below through window.petalysTestHook.
'use strict';

Module.noInitialRun = true;

Module.page = (function () {
  const $ = (id) => document.getElementById(id);

  // ---------------------------------------------------------------- the program's side
  // The kinds of input queued for the program; the backend asks for each by its name.
  const INPUT = {
    key: 0,        // a PC key code and scan code
    character: 1,  // a typed character (a code point) and the scan code of its key
    readAloud: 2,  // F5
    copy: 3,       // Ctrl+C
    settled: 4,    // the screen has not changed for SETTLE_MS: its text is announced
  };
  const SETTLE_MS = 400;

  const lesson = {
    input: [],        // [kind, value, scan]
    wakeUp: null,     // resumes the program's sleep
    timer: 0,
    running: false,   // the start card was left
    started: false,   // the program has been called
    failed: false,
    restart: false,

    wake() {
      if (!this.wakeUp) return;
      const resume = this.wakeUp;
      this.wakeUp = null;
      clearTimeout(this.timer);
      resume();
    },
    type(kind, value = 0, scan = 0) {
      this.input.push([kind, value, scan]);
      this.wake();
    },
  };

  // ---------------------------------------------------------------- the screen
  const screen = {
    canvas: null, context: null, width: 0, height: 0,
    image: null, imageAt: 0,  // ImageData over the backend's pixels, and where they are
    settle: 0,                // the timer that says the screen has settled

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
      if (!this.image || this.image.width !== width || this.image.height !== height ||
          this.image.data.buffer !== HEAPU8.buffer || this.imageAt !== rgba) {
        this.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
          width, height);
        this.imageAt = rgba;
      }
      this.context.putImageData(this.image, 0, 0, x, y, w, h);
      if (!frame) return;
      clearTimeout(this.settle);
      this.settle = setTimeout(() => lesson.type(INPUT.settled), SETTLE_MS);
    },
    // The screen's text for a screen reader (a polite live region): what F5 would say.
    showText(text) {
      const region = $('screen-text');
      if (region.textContent !== text) region.textContent = text;
    },
  };

  // ---------------------------------------------------------------- the speaker
  // After a second of silence the audio context is suspended, so that its output thread stops
  // while the lesson waits; the next sound (or key) resumes it.
  const speaker = {
    context: null,
    end: 0,           // audio-context time at which the queued samples run out
    idle: 0,          // the timer that suspends the context
    ran: false,       // the context has run: sound is on even while it rests
    resting: false,   // suspended here, until the next wake()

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
      const c = this.context;
      return c && (c.state === 'running' || this.ran) ? c.sampleRate : 0;
    },
    queuedSeconds() {
      return this.context ? Math.max(0, this.end - this.context.currentTime) : 0;
    },
    queue(samples, count) {
      const c = this.context;
      this.wake();
      const buffer = c.createBuffer(1, count, c.sampleRate);
      buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
      const source = c.createBufferSource();
      source.buffer = buffer;
      source.connect(c.destination);
      const at = Math.max(this.end, c.currentTime);
      source.start(at);
      this.end = at + count / c.sampleRate;
      clearTimeout(this.idle);
      this.idle = setTimeout(() => this.rest(), (this.end - c.currentTime) * 1000 + 1000);
    },
    rest() {
      const c = this.context;
      if (!c || c.state !== 'running') return;
      const left = this.end - c.currentTime;
      if (left > 0) {
        this.idle = setTimeout(() => this.rest(), left * 1000 + 1000);
        return;
      }
      this.ran = this.resting = true;
      c.suspend();
    },
    // The context's control calls run in order: a resume after a suspend still pending wins.
    wake() {
      if (!this.resting) return;
      this.resting = false;
      this.context.resume();
    },
    stop() {
      if (!this.context) return;
      clearTimeout(this.idle);
      this.context.close();
      this.context = null;
      this.ran = this.resting = false;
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
  const reading = {
    utterance: null,  // what is being said
    warned: false,

    key(e) {
      const read = e.key === 'F5' && !e.ctrlKey && !e.altKey && !e.metaKey && !e.shiftKey;
      const copy = (e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'c' || e.key === 'C');
      if (!read && !copy) return false;
      lesson.type(read ? INPUT.readAloud : INPUT.copy);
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
    copy(text) {
      if (!navigator.clipboard) return console.warn('petalys: no clipboard here');
      navigator.clipboard.writeText(text).catch((e) => console.warn('petalys: cannot copy: ' + e));
    },
  };

  // ---------------------------------------------------------------- the cards
  const cards = {
    // A card takes the focus to its main button; without a card the lesson's screen has it.
    show(id) {
      for (const card of document.querySelectorAll('.card')) card.hidden = card.id !== id;
      $('screen').tabIndex = id ? -1 : 0;
      const target = id ? $(id).querySelector('button.main') : $('screen');
      if (target) target.focus({ focusVisible: false });
    },
    showing() { return !!document.querySelector('.card:not([hidden])'); },
    init() {
      const sound = $('sound');
      const label = () => {
        sound.textContent = speaker.on() ? 'Son : activé' : 'Son : coupé';
        sound.setAttribute('aria-checked', String(speaker.on()));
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
      this.show(lesson.failed ? 'error-card' : 'start-card');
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
  const notStarting = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'Tab', 'CapsLock'];

  const keys = {
    // A key for the lesson; its sound, if it makes one, needs the speaker awake.
    send(kind, value, scan) {
      speaker.wake();
      lesson.type(kind, value, scan);
    },
    // The key bar's buttons: data-key is a name above or one character.
    press(name) {
      if (named[name]) this.send(INPUT.key, named[name][0], named[name][1]);
      else this.send(INPUT.character, name.codePointAt(0), name === ' ' ? 57 : scanOf('Key' + name.toUpperCase()));
    },
    down(e) {
      if (!lesson.running || cards.showing()) return;
      if (reading.key(e)) return;
      // Browser and system shortcuts stay theirs.
      if (e.ctrlKey || e.metaKey || (e.altKey && !e.getModifierState('AltGraph'))) return;
      if (named[e.key]) {
        this.send(INPUT.key, named[e.key][0], named[e.key][1]);
      } else if ([...e.key].length === 1) {
        this.send(INPUT.character, e.key.codePointAt(0), scanOf(e.code));
      } else {
        return;  // F5, Tab, a dead key, a modifier...
      }
      e.preventDefault();  // no help page, menu bar or scrolling for the lesson's keys
    },
    init() {
      document.addEventListener('keydown', (e) => {
        if ($('start-card').hidden) return this.down(e);
        // On the start card every key starts the lesson and is not a key for it; but Space on
        // the sound switch or the texts' switch is the switch's own, and browser shortcuts stay
        // the browser's.
        if (e.key === ' ' && [$('sound'), $('edition')].includes(e.target)) return;
        if (notStarting.includes(e.key) || e.ctrlKey || e.metaKey || e.altKey) return;
        e.preventDefault();
        start();
      });
      for (const button of $('keybar').querySelectorAll('button[data-key]')) {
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
      toggle.hidden = false;
      toggle.addEventListener('pointerdown', (e) => e.preventDefault());
      toggle.addEventListener('click', () => {
        const shown = !document.body.classList.contains('with-keybar');
        localStorage.setItem('petalys.keybar', shown ? 'shown' : 'hidden');
        setShown(shown);
      });
    },
  };

  // ---------------------------------------------------------------- start-up
  let ready = false;
  function run() {
    lesson.started = true;
    Module.callMain(edition.args());
  }
  function start() {
    if (lesson.running || lesson.failed) return;
    speaker.open();
    cards.show(null);
    lesson.running = true;
    if (ready) run();
  }
  Module.onRuntimeInitialized = () => {
    ready = true;
    if (lesson.running && !lesson.failed) run();
  };
  // The error card wins over every other, from the first line of the page's script on.
  function fatal(message) {
    lesson.failed = true;
    lesson.running = false;
    if (lesson.started) {
      $('error-title').textContent = 'La leçon s\'est arrêtée';
      $('error-advice').textContent = 'Rechargez la page pour recommencer.';
    }
    $('error-text').textContent = message;
    cards.show('error-card');
  }
  Module.onAbort = (what) => fatal('Erreur interne : ' + what);
  Module.printErr = (text) => console.warn(text);

  const init = () => { screen.init(); cards.init(); keys.init(); };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', init);
  else init();
  // Served over http(s), the page is kept for opening offline; a file needs no such copy.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('petalys: no offline copy: ' + e));
  }

  // ---------------------------------------------------------------- what the backend calls
  const api = {
    inputKind: (name) => (name in INPUT ? INPUT[name] : -1),
    takeInput(out, max) {
      const n = Math.min(max, lesson.input.length);
      for (let i = 0; i < n; i++) HEAP32.set(lesson.input[i], (out >> 2) + 3 * i);
      lesson.input.splice(0, n);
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
    present: (...area) => screen.present(...area),  // pixels, size, changed area, frame
    showText: (text) => screen.showText(text),
    audioRate: () => speaker.rate(),
    audioQueued: () => speaker.queuedSeconds(),
    audioQueue: (samples, count) => speaker.queue(samples, count),
    audioStop: () => speaker.stop(),
    startTime: () => 0,  // the lesson starts at the browser's date and time
    ended() {
      lesson.input = [];
      reading.stop();
      cards.show('end-card');
    },
    takeRestart() {
      const r = lesson.restart ? 1 : 0;
      lesson.restart = false;
      return r;
    },
    speak: (text) => reading.speak(text),
    speechStop: () => reading.stop(),
    speaking: () => (reading.utterance ? 1 : 0),
    copy: (text) => reading.copy(text),
    fatal,
  };
  if (window.petalysTestHook) window.petalysTestHook({ lesson, speaker, api });
  return api;
})();
