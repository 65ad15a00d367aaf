// The lesson inside a learning platform that speaks SCORM 1.2: the platform's API object is
// looked for up the chain of parent frames, then from the opener's; when there is one, the page
// reports the lesson's status, the best exercise round's score and the time spent. Without one,
// nothing here calls anything. The platform's errors never stop the lesson: the first is logged.
//
// The program tells Module.progress what the pupil reached (WebPage.cpp): reached(section, page),
// roundFinished(score, total), and ended() after QUITTER then O.
'use strict';

Module.progress = (function () {
  const SECTIONS = ['GENERALITES', 'FORMES', 'FLEURS'];
  const MASTERY = 7;          // right answers out of 10 to pass, unless the platform says
  // The statuses in the order they may follow each other: a status never goes back.
  const RANK = { 'not attempted': 0, browsed: 0, '': 0, incomplete: 1, completed: 2, failed: 3, passed: 4 };

  function apiFrom(win) {
    for (let hops = 0; win && hops < 32; hops++) {
      try {
        if (win.API) return win.API;
        if (!win.parent || win.parent === win) return null;
        win = win.parent;
      } catch (e) {
        return null;  // a frame of another origin: its API is not ours to reach
      }
    }
    return null;
  }

  const lms = {
    api: null,
    warned: false,
    call(name, ...args) {
      let result = '';
      try {
        result = this.api[name](...args);
      } catch (e) {
        this.warn(name, args, String(e));
        return '';
      }
      // LMSGetValue says a failure by an empty value, which the callers take as none.
      if ((result === false || result === 'false') && name !== 'LMSGetValue') this.warn(name, args, null);
      return result;
    },
    warn(name, args, thrown) {
      if (this.warned) return;
      this.warned = true;
      let why = thrown;
      if (!why) {
        try {
          const code = this.api.LMSGetLastError();
          why = 'error ' + code + ' ' + this.api.LMSGetErrorString(code);
        } catch (e) {
          why = 'no reason given';
        }
      }
      console.warn('petalys: the learning platform refused ' + name + '(' + args.join(', ') + '): ' +
                   why + '; the lesson goes on');
    },
    get(element) {
      const v = this.call('LMSGetValue', element);
      return typeof v === 'string' ? v : '';
    },
    set(element, value) { this.call('LMSSetValue', element, String(value)); },
    commit() { this.call('LMSCommit', ''); },
  };

  let open = false;      // LMSInitialize answered and LMSFinish not yet called
  let status = '';
  let startedAt = 0;
  let mastery = MASTERY;
  let best = null;       // [score, total] of the best round
  const opened = new Set();

  // SCORM's CMITimespan: HHHH:MM:SS.SS.
  function timespan(seconds) {
    const hundredths = Math.round(seconds * 100);
    const h = Math.floor(hundredths / 360000), m = Math.floor(hundredths / 6000) % 60;
    const s = (hundredths % 6000) / 100;
    const two = (n) => String(n).padStart(2, '0');
    return String(Math.min(h, 9999)).padStart(4, '0') + ':' + two(m) + ':' + s.toFixed(2).padStart(5, '0');
  }

  function setStatus(next) {
    if (RANK[next] <= (RANK[status] || 0)) return false;
    status = next;
    lms.set('cmi.core.lesson_status', next);
    return true;
  }

  function start() {
    const api = apiFrom(window) || (window.opener ? apiFrom(window.opener) : null);
    if (!api) return;
    lms.api = api;
    const r = lms.call('LMSInitialize', '');
    if (r !== true && r !== 'true') return;
    open = true;
    startedAt = performance.now();
    const given = parseFloat(lms.get('cmi.student_data.mastery_score'));
    if (given >= 0) mastery = given / 10 <= 1 ? given : given / 10;  // out of 10, or a percentage
    const before = lms.get('cmi.core.lesson_status');
    status = before in RANK ? before : '';
    if (setStatus('incomplete')) lms.commit();
    addEventListener('pagehide', finish);
  }

  function finish() {
    if (!open) return;
    lms.set('cmi.core.session_time', timespan((performance.now() - startedAt) / 1000));
    lms.commit();
    lms.call('LMSFinish', '');
    open = false;
  }

  start();

  return {
    reached(section, page) {
      if (!open || page || opened.has(section) || !SECTIONS.includes(section)) return;
      opened.add(section);
      if (opened.size === SECTIONS.length && setStatus('completed')) lms.commit();
    },
    roundFinished(score, total) {
      if (!open || total <= 0) return;
      let changed = false;
      if (!best || score / total > best[0] / best[1]) {
        best = [score, total];
        lms.set('cmi.core.score.raw', score);
        lms.set('cmi.core.score.min', 0);
        lms.set('cmi.core.score.max', total);
        changed = true;
      }
      if (setStatus(best[0] * 10 >= mastery * best[1] ? 'passed' : 'failed')) changed = true;
      if (changed) lms.commit();
    },
    ended: finish,
    get connected() { return open; },
  };
})();
