// The game's painter: a frame's packed draw commands (platform/web/web_canvas.cpp writes them)
// replayed into a Canvas 2D context, with the art, the glyph atlas and the tinted copies it
// keeps. One function, two uses (its own source is the paint worker's script, so the painter
// comes with velkoran.js and nothing more is downloaded):
// - in a worker (the page's usual way): the page hands over its canvas as an OffscreenCanvas
//   and then sends the art and every frame's commands; the worker rasterises and hands the
//   picture to the compositor itself, so the page's main thread never paints;
// - on the page: VelkoranPainter paints the first frames at once, while the worker starts,
//   and every frame where a worker cannot paint.
// It uses nothing from around it: it runs on its own in the worker.
mergeInto(LibraryManager.library, {
  $VelkPainter: function (scope) {
    'use strict';

    function VelkoranPainter(canvas, makeCanvas) {
      this.canvas = canvas;
      this.ctx = canvas.getContext('2d', { alpha: false });
      this.make = makeCanvas;
      this.art = [];           // [art][frame] -> canvas or bitmap
      this.atlas = null;
      this.tints = new Map();  // tinted copies of art by "art:frame:rgb"
      this.textBlocks = new Map(); // laid-out text by its key, least recently used first
      this.textSeen = new Set();   // the keys of text drawn once
      this.atlasTints = new Map(); // the glyph atlas in each text colour
    }
    var P = VelkoranPainter.prototype;

    P.resize = function (w, h) {
      if (this.canvas.width !== w || this.canvas.height !== h) {
        this.canvas.width = w;
        this.canvas.height = h;
      }
    };

    P.forget = function () {
      this.art = [];
      this.tints.clear();
      this.textBlocks.clear();
      this.textSeen.clear();
    };

    // RGBA rows as a picture (putImageData copies them at once).
    P.picture = function (px, w, h) {
      var c = this.make(w, h);
      c.getContext('2d').putImageData(new ImageData(px, w, h), 0, 0);
      return c;
    };

    P.setArt = function (art, frame, img) {
      if (!this.art[art]) this.art[art] = [];
      if (!this.art[art][frame]) this.art[art][frame] = img;
    };

    P.setAtlas = function (img) {
      this.atlas = img;
      this.atlasTints.clear();
    };

    function css(rgb) {
      return '#' + (0x1000000 + rgb).toString(16).slice(1);
    }

    // A block of text drawn from the white atlas and tinted once, in device pixels. ox, oy:
    // where its top-left goes from the anchor's device pixel.
    P.textBlock = function (f, q0, n, ax, ay, rgb, s) {
      var x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity, q;
      for (q = 0; q < n; q++) {
        var k = q0 + 8 * q;
        if (!(f[k + 2] > 0 && f[k + 3] > 0)) continue;
        x0 = Math.min(x0, f[k + 4] - ax); y0 = Math.min(y0, f[k + 5] - ay);
        x1 = Math.max(x1, f[k + 4] + f[k + 6] - ax); y1 = Math.max(y1, f[k + 5] + f[k + 7] - ay);
      }
      if (!(x1 > x0 && y1 > y0)) return { c: null };
      var ox = Math.floor(x0 * s) - 1, oy = Math.floor(y0 * s) - 1;
      var c = this.make(Math.ceil(x1 * s) + 1 - ox, Math.ceil(y1 * s) + 1 - oy);
      var g = c.getContext('2d');
      g.imageSmoothingEnabled = true;
      g.setTransform(s, 0, 0, s, -ox, -oy);
      for (q = 0; q < n; q++) {
        var j = q0 + 8 * q;
        if (f[j + 2] > 0 && f[j + 3] > 0)
          g.drawImage(this.atlas, f[j], f[j + 1], f[j + 2], f[j + 3], f[j + 4] - ax, f[j + 5] - ay, f[j + 6], f[j + 7]);
      }
      if (rgb !== 0xffffff) { // white glyphs take the colour, their coverage kept
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.globalCompositeOperation = 'source-in';
        g.fillStyle = css(rgb);
        g.fillRect(0, 0, c.width, c.height);
      }
      return { c: c, ox: ox, oy: oy };
    };

    // The white glyph atlas in one colour, coverage kept.
    P.tintedAtlas = function (rgb) {
      if (rgb === 0xffffff) return this.atlas;
      var t = this.atlasTints.get(rgb);
      if (t) return t;
      if (this.atlasTints.size >= 16) this.atlasTints.clear();
      t = this.make(this.atlas.width, this.atlas.height);
      var g = t.getContext('2d');
      g.drawImage(this.atlas, 0, 0);
      g.globalCompositeOperation = 'source-in';
      g.fillStyle = css(rgb);
      g.fillRect(0, 0, t.width, t.height);
      this.atlasTints.set(rgb, t);
      return t;
    };

    // The picture multiplied by a colour (white art takes any tint), alpha kept.
    P.tinted = function (key, img, rgb) {
      var t = this.tints.get(key);
      if (t) return t;
      if (this.tints.size > 512) this.tints.clear();
      t = this.make(img.width, img.height);
      var g = t.getContext('2d');
      g.drawImage(img, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = css(rgb);
      g.fillRect(0, 0, t.width, t.height);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(img, 0, 0);
      this.tints.set(key, t);
      return t;
    };

    // One frame: the words f (as floats) / u (as unsigned integers) from 0 to count, the page
    // cleared to (r, g, b) first; s device pixels per logical pixel, the field's top-left at
    // (bx, by) device pixels (the shake already in it).
    P.paint = function (f, u, count, r, g, b, s, bx, by) {
      var ctx = this.ctx, canvas = this.canvas;
      var i = 0, end = count;
      var alpha = 1, base = false; // what the context holds: its alpha, the field's transform
      ctx.globalAlpha = 1;
      ctx.save();
      // The field's colour over the whole page: what lies beyond the field is more of its sky.
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.imageSmoothingEnabled = true;
      // Each picture with one transform call: the field's scale, the sprite's place, its turn and
      // flips in one matrix.
      while (i < end) {
        var op = f[i];
        if (op === 1) { // sprite: art frame x y ox oy w h angle flips rgba alpha
          var art = f[i + 1], fr = f[i + 2], col = u[i + 11];
          var a = f[i + 12] * (col & 255) / 255;
          var frames = this.art[art], img = frames && frames[fr];
          if (img && a > 0) {
            var rgb = col >>> 8;
            if (rgb !== 0xffffff) img = this.tinted(art + ':' + fr + ':' + rgb, img, rgb);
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
          var frames2 = this.art[art2], img2 = frames2 && frames2[fr2];
          if (img2 && a2 > 0) {
            var rgb2 = col2 >>> 8;
            if (a2 > 1) a2 = 1;
            if (a2 !== alpha) ctx.globalAlpha = alpha = a2;
            if (!base) ctx.setTransform(s, 0, 0, s, bx, by);
            base = true;
            if (art2 === 1) { // the plain pixel: a filled rectangle
              ctx.fillStyle = css(rgb2);
              ctx.fillRect(f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
            } else {
              if (rgb2 !== 0xffffff) img2 = this.tinted(art2 + ':' + fr2 + ':' + rgb2, img2, rgb2);
              ctx.drawImage(img2, f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
            }
          }
          i += 9;
        } else if (op === 3) { // glyphs: count rgba alpha key x y, then count x (sx sy sw sh dx dy dw dh)
          var n = f[i + 1], col3 = u[i + 2], a3 = f[i + 3] * (col3 & 255) / 255;
          var key = u[i + 4] + ':' + n, ax = f[i + 5], ay = f[i + 6];
          var q0 = i + 7;
          i = q0 + 8 * n;
          if (!this.atlas || !(a3 > 0)) continue;
          if (a3 > 1) a3 = 1;
          if (a3 !== alpha) ctx.globalAlpha = alpha = a3;
          // The anchor on a whole device pixel: text stays as sharp as the atlas it came from.
          var px = Math.round(bx + ax * s), py = Math.round(by + ay * s);
          var blk = this.textBlocks.get(key);
          if (blk) {
            this.textBlocks.delete(key); // most recently used last
          } else if (this.textSeen.has(key)) {
            // Text that came back: laid out and tinted once into a block of its own, then drawn
            // again as one picture while it stays the same.
            blk = this.textBlock(f, q0, n, ax, ay, col3 >>> 8, s);
            if (this.textBlocks.size >= 128) this.textBlocks.delete(this.textBlocks.keys().next().value);
          } else {
            // Text seen for the first time (a count that changes every frame, say): its glyphs
            // straight from the atlas in its colour, no block made for it.
            if (this.textSeen.size >= 256) this.textSeen.clear();
            this.textSeen.add(key);
            var atlas = this.tintedAtlas(col3 >>> 8);
            ctx.setTransform(s, 0, 0, s, px - ax * s, py - ay * s);
            base = false;
            for (var q = 0; q < n; q++) {
              var j = q0 + 8 * q;
              if (f[j + 2] > 0 && f[j + 3] > 0)
                ctx.drawImage(atlas, f[j], f[j + 1], f[j + 2], f[j + 3], f[j + 4], f[j + 5], f[j + 6], f[j + 7]);
            }
            continue;
          }
          this.textBlocks.set(key, blk);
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
    };

    scope.VelkoranPainter = VelkoranPainter;

    if (typeof document !== 'undefined' || typeof OffscreenCanvas === 'undefined') return;

    // --- the worker ------------------------------------------------------------------------
    // Messages from the page, in order: canvas (the OffscreenCanvas), size, forget, atlas, art,
    // frame, and the tests' pixels and picture. Art always arrives before the first frame that
    // draws it, so a frame is painted as soon as it comes.
    var painter = null;
    var made = function (w, h) { return new OffscreenCanvas(w, h); };
    var held = null, heldTimer = 0, shown = 0;
    var now = function () { return performance.timeOrigin + performance.now(); };

    function paintFrame(m) {
      var f = new Float32Array(m.words), u = new Uint32Array(m.words);
      painter.paint(f, u, f.length, m.r, m.g, m.b, m.s, m.bx, m.by);
      if (shown < 2 && ++shown === 1) postMessage({ t: 'shown' });
    }

    onmessage = function (e) {
      var m = e.data;
      if (m.t === 'frame') {
        if (!painter) return;
        // A frame that waited behind others (this thread fell behind) is passed over for the
        // newer one already on its way; kept a moment in case none comes.
        if (now() - m.at > 40) {
          held = m;
          if (!heldTimer) heldTimer = setTimeout(function () { heldTimer = 0; if (held) paintFrame(held); held = null; }, 20);
          return;
        }
        held = null;
        paintFrame(m);
      } else if (m.t === 'art') {
        if (painter) painter.setArt(m.art, m.frame, m.bmp || (m.px ? painter.picture(m.px, m.w, m.h) : null));
      } else if (m.t === 'atlas') {
        if (painter) painter.setAtlas(m.bmp || (m.px ? painter.picture(m.px, m.w, m.h) : null));
      } else if (m.t === 'forget') {
        if (painter) painter.forget();
      } else if (m.t === 'size') {
        if (painter) painter.resize(m.w, m.h);
      } else if (m.t === 'canvas') {
        var ok = false;
        try {
          painter = new VelkoranPainter(m.canvas, made);
          ok = !!painter.ctx;
        } catch (err) {
          ok = false;
        }
        if (!ok) painter = null;
        postMessage({ t: 'ready', ok: ok });
      } else if (m.t === 'pixels') { // the tests read back what is painted
        var c = painter.canvas;
        var d = painter.ctx.getImageData(0, 0, c.width, c.height);
        postMessage({ t: 'pixels', id: m.id, w: c.width, h: c.height, data: d.data }, [d.data.buffer]);
      } else if (m.t === 'picture') {
        painter.canvas.convertToBlob({ type: 'image/png' }).then(function (blob) {
          postMessage({ t: 'picture', id: m.id, blob: blob });
        });
      }
    };
  },
});
