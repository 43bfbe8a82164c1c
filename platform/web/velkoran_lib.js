// The page's side of the web backend: painting the packed draw commands into the canvas,
// the sound output, localStorage and the page address. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $VK: {
    canvas: null,
    ctx: null,
    dpr: 1,
    maxPixelRatio: 2,
    box: { scale: 1, x: 0, y: 0 },
    art: [],          // [art][frame] -> canvas
    atlas: null,
    tints: null,      // tinted copies of art by "art:frame:rgb" (a Map, made at start)
    textBlocks: null, // laid-out text by its key, least recently used first (a Map)
    textSeen: null,   // the keys of text drawn once (a Set)
    atlasTints: null, // the glyph atlas in each text colour (a Map)
    audio: null,

    picture: function (ptr, w, h) {
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      // putImageData copies the pixels at once: a view of the program's memory will do.
      var data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
      c.getContext('2d').putImageData(data, 0, 0);
      return c;
    },

    // A block of text drawn from the white atlas and tinted once, in device pixels. ox, oy:
    // where its top-left goes from the anchor's device pixel.
    textBlock: function (f, q0, n, ax, ay, rgb, s) {
      var x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity, q;
      for (q = 0; q < n; q++) {
        var k = q0 + 8 * q;
        if (!(f[k + 2] > 0 && f[k + 3] > 0)) continue;
        x0 = Math.min(x0, f[k + 4] - ax); y0 = Math.min(y0, f[k + 5] - ay);
        x1 = Math.max(x1, f[k + 4] + f[k + 6] - ax); y1 = Math.max(y1, f[k + 5] + f[k + 7] - ay);
      }
      if (!(x1 > x0 && y1 > y0)) return { c: null };
      var ox = Math.floor(x0 * s) - 1, oy = Math.floor(y0 * s) - 1;
      var c = document.createElement('canvas');
      c.width = Math.ceil(x1 * s) + 1 - ox;
      c.height = Math.ceil(y1 * s) + 1 - oy;
      var g = c.getContext('2d');
      g.imageSmoothingEnabled = true;
      g.setTransform(s, 0, 0, s, -ox, -oy);
      for (q = 0; q < n; q++) {
        var j = q0 + 8 * q;
        if (f[j + 2] > 0 && f[j + 3] > 0)
          g.drawImage(VK.atlas, f[j], f[j + 1], f[j + 2], f[j + 3], f[j + 4] - ax, f[j + 5] - ay, f[j + 6], f[j + 7]);
      }
      if (rgb !== 0xffffff) { // white glyphs take the colour, their coverage kept
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.globalCompositeOperation = 'source-in';
        g.fillStyle = '#' + (0x1000000 + rgb).toString(16).slice(1);
        g.fillRect(0, 0, c.width, c.height);
      }
      return { c: c, ox: ox, oy: oy };
    },

    css: function (rgb) {
      return '#' + (0x1000000 + rgb).toString(16).slice(1);
    },

    // The white glyph atlas in one colour, coverage kept.
    tintedAtlas: function (rgb) {
      if (rgb === 0xffffff) return VK.atlas;
      var t = VK.atlasTints.get(rgb);
      if (t) return t;
      if (VK.atlasTints.size >= 16) VK.atlasTints.clear();
      t = document.createElement('canvas');
      t.width = VK.atlas.width;
      t.height = VK.atlas.height;
      var g = t.getContext('2d');
      g.drawImage(VK.atlas, 0, 0);
      g.globalCompositeOperation = 'source-in';
      g.fillStyle = VK.css(rgb);
      g.fillRect(0, 0, t.width, t.height);
      VK.atlasTints.set(rgb, t);
      return t;
    },

    // The picture multiplied by a colour (white art takes any tint), alpha kept.
    tinted: function (key, img, rgb) {
      var t = VK.tints.get(key);
      if (t) return t;
      if (VK.tints.size > 512) VK.tints.clear();
      t = document.createElement('canvas');
      t.width = img.width;
      t.height = img.height;
      var g = t.getContext('2d');
      g.drawImage(img, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = '#' + (0x1000000 + rgb).toString(16).slice(1);
      g.fillRect(0, 0, t.width, t.height);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(img, 0, 0);
      VK.tints.set(key, t);
      return t;
    },
  },

  velk_canvas_size__deps: ['$VK'],
  velk_canvas_size: function (wp, hp, dp) {
    if (!VK.canvas) {
      VK.tints = new Map();
      VK.textBlocks = new Map();
      VK.textSeen = new Set();
      VK.atlasTints = new Map();
      VK.canvas = document.getElementById('canvas');
      VK.ctx = VK.canvas.getContext('2d', { alpha: false });
    }
    var c = VK.canvas;
    var w = c.clientWidth || window.innerWidth, h = c.clientHeight || window.innerHeight;
    // At most two device pixels to a CSS pixel: on a 3x phone that is under half the pixels to
    // fill every frame and to make the art at, and the picture is still as sharp as a 2x
    // screen's (the browser scales the rest).
    var dpr = Math.min(window.devicePixelRatio || 1, VK.maxPixelRatio);
    var bw = Math.max(1, Math.round(w * dpr)), bh = Math.max(1, Math.round(h * dpr));
    if (c.width !== bw || c.height !== bh) {
      c.width = bw;
      c.height = bh;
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
    VK.art = [];
    VK.tints.clear();
    VK.textBlocks.clear();
    VK.textSeen.clear();
    VK.artScale = scale;
  },

  velk_upload_art__deps: ['$VK'],
  velk_upload_art: function (art, frame, ptr, w, h) {
    if (!VK.art[art]) VK.art[art] = [];
    VK.art[art][frame] = w > 0 && h > 0 ? VK.picture(ptr, w, h) : null;
  },

  velk_request_art__deps: ['$VK'],
  velk_request_art: function (art, frame) {
    (VK.requests = VK.requests || []).push({ art: art, frame: frame, scale: VK.artScale });
  },

  velk_send_art_requests__deps: ['$VK'],
  velk_send_art_requests: function () {
    var list = VK.requests || [];
    VK.requests = [];
    if (VK.worker === undefined) {
      VK.worker = null;
      try {
        if (typeof Worker !== 'undefined' && typeof createImageBitmap !== 'undefined') {
          VK.worker = new Worker('art_worker.js');
          // The page's compiled program (null when it has none: the worker fetches its own).
          VK.worker.postMessage({ wasm: (window.velkoran && window.velkoran.wasmModule) || null });
          VK.worker.onmessage = function (e) {
            var m = e.data;
            if (m.scale !== VK.artScale) return; // made for a scale we left
            var keep = function (bmp) {
              if (m.scale !== VK.artScale) return;
              if (!VK.art[m.art]) VK.art[m.art] = [];
              if (!VK.art[m.art][m.frame]) VK.art[m.art][m.frame] = bmp;
              VK.fromWorker = (VK.fromWorker || 0) + 1;
            };
            if (m.bmp) keep(m.bmp); // made into a bitmap by the worker
            else createImageBitmap(new ImageData(m.px, m.w, m.h)).then(keep);
          };
          VK.worker.onerror = function () { VK.worker = null; };
        }
      } catch (e) {
        VK.worker = null;
      }
    }
    if (!VK.worker) return 0;
    if (window.velkoran) window.velkoran.artFromWorker = function () { return VK.fromWorker || 0; };
    VK.worker.postMessage(list);
    return 1;
  },

  velk_has_art__deps: ['$VK'],
  velk_has_art: function (art, frame) {
    return VK.art[art] && VK.art[art][frame] ? 1 : 0;
  },

  velk_upload_atlas__deps: ['$VK'],
  velk_upload_atlas: function (ptr, w, h) {
    VK.atlas = w > 0 && h > 0 ? VK.picture(ptr, w, h) : null;
    VK.atlasTints.clear();
  },

  // The player asked the system for less motion: no shake, no vibration.
  $VK_still: function () {
    if (VK.stillQuery === undefined)
      VK.stillQuery = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    return !!(VK.stillQuery && VK.stillQuery.matches);
  },

  velk_buzz__deps: ['$VK', '$VK_still'],
  velk_buzz: function (ms) {
    if (VK_still() || typeof navigator.vibrate !== 'function') return;
    try { navigator.vibrate(ms); } catch (e) { /* not allowed before the first touch */ }
  },

  velk_paint__deps: ['$VK', '$VK_still'],
  velk_paint: function (ptr, count, r, g, b, shakeX, shakeY) {
    var ctx = VK.ctx;
    if (!ctx) return;
    var f = HEAPF32, u = HEAPU32, i = ptr >> 2, end = i + count;
    var s = VK.box.scale * VK.dpr, bx = VK.box.x * VK.dpr, by = VK.box.y * VK.dpr;
    var alpha = 1, base = false; // what the context holds: its alpha, the field's transform
    if (!VK_still()) {
      bx += shakeX * s;
      by += shakeY * s;
    }
    ctx.globalAlpha = 1;
    ctx.save();
    // The field's colour over the whole page: what lies beyond the field is more of its sky.
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    ctx.fillRect(0, 0, VK.canvas.width, VK.canvas.height);
    ctx.imageSmoothingEnabled = true;
    // Each picture with one transform call: the field's scale, the sprite's place, its turn and
    // flips in one matrix.
    while (i < end) {
      var op = f[i];
      if (op === 1) { // sprite: art frame x y ox oy w h angle flips rgba alpha
        var art = f[i + 1], fr = f[i + 2], col = u[i + 11];
        var a = f[i + 12] * (col & 255) / 255;
        var frames = VK.art[art], img = frames && frames[fr];
        if (img && a > 0) {
          var rgb = col >>> 8;
          if (rgb !== 0xffffff) img = VK.tinted(art + ':' + fr + ':' + rgb, img, rgb);
          if (a > 1) a = 1;
          if (a !== alpha) ctx.globalAlpha = alpha = a;
          var ang = f[i + 9], flips = f[i + 10];
          var ox = f[i + 5], oy = f[i + 6], w = f[i + 7], h = f[i + 8];
          var c = 1, sn = 0;
          if (ang !== 0) {
            var t = -ang * Math.PI / 180;
            c = Math.cos(t);
            sn = Math.sin(t);
          }
          var ex = bx + s * f[i + 3], ey = by + s * f[i + 4];
          if (flips !== 0) { // about the picture's centre, which sits at (w/2-ox, h/2-oy)
            var fx = flips & 1 ? -1 : 1, fy = flips & 2 ? -1 : 1;
            var tx = w / 2 - ox, ty = h / 2 - oy;
            ctx.setTransform(s * c * fx, s * sn * fx, -s * sn * fy, s * c * fy,
                             ex + s * (c * tx - sn * ty), ey + s * (sn * tx + c * ty));
            ctx.drawImage(img, -w / 2, -h / 2, w, h);
          } else {
            ctx.setTransform(s * c, s * sn, -s * sn, s * c, ex, ey);
            ctx.drawImage(img, -ox, -oy, w, h);
          }
          base = false;
        }
        i += 13;
      } else if (op === 2) { // stretch: art frame x y w h rgba alpha
        var art2 = f[i + 1], fr2 = f[i + 2], col2 = u[i + 7];
        var a2 = f[i + 8] * (col2 & 255) / 255;
        var frames2 = VK.art[art2], img2 = frames2 && frames2[fr2];
        if (img2 && a2 > 0) {
          var rgb2 = col2 >>> 8;
          if (a2 > 1) a2 = 1;
          if (a2 !== alpha) ctx.globalAlpha = alpha = a2;
          if (!base) ctx.setTransform(s, 0, 0, s, bx, by);
          base = true;
          if (art2 === 1) { // the plain pixel: a filled rectangle
            ctx.fillStyle = VK.css(rgb2);
            ctx.fillRect(f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
          } else {
            if (rgb2 !== 0xffffff) img2 = VK.tinted(art2 + ':' + fr2 + ':' + rgb2, img2, rgb2);
            ctx.drawImage(img2, f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
          }
        }
        i += 9;
      } else if (op === 3) { // glyphs: count rgba alpha key x y, then count x (sx sy sw sh dx dy dw dh)
        var n = f[i + 1], col3 = u[i + 2], a3 = f[i + 3] * (col3 & 255) / 255;
        var key = u[i + 4] + ':' + n, ax = f[i + 5], ay = f[i + 6];
        var q0 = i + 7;
        i = q0 + 8 * n;
        if (!VK.atlas || !(a3 > 0)) continue;
        if (a3 > 1) a3 = 1;
        if (a3 !== alpha) ctx.globalAlpha = alpha = a3;
        // The anchor on a whole device pixel: text stays as sharp as the atlas it came from.
        var px = Math.round(bx + ax * s), py = Math.round(by + ay * s);
        var blk = VK.textBlocks.get(key);
        if (blk) {
          VK.textBlocks.delete(key); // most recently used last
        } else if (VK.textSeen.has(key)) {
          // Text that came back: laid out and tinted once into a block of its own, then drawn
          // again as one picture while it stays the same.
          blk = VK.textBlock(f, q0, n, ax, ay, col3 >>> 8, s);
          if (VK.textBlocks.size >= 128) VK.textBlocks.delete(VK.textBlocks.keys().next().value);
        } else {
          // Text seen for the first time (a count that changes every frame, say): its glyphs
          // straight from the atlas in its colour, no block made for it.
          if (VK.textSeen.size >= 256) VK.textSeen.clear();
          VK.textSeen.add(key);
          var atlas = VK.tintedAtlas(col3 >>> 8);
          ctx.setTransform(s, 0, 0, s, px - ax * s, py - ay * s);
          base = false;
          for (var q = 0; q < n; q++) {
            var j = q0 + 8 * q;
            if (f[j + 2] > 0 && f[j + 3] > 0)
              ctx.drawImage(atlas, f[j], f[j + 1], f[j + 2], f[j + 3], f[j + 4], f[j + 5], f[j + 6], f[j + 7]);
          }
          continue;
        }
        VK.textBlocks.set(key, blk);
        if (!blk.c) continue;
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        base = false;
        ctx.drawImage(blk.c, px + blk.ox, py + blk.oy);
      } else if (op === 4) { // the sky is done: the rest stays within the field
        ctx.setTransform(s, 0, 0, s, bx, by);
        base = true;
        ctx.beginPath();
        ctx.rect(0, 0, 480, 854);
        ctx.clip();
        i += 1;
      } else {
        break; // not ours: stop rather than paint garbage
      }
    }
    ctx.restore();
  },

  // --- sound -------------------------------------------------------------------------------
  velk_audio_open__deps: ['$VK'],
  velk_audio_open: function (rate) {
    var A = VK.audio = {
      rate: rate, ctx: null, mode: 'none', node: null, unlocked: false, unlockedBy: '',
      pushed: 0, peak: 0, queue: [], queued: 0, readPos: 0, phase: 0, lastL: 0, lastR: 0,
      recent: [], // the peaks of the last pushes (a frame's samples each): what is heard now
    };
    if (window.velkoran) {
      window.velkoran.audio = function () {
        return {
          mode: A.mode, state: A.ctx ? A.ctx.state : 'none', unlocked: A.unlocked,
          unlockedBy: A.unlockedBy, pushed: A.pushed, peak: A.peak, sampleRate: A.ctx ? A.ctx.sampleRate : 0,
          level: A.recent.length ? Math.max.apply(null, A.recent) : 0,
        };
      };
    }
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    try {
      A.ctx = new AC({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (e) {
      try { A.ctx = new AC(); } catch (e2) { return; }
    }
    var ctx = A.ctx;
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
    };
    if (window.isSecureContext && ctx.audioWorklet) {
      ctx.audioWorklet.addModule('audio_worklet.js').then(function () {
        A.node = new AudioWorkletNode(ctx, 'velkoran-out', { numberOfInputs: 0, outputChannelCount: [2] });
        A.node.connect(ctx.destination);
        A.mode = 'worklet';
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
    if (A.mode === 'worklet') {
      A.node.port.postMessage({ l: l, r: r }, [l.buffer, r.buffer]);
    } else {
      A.queue.push({ l: l, r: r });
      A.queued += n;
      // After a stall keep the sound in step with the picture: drop the oldest.
      while (A.queued > A.ctx.sampleRate / 10 && A.queue.length > 1) {
        A.queued -= A.queue.shift().l.length;
        A.readPos = 0;
      }
    }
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
