// Makes the game's art off the main thread: the same program (velkoran.wasm, its main never
// run) draws each frame requested and sends the pixels back. The page paints with them once
// they arrive; a frame needed before then is made on the main thread as before.
var queue = [];
var ready = false;

function drain() {
  while (ready && queue.length) {
    var r = queue.shift();
    var ptr = Module._velkoran_make_art_frame(r.art, r.frame, r.scale);
    var w = Module._velkoran_art_frame_width(), h = Module._velkoran_art_frame_height();
    if (!ptr || w <= 0 || h <= 0) continue;
    var px = new Uint8ClampedArray(Module.HEAPU8.buffer, ptr, w * h * 4).slice();
    postMessage({ art: r.art, frame: r.frame, scale: r.scale, w: w, h: h, px: px }, [px.buffer]);
  }
}

onmessage = function (e) {
  // A new list replaces what is still waiting (the page changed its scale).
  queue = e.data.slice();
  drain();
};

var Module = {
  noInitialRun: true,
  print: function () {},
  printErr: function () {},
  onRuntimeInitialized: function () {
    ready = true;
    drain();
  },
};
importScripts('velkoran.js');
