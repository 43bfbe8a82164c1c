// The page itself: its address, a fresh seed, the phone's vibration and the word that the
// first frame is up.
mergeInto(LibraryManager.library, {
  velk_buzz__deps: ['$VK', '$VK_still'],
  velk_buzz: function (ms) {
    if (VK_still() || typeof navigator.vibrate !== 'function') return;
    try { navigator.vibrate(ms); } catch (e) { /* not allowed before the first touch */ }
  },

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
