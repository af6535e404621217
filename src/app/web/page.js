// What the page does for the game on a phone, beside the game itself: sound from the first
// tap, the full screen, the files kept for playing offline and the saved game kept from
// eviction. window.morvathPage tells how each went (the browser test reads it).
(function() {
  "use strict";
  var page = window.morvathPage = {
    audioResumes: 0, fullscreenAsked: 0, fullscreenRefused: 0, worker: "none", persisted: null
  };

  function audioContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }

  // A browser lets a page start its sound only inside the handler of a user activation
  // (a finger lifted, a click, a key), and a touch that starts is none. Every such event
  // tries again until the sound runs; a context suspended later (a call, another app) is
  // woken the same way.
  function resumeAudio() {
    var ctx = audioContext();
    if (!ctx || ctx.state === "running" || ctx.state === "closed") return;
    page.audioResumes++;
    ctx.resume().catch(function() {});
  }

  // The full screen is asked for on a finger lifted or a click while the page is not shown
  // so (an installed game may already be); the event goes on to the game as well.
  var asking = false;
  function enterFullscreen() {
    var root = document.documentElement;
    if (asking || document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) return;
    if (window.matchMedia("(display-mode: fullscreen)").matches) return;
    asking = true;
    page.fullscreenAsked++;
    root.requestFullscreen({ navigationUI: "hide" }).then(function() {
      asking = false;
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function() {});
    }, function() { asking = false; page.fullscreenRefused++; });
  }

  ["touchend", "pointerup", "click", "keydown"].forEach(function(type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
  ["touchend", "click"].forEach(function(type) {
    window.addEventListener(type, enterFullscreen, { capture: true, passive: true });
  });

  // Registered once the game runs: the worker then finds the game's files in the browser's
  // cache instead of downloading them a second time beside the page.
  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;
    page.worker = "registering";
    navigator.serviceWorker.register("sw.js").then(function() { page.worker = "registered"; },
                                                   function(e) { page.worker = "failed: " + e; });
  }
  Module.postRun = Module.postRun || [];
  Module.postRun.push(registerWorker);
  // Without this a browser may clear the stored game when the phone runs short of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(kept) { page.persisted = kept; }, function() { page.persisted = false; });
  }
})();
