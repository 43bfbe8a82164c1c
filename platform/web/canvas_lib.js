// The page's side of the picture: the canvas the player sees, the painters on it, the art they
// hold and each frame's packed draw commands handed to them. The web backend's page code is
// one library a job (canvas_lib.js, art_worker_lib.js, audio_lib.js, storage_lib.js,
// page_lib.js), all linked with --js-library; $VK here is the state they share.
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

  velk_has_art__deps: ['$VK'],
  velk_has_art: function (art, frame) {
    var here = VK.has[art] && VK.has[art][frame];
    return here === 2 ? 2 : here ? 1 : 0; // 2: the worker found no pixels in it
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
});
