// The page's side of the web backend: painting the packed draw commands into the canvas,
// the sound output, localStorage and the page address. Linked with --js-library.
mergeInto(LibraryManager.library, {
  // The picture. A paint worker (platform/web/painter_lib.js), given the page's canvas, paints
  // every frame off the main thread; the page paints the first frames itself on a canvas of
  // its own beneath while that worker starts, and every frame where there is no such worker.
  $VK: {
    first: null,      // the page's own canvas, under the worker's
    painter: null,    // the page's painter on it, while the page paints
    paintWorker: null,
    pagePaints: true,
    has: [],          // [art][frame] -> the painter has that picture
    store: [0, 0],    // the backing store's size, device pixels
    view: null,       // the canvas the player sees and touches
    css: [0, 0],      // its size, CSS pixels
    sized: false,     // css and dpr are the page's now
    sizedFor: 0,      // frames since they were read
    dpr: 1,
    maxPixelRatio: 2,
    box: { scale: 1, x: 0, y: 0 },
    audio: null,
    replies: null,    // the tests' read-backs waiting for the worker, by id
    replyId: 0,

    start: function () {
      var lib = {};
      VelkPainter(lib);
      VK.first = document.getElementById('first');
      VK.painter = new lib.VelkoranPainter(VK.first, function (w, h) {
        var c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        return c;
      });
      // The worker's script is the painter's own source: nothing to download.
      var view = VK.view = document.getElementById('canvas'), pw = null;
      var again = function () { VK.sized = false; };
      window.addEventListener('resize', again);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', again);
      if (typeof ResizeObserver !== 'undefined') new ResizeObserver(again).observe(view);
      try {
        if (view.transferControlToOffscreen && typeof OffscreenCanvas !== 'undefined' && typeof Worker !== 'undefined') {
          var src = new Blob(['(' + VelkPainter.toString() + ')(self);'], { type: 'text/javascript' });
          pw = new Worker(URL.createObjectURL(src));
          var off = view.transferControlToOffscreen();
          pw.postMessage({ t: 'canvas', canvas: off }, [off]);
        }
      } catch (e) {
        if (pw) pw.terminate();
        pw = null; // painted by the page
      }
      VK.replies = new Map();
      if (pw) {
        VK.paintWorker = pw;
        pw.onmessage = function (e) {
          var m = e.data;
          if (m.t === 'ready' && !m.ok) {
            VK.paintWorker = null; // no 2D context off the page: the page goes on painting
          } else if (m.t === 'shown') {
            // The worker's picture is up, over the page's: the page stops painting and lets
            // its canvas and art go a moment later.
            VK.pagePaints = false;
            setTimeout(function () {
              VK.first.style.display = 'none';
              VK.first.width = VK.first.height = 1;
              VK.painter = null;
            }, 250);
          } else if (m.t === 'pixels' || m.t === 'picture') {
            var done = VK.replies.get(m.id);
            VK.replies.delete(m.id);
            if (done) done(m);
          }
        };
        pw.onerror = function () { VK.paintWorker = null; };
      }
      if (window.velkoran) {
        var ask = function (t) {
          return new Promise(function (done) {
            var id = ++VK.replyId;
            VK.replies.set(id, done);
            VK.paintWorker.postMessage({ t: t, id: id });
          });
        };
        // What is on the screen, for the tests: the picture's pixels, or the picture as a PNG.
        window.velkoran.paintedBy = function () { return VK.pagePaints ? 'page' : 'worker'; };
        window.velkoran.store = function () { return VK.store.slice(); };
        window.velkoran.pixels = function () {
          if (VK.pagePaints || !VK.paintWorker) {
            var c = VK.first;
            return Promise.resolve({ w: c.width, h: c.height, data: c.getContext('2d').getImageData(0, 0, c.width, c.height).data });
          }
          return ask('pixels');
        };
        window.velkoran.picture = function () {
          if (VK.pagePaints || !VK.paintWorker) return Promise.resolve(VK.first.toDataURL('image/png'));
          return ask('picture').then(function (m) {
            return new Promise(function (done) {
              var r = new FileReader();
              r.onload = function () { done(r.result); };
              r.readAsDataURL(m.blob);
            });
          });
        };
      }
    },

    post: function (m, transfer) {
      if (VK.paintWorker) VK.paintWorker.postMessage(m, transfer || []);
    },

    // A copy of count bytes of the program's memory (a message cannot take a view of it).
    bytes: function (ptr, count) {
      return new Uint8ClampedArray(HEAPU8.slice(ptr, ptr + count).buffer);
    },
  },

  velk_canvas_size__deps: ['$VK', '$VelkPainter'],
  velk_canvas_size: function (wp, hp, dp) {
    if (!VK.first) VK.start();
    // The page's size is read again only when it may have changed (a resize, a turn, a zoom;
    // and once a second to be sure), not every frame: reading it can make the browser lay the
    // page out.
    if (VK.sized && ++VK.sizedFor < 60) {
      HEAPF64[wp >> 3] = VK.css[0];
      HEAPF64[hp >> 3] = VK.css[1];
      HEAPF64[dp >> 3] = VK.dpr;
      return;
    }
    VK.sized = true;
    VK.sizedFor = 0;
    var c = VK.view;
    var w = c.clientWidth || window.innerWidth, h = c.clientHeight || window.innerHeight;
    VK.css = [w, h];
    // At most two device pixels to a CSS pixel: on a 3x phone that is under half the pixels to
    // fill every frame and to make the art at, and the picture is still as sharp as a 2x
    // screen's (the browser scales the rest).
    var dpr = Math.min(window.devicePixelRatio || 1, VK.maxPixelRatio);
    var bw = Math.max(1, Math.round(w * dpr)), bh = Math.max(1, Math.round(h * dpr));
    if (VK.store[0] !== bw || VK.store[1] !== bh) {
      VK.store = [bw, bh];
      if (VK.painter) VK.painter.resize(bw, bh);
      VK.post({ t: 'size', w: bw, h: bh });
    }
    VK.dpr = dpr;
    var s = Math.min(w / 480, h / 854);
    VK.box = { scale: s, x: (w - 480 * s) / 2, y: (h - 854 * s) / 2 };
    HEAPF64[wp >> 3] = w;
    HEAPF64[hp >> 3] = h;
    HEAPF64[dp >> 3] = dpr;
  },

  velk_forget_art__deps: ['$VK'],
  velk_forget_art: function (scale) {
    VK.has = [];
    if (VK.painter) VK.painter.forget();
    VK.post({ t: 'forget' });
    VK.artScale = scale;
  },

  velk_upload_art__deps: ['$VK'],
  velk_upload_art: function (art, frame, ptr, w, h) {
    if (!(w > 0 && h > 0)) return;
    if (!VK.has[art]) VK.has[art] = [];
    VK.has[art][frame] = true;
    var n = w * h * 4;
    if (VK.pagePaints && VK.painter)
      VK.painter.setArt(art, frame, VK.painter.picture(new Uint8ClampedArray(HEAPU8.buffer, ptr, n), w, h));
    if (VK.paintWorker) {
      var px = VK.bytes(ptr, n);
      VK.post({ t: 'art', art: art, frame: frame, px: px, w: w, h: h }, [px.buffer]);
    }
  },

  velk_request_art__deps: ['$VK'],
  velk_request_art: function (art, frame) {
    (VK.requests = VK.requests || []).push({ art: art, frame: frame, scale: VK.artScale });
  },

  // The art worker (web/program_worker.js), started on first need: the glyph atlas before the
  // first frame, then every art frame not made yet. Once all of it is here the worker is ended
  // (its copy of the program's memory with it); a new scale (a turned phone, a zoom) starts
  // another for the new art.
  $VK_artWorker__deps: ['$VK'],
  $VK_artWorker: function () {
    if (VK.worker !== undefined) return VK.worker;
    VK.worker = null;
    try {
      var early = window.velkoran && window.velkoran.artWorker;
      if (early) {
        VK.worker = early; // started with the page, handed the program already
        window.velkoran.artWorker = null;
      } else if (typeof Worker !== 'undefined' && typeof createImageBitmap !== 'undefined') {
        VK.worker = new Worker('program_worker.js');
        // The page's compiled program (null when it has none: the worker fetches its own).
        VK.worker.postMessage({ wasm: (window.velkoran && window.velkoran.wasmModule) || null });
      }
      if (VK.worker) {
        VK.worker.onmessage = function (e) {
          var m = e.data;
          if (m.t === 'idle') {
            // Everything of the last list is here (messages arrive in order), and no atlas is
            // on its way: the worker has nothing more to do.
            if (m.list === VK.artList && !VK.atlasScale && VK.worker) {
              VK.worker.terminate();
              VK.worker = undefined;
              VK.artWorkersEnded = (VK.artWorkersEnded || 0) + 1;
            }
            return;
          }
          if (m.t === 'atlas') {
            if (m.scale !== VK.atlasScale) { // asked for another, or drawn on the page meanwhile
              if (m.bmp) { m.bmp.close(); m.bmp2.close(); }
              return;
            }
            VK.atlasScale = 0;
            VK.atlasHere = true;
            if (m.bmp) { // two bitmaps made there: one for each painter, nothing copied here
              if (VK.painter) VK.painter.setAtlas(m.bmp);
              VK.post({ t: 'atlas', bmp: m.bmp2 }, [m.bmp2]);
            } else {
              if (VK.painter) VK.painter.setAtlas(VK.painter.picture(m.px, m.w, m.h));
              VK.post({ t: 'atlas', px: m.px, w: m.w, h: m.h }, [m.px.buffer]);
            }
            return;
          }
          if (m.scale !== VK.artScale) return; // made for a scale we left
          var keep = function (bmp) {
            if (m.scale !== VK.artScale) return;
            if (!VK.has[m.art]) VK.has[m.art] = [];
            if (VK.has[m.art][m.frame]) { bmp.close(); return; }
            VK.has[m.art][m.frame] = true;
            VK.fromWorker = (VK.fromWorker || 0) + 1;
            if (VK.pagePaints && VK.painter) {
              VK.painter.setArt(m.art, m.frame, bmp);
              VK.post({ t: 'art', art: m.art, frame: m.frame, bmp: bmp }); // a copy
            } else {
              VK.post({ t: 'art', art: m.art, frame: m.frame, bmp: bmp }, [bmp]);
            }
          };
          if (m.bmp) keep(m.bmp); // made into a bitmap by the worker
          else createImageBitmap(new ImageData(m.px, m.w, m.h)).then(keep);
        };
        VK.worker.onerror = function () { VK.worker = null; };
      }
    } catch (e) {
      VK.worker = null;
    }
    return VK.worker;
  },

  velk_request_atlas__deps: ['$VK', '$VK_artWorker'],
  velk_request_atlas: function (scale) {
    var w = VK_artWorker();
    if (!w) return 0;
    VK.atlasScale = scale;
    VK.atlasHere = false;
    w.postMessage({ t: 'atlas', scale: scale });
    return 1;
  },

  velk_has_atlas__deps: ['$VK'],
  velk_has_atlas: function () {
    return VK.atlasHere ? 1 : VK.worker ? 0 : -1;
  },

  velk_send_art_requests__deps: ['$VK', '$VK_artWorker'],
  velk_send_art_requests: function () {
    var list = VK.requests || [];
    VK.requests = [];
    if (!VK_artWorker()) return 0;
    if (window.velkoran) {
      window.velkoran.artFromWorker = function () { return VK.fromWorker || 0; };
      window.velkoran.artWorkerRunning = function () { return !!VK.worker; };
      window.velkoran.artWorkersEnded = function () { return VK.artWorkersEnded || 0; };
    }
    VK.artList = (VK.artList || 0) + 1;
    VK.worker.postMessage({ t: 'art', list: list, n: VK.artList });
    return 1;
  },

  velk_has_art__deps: ['$VK'],
  velk_has_art: function (art, frame) {
    return VK.has[art] && VK.has[art][frame] ? 1 : 0;
  },

  velk_upload_atlas__deps: ['$VK'],
  velk_upload_atlas: function (ptr, w, h) {
    var ok = w > 0 && h > 0, n = w * h * 4;
    VK.atlasScale = 0; // drawn here: one the worker may still send is not wanted
    if (VK.painter) VK.painter.setAtlas(ok ? VK.painter.picture(new Uint8ClampedArray(HEAPU8.buffer, ptr, n), w, h) : null);
    if (VK.paintWorker) {
      var px = ok ? VK.bytes(ptr, n) : null;
      VK.post({ t: 'atlas', px: px, w: w, h: h }, px ? [px.buffer] : []);
    }
  },

  // The player asked the system for less motion: no shake, no vibration.
  $VK_still: function () {
    if (VK.stillQuery === undefined) {
      var q = VK.stillQuery = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
      VK.still = !!(q && q.matches);
      if (q && q.addEventListener) q.addEventListener('change', function () { VK.still = q.matches; });
    }
    return VK.still;
  },

  velk_buzz__deps: ['$VK', '$VK_still'],
  velk_buzz: function (ms) {
    if (VK_still() || typeof navigator.vibrate !== 'function') return;
    try { navigator.vibrate(ms); } catch (e) { /* not allowed before the first touch */ }
  },

  velk_paint__deps: ['$VK', '$VK_still'],
  velk_paint: function (ptr, count, r, g, b, shakeX, shakeY) {
    var s = VK.box.scale * VK.dpr, bx = VK.box.x * VK.dpr, by = VK.box.y * VK.dpr;
    if (!VK_still()) {
      bx += shakeX * s;
      by += shakeY * s;
    }
    if (VK.paintWorker) {
      var words = HEAPU8.slice(ptr, ptr + count * 4).buffer;
      VK.post({ t: 'frame', words: words, r: r, g: g, b: b, s: s, bx: bx, by: by,
                at: performance.timeOrigin + performance.now() }, [words]);
    }
    if (VK.pagePaints && VK.painter) {
      var i = ptr >> 2;
      VK.painter.paint(HEAPF32.subarray(i, i + count), HEAPU32.subarray(i, i + count), count, r, g, b, s, bx, by);
    }
  },

  // --- sound -------------------------------------------------------------------------------
  // Where a worker mixes (velk_sound_worker), the page sends it the game's sound calls, once
  // the first frame is up (the calls before then wait here: the worker replays them all, so its
  // mixer is where the game's is); it sends the samples straight to the worklet.
  velk_sound_worker__deps: ['$VK'],
  velk_sound_worker: function () {
    VK.soundCalls = [];
    VK.soundByWorker = typeof Worker !== 'undefined' && typeof WebAssembly !== 'undefined';
    return VK.soundByWorker ? 1 : 0;
  },

  velk_sound_calls__deps: ['$VK'],
  velk_sound_calls: function (ptr, len) {
    var calls = HEAPU8.slice(ptr, ptr + len);
    if (VK.soundWorker) VK.soundWorker.postMessage(calls, [calls.buffer]);
    else if (VK.soundCalls) VK.soundCalls.push(calls);
  },

  velk_audio_open__deps: ['$VK'],
  velk_audio_open: function (rate) {
    var A = VK.audio = {
      rate: rate, ctx: null, mode: 'none', node: null, unlocked: false, unlockedBy: '',
      pushed: 0, peak: 0, queue: [], queued: 0, readPos: 0, phase: 0, lastL: 0, lastR: 0,
      recent: [], // the peaks of the last pushes (a frame's samples each): what is heard now
      level: 0,   // what the sound worker last said is heard
      playing: false,
    };
    if (window.velkoran) {
      window.velkoran.audio = function () {
        return {
          mode: A.mode, state: A.ctx ? A.ctx.state : 'none', unlocked: A.unlocked,
          unlockedBy: A.unlockedBy, pushed: A.pushed, peak: A.peak, sampleRate: A.ctx ? A.ctx.sampleRate : 0,
          level: VK.soundWorker ? A.level : A.recent.length ? Math.max.apply(null, A.recent) : 0,
          mixedBy: VK.soundWorker ? 'worker' : 'page',
        };
      };
    }
    // A block of samples for the ScriptProcessorNode's queue.
    A.take = function (blk) {
      A.queue.push(blk);
      A.queued += blk.l.length;
      // After a stall keep the sound in step with the picture: drop the oldest.
      while (A.queued > A.ctx.sampleRate / 10 && A.queue.length > 1) {
        A.queued -= A.queue.shift().l.length;
        A.readPos = 0;
      }
    };
    if (VK.soundByWorker) {
      try {
        var sw = new Worker('program_worker.js');
        sw.postMessage({ wasm: (window.velkoran && window.velkoran.wasmModule) || null, sound: true });
        VK.soundCalls.forEach(function (c) { sw.postMessage(c, [c.buffer]); });
        VK.soundCalls = null;
        sw.onmessage = function (e) {
          var m = e.data;
          if (m.t === 'level') {
            A.pushed = m.pushed;
            A.peak = m.peak;
            A.level = m.level;
          } else if (m.t === 'block' && A.ctx) {
            A.take({ l: m.l, r: m.r });
          }
        };
        VK.soundWorker = sw;
      } catch (e) {
        console.warn('velkoran: no sound worker: ' + e);
      }
    }
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    try {
      A.ctx = new AC({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (e) {
      try { A.ctx = new AC(); } catch (e2) { return; }
    }
    var ctx = A.ctx;
    // Once the device plays and its node is there, the sound worker sends it the samples: the
    // worklet through a channel of their own, the ScriptProcessorNode through the page.
    var play = function () {
      if (A.playing || !A.node || !A.unlocked || !VK.soundWorker) return;
      A.playing = true;
      var ratio = ctx.sampleRate / A.rate;
      if (A.mode === 'worklet') {
        var ch = new MessageChannel();
        A.node.port.postMessage({ port: ch.port1 }, [ch.port1]);
        VK.soundWorker.postMessage({ t: 'out', port: ch.port2, ratio: ratio }, [ch.port2]);
      } else {
        VK.soundWorker.postMessage({ t: 'out', port: null, ratio: ratio });
      }
    };
    // Where a worklet is not allowed (plain http on a LAN address) a ScriptProcessorNode pulls
    // the same queue on the main thread.
    var fallback = function () {
      if (A.node) return;
      var sp = ctx.createScriptProcessor(1024, 0, 2);
      sp.onaudioprocess = function (ev) {
        var l = ev.outputBuffer.getChannelData(0), r = ev.outputBuffer.getChannelData(1);
        for (var k = 0; k < l.length; k++) {
          var blk = A.queue[0];
          if (!blk) { l[k] = r[k] = 0; continue; }
          l[k] = blk.l[A.readPos];
          r[k] = blk.r[A.readPos];
          if (++A.readPos >= blk.l.length) { A.queue.shift(); A.queued -= blk.l.length; A.readPos = 0; }
        }
      };
      sp.connect(ctx.destination);
      A.node = sp;
      A.mode = 'script-processor';
      play();
    };
    if (window.isSecureContext && ctx.audioWorklet) {
      ctx.audioWorklet.addModule('audio_worklet.js').then(function () {
        A.node = new AudioWorkletNode(ctx, 'velkoran-out', { numberOfInputs: 0, outputChannelCount: [2] });
        A.node.connect(ctx.destination);
        A.mode = 'worklet';
        play();
      }).catch(fallback);
    } else {
      fallback();
    }
    // touchstart does not count as the gesture that allows sound; these do.
    var unlock = function (ev) {
      if (A.unlocked) return;
      ctx.resume().then(function () {
        if (A.unlocked || ctx.state !== 'running') return;
        A.unlocked = true;
        A.unlockedBy = ev.type;
        ['touchend', 'pointerup', 'keydown'].forEach(function (t) {
          document.removeEventListener(t, unlock, true);
        });
        play();
      });
    };
    ['touchend', 'pointerup', 'keydown'].forEach(function (t) {
      document.addEventListener(t, unlock, true);
    });
  },

  velk_audio_push__deps: ['$VK'],
  velk_audio_push: function (ptr, count, channels) {
    var A = VK.audio;
    if (!A || !A.ctx || !A.node || A.ctx.state !== 'running') return; // dropped until unlocked
    var frames = (count / channels) | 0, src = HEAP16.subarray(ptr >> 1, (ptr >> 1) + count);
    // Linear resampling when the device would not run at the mixer's rate.
    var ratio = A.ctx.sampleRate / A.rate;
    var n = ratio === 1 ? frames : Math.floor((frames - A.phase) * ratio);
    if (n <= 0) return;
    var l = new Float32Array(n), r = new Float32Array(n), top = 0;
    for (var k = 0; k < n; k++) {
      var pos = ratio === 1 ? k : A.phase + k / ratio, j = Math.floor(pos), t = pos - j;
      var j1 = Math.min(j + 1, frames - 1);
      var l0 = src[j * channels], l1 = src[j1 * channels];
      var r0 = src[j * channels + channels - 1], r1 = src[j1 * channels + channels - 1];
      l[k] = (l0 + (l1 - l0) * t) / 32768;
      r[k] = (r0 + (r1 - r0) * t) / 32768;
      var m = l[k] > 0 ? l[k] : -l[k];
      if (m > top) top = m;
    }
    if (top > A.peak) A.peak = top;
    A.recent.push(top);
    if (A.recent.length > 12) A.recent.shift(); // about a fifth of a second
    if (ratio !== 1) A.phase = A.phase + n / ratio - frames;
    A.pushed += n;
    if (A.mode === 'worklet') A.node.port.postMessage({ l: l, r: r }, [l.buffer, r.buffer]);
    else A.take({ l: l, r: r });
  },

  // --- storage -----------------------------------------------------------------------------
  // The stored text crosses to the game as bytes, lossless for any text the item holds: UTF-8
  // with NUL kept (the length travels alongside) and a lone surrogate as its own three bytes
  // (WTF-8), so a pair is never made of a surrogate and the character after it. Bytes back
  // the same way; the game only ever hands back what it read, or plain text of its own.
  $VKText: {
    toBytes: function (s) {
      var out = [];
      for (var i = 0; i < s.length; i++) {
        var c = s.charCodeAt(i);
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < s.length) {
          var d = s.charCodeAt(i + 1);
          if (d >= 0xdc00 && d <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (d - 0xdc00);
            i++;
          }
        }
        if (c < 0x80) out.push(c);
        else if (c < 0x800) out.push(0xc0 | (c >> 6), 0x80 | (c & 63));
        else if (c < 0x10000) out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
        else out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
      }
      return out;
    },
    fromBytes: function (ptr, len) {
      var parts = [], units = [];
      var i = ptr, end = ptr + len;
      // A byte that starts no whole sequence becomes U+FFFD, as a UTF-8 reader makes it.
      var cont = function (k) { return k < end && (HEAPU8[k] & 0xc0) === 0x80; };
      while (i < end) {
        var b = HEAPU8[i], c = 0xfffd, n = 1;
        if (b < 0x80) c = b;
        else if (b >= 0xc2 && b < 0xe0 && cont(i + 1)) { c = ((b & 31) << 6) | (HEAPU8[i + 1] & 63); n = 2; }
        else if (b >= 0xe0 && b < 0xf0 && cont(i + 1) && cont(i + 2)) {
          c = ((b & 15) << 12) | ((HEAPU8[i + 1] & 63) << 6) | (HEAPU8[i + 2] & 63);
          if (c < 0x800) c = 0xfffd; else n = 3;
        } else if (b >= 0xf0 && b < 0xf5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
          c = ((b & 7) << 18) | ((HEAPU8[i + 1] & 63) << 12) | ((HEAPU8[i + 2] & 63) << 6) | (HEAPU8[i + 3] & 63);
          if (c < 0x10000 || c > 0x10ffff) c = 0xfffd; else n = 4;
        }
        if (c >= 0x10000) units.push(0xd800 + ((c - 0x10000) >> 10), 0xdc00 + ((c - 0x10000) & 1023));
        else units.push(c);
        i += n;
        if (units.length >= 8192) { parts.push(String.fromCharCode.apply(null, units)); units = []; }
      }
      parts.push(String.fromCharCode.apply(null, units));
      return parts.join('');
    },
  },

  velk_storage_get__deps: ['$VKText', 'malloc'],
  velk_storage_get: function (key, statusp, lenp) {
    var v = null;
    try {
      v = window.localStorage.getItem(UTF8ToString(key));
      HEAP32[statusp >> 2] = v === null ? 0 : 1;
    } catch (e) {
      HEAP32[statusp >> 2] = 2; // storage turned off or refused
      v = null;
    }
    if (v === null) return 0;
    var bytes = VKText.toBytes(v);
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAPU8[p + bytes.length] = 0;
    HEAP32[lenp >> 2] = bytes.length;
    return p;
  },

  velk_storage_set__deps: ['$VKText'],
  velk_storage_set: function (key, text, len, errp) {
    try {
      window.localStorage.setItem(UTF8ToString(key), VKText.fromBytes(text, len));
      return 1;
    } catch (e) {
      HEAP32[errp >> 2] = allocateUTF8(String((e && e.name) || e));
      return 0;
    }
  },

  velk_storage_changes__deps: ['$VK'],
  velk_storage_changes: function () {
    if (VK.storageChanges === undefined) {
      VK.storageChanges = 0;
      window.addEventListener('storage', function (e) {
        if (e.key === null || e.key.indexOf('velkoran/') === 0) VK.storageChanges++;
      });
    }
    return VK.storageChanges;
  },

  // --- page --------------------------------------------------------------------------------
  velk_page_query: function () {
    return allocateUTF8(String(window.location.search || ''));
  },

  velk_fresh_seed: function () {
    var w = new Uint32Array(2);
    crypto.getRandomValues(w);
    return (w[0] & 0x1fffff) * 4294967296 + w[1]; // 53 bits: exact in a double
  },

  velk_first_frame_drawn: function () {
    if (!window.velkoran) return;
    window.velkoran.firstFrameMs = performance.now();
    if (window.velkoran.onFirstFrame) window.velkoran.onFirstFrame();
  },
});
