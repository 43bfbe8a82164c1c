// Two moments of the page: a phone held sideways (the run pauses), and EXIT, where a page
// cannot close itself. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $VKPage: {
    sideways: null, // the media query of a touch-first screen held sideways
    card: null,
  },

  // True while a touch-first device shows the page sideways: the field cannot be played so.
  velk_sideways__deps: ['$VKPage'],
  velk_sideways: function () {
    if (!VKPage.sideways) {
      if (typeof matchMedia !== 'function') return 0;
      VKPage.sideways = matchMedia('(orientation: landscape) and (pointer: coarse)');
    }
    return VKPage.sideways.matches ? 1 : 0;
  },

  // EXIT. An installed app asks to close (a browser allows it only for a window it opened
  // itself, and then the page is gone); wherever the page stays, a short card thanks the
  // player, and its "Play again" hands the game back to the menu.
  velk_end_game__deps: ['$VKPage'],
  velk_end_game: function () {
    var installed = typeof matchMedia === 'function' &&
      (matchMedia('(display-mode: standalone)').matches || matchMedia('(display-mode: fullscreen)').matches ||
       matchMedia('(display-mode: minimal-ui)').matches || navigator.standalone === true);
    if (installed) {
      try { window.close(); } catch (e) { /* not allowed: the card stays */ }
    }
    if (!VKPage.card) {
      var card = document.createElement('div');
      card.id = 'thanks';
      card.setAttribute('role', 'dialog');
      card.setAttribute('aria-label', 'Thanks for playing');
      card.style.cssText = 'position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);' +
        'box-sizing:border-box;width:min(80vw,340px);padding:22px 18px 20px;border-radius:16px;' +
        'background:rgba(8,12,40,0.94);border:2px solid #5fd0ff;box-shadow:0 0 24px rgba(95,208,255,0.45);' +
        'color:#e8f4ff;font:bold 22px/1.3 sans-serif;text-align:center;z-index:10;';
      var title = document.createElement('div');
      title.textContent = 'Thanks for playing';
      var again = document.createElement('button');
      again.id = 'play-again';
      again.textContent = 'Play again';
      again.style.cssText = 'margin-top:18px;padding:12px 28px;border-radius:12px;border:2px solid #ffd24a;' +
        'background:#2a1a5a;color:#fff;font:bold 20px sans-serif;touch-action:manipulation;cursor:pointer;';
      again.addEventListener('click', function () {
        card.style.display = 'none';
        if (Module.calledRun) Module._velkoran_play_again();
      });
      card.appendChild(title);
      card.appendChild(again);
      document.body.appendChild(card);
      VKPage.card = card;
    }
    VKPage.card.style.display = 'block';
    try { VKPage.card.querySelector('button').focus(); } catch (e) { /* no focus to give */ }
  },
});
