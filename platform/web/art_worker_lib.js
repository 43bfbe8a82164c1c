// The page's side of the art worker: the glyph atlas and the art frames the game asks for,
// made off the main thread and handed to the painters (canvas_lib.js) as they arrive.
mergeInto(LibraryManager.library, {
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
            if (m.list === VK.artList && !VK.artMore && !VK.atlasScale && VK.worker) {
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
          if (m.t === 'none') { // an art frame with no pixels: nothing to paint, nor to wait for
            if (!VK.has[m.art]) VK.has[m.art] = [];
            if (!VK.has[m.art][m.frame]) VK.has[m.art][m.frame] = 2;
            return;
          }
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

  // more: another list follows (the first frame's art comes first), so the worker is not ended
  // when this one is done.
  velk_send_art_requests__deps: ['$VK', '$VK_artWorker'],
  velk_send_art_requests: function (more) {
    var list = VK.requests || [];
    VK.requests = [];
    if (!VK_artWorker()) return 0;
    if (window.velkoran) {
      window.velkoran.artFromWorker = function () { return VK.fromWorker || 0; };
      window.velkoran.artWorkerRunning = function () { return !!VK.worker; };
      window.velkoran.artWorkersEnded = function () { return VK.artWorkersEnded || 0; };
    }
    VK.artList = (VK.artList || 0) + 1;
    VK.artMore = !!more;
    VK.worker.postMessage({ t: 'art', list: list, n: VK.artList });
    return 1;
  },

  velk_art_worker_running__deps: ['$VK'],
  velk_art_worker_running: function () {
    return VK.worker ? 1 : 0;
  },
});
