// The canvas and the page's events for pathlet-web (a --pre-js of the module): the canvas's
// drawable size kept at its CSS size times the pixel ratio, and reported to the module with the
// screen's density and the safe area; pointer, key and visibility events handed to the module.
// The page keeps the browser's own touch gestures (scrolling, zooming, the context menu) off
// the canvas while the game follows a finger.

class PathletCanvas {
  constructor(canvas) {
    this.canvas = canvas;
    // A box the size of the viewport padded by the safe-area insets, to read them in pixels.
    const probe = document.createElement("div");
    probe.setAttribute("aria-hidden", "true");
    probe.style.cssText =
      "position:fixed;inset:0;visibility:hidden;pointer-events:none;" +
      "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
      "env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    this.probe = probe;
  }

  // The insets the canvas has under it: the viewport's, less what lies outside the canvas.
  insets(rect) {
    const style = getComputedStyle(this.probe);
    const px = (v) => parseFloat(v) || 0;
    return {
      left: Math.max(0, px(style.paddingLeft) - rect.left),
      top: Math.max(0, px(style.paddingTop) - rect.top),
      right: Math.max(0, px(style.paddingRight) - (window.innerWidth - rect.right)),
      bottom: Math.max(0, px(style.paddingBottom) - (window.innerHeight - rect.bottom)),
    };
  }

  report() {
    const canvas = this.canvas;
    const rect = canvas.getBoundingClientRect();
    if (!(rect.width > 0 && rect.height > 0)) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    // Setting a size clears the canvas, so only a new one is set.
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    // A CSS pixel is 1/160 inch on a phone and 1/96 inch on a desktop screen.
    const perInch = matchMedia("(pointer: coarse)").matches ? 160 : 96;
    const safe = this.insets(rect);
    Module._pathlet_canvas_changed(rect.width, rect.height, width, height, perInch * ratio,
      safe.left, safe.top, safe.right, safe.bottom);
  }

  attach() {
    const canvas = this.canvas;
    const report = () => this.report();
    new ResizeObserver(report).observe(canvas);
    window.addEventListener("resize", report);
    window.addEventListener("orientationchange", report);
    this.report();

    const device = (e) => (e.pointerType === "touch" ? 1 : e.pointerType === "pen" ? 2 : 0);
    const send = (kind, e) => {
      const rect = canvas.getBoundingClientRect();
      return Module._pathlet_pointer(kind, e.pointerId, device(e), e.button,
        e.clientX - rect.left, e.clientY - rect.top) !== 0;
    };
    canvas.addEventListener("pointerdown", (e) => {
      if (!send(0, e)) return;
      e.preventDefault();
      // Moves and the lift come to the canvas even off its edge.
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (error) {}
    });
    canvas.addEventListener("pointermove", (e) => {
      if (send(1, e)) e.preventDefault();
    });
    canvas.addEventListener("pointerup", (e) => {
      if (send(2, e)) e.preventDefault();
    });
    canvas.addEventListener("pointercancel", (e) => send(3, e));
    // touch-action: none does most of it; these stop what some browsers still do with touches
    // (Safari's pinch, a long press's menu).
    const stop = (e) => e.preventDefault();
    canvas.addEventListener("touchstart", stop, { passive: false });
    canvas.addEventListener("touchmove", stop, { passive: false });
    canvas.addEventListener("contextmenu", stop);
    document.addEventListener("gesturestart", stop);

    window.addEventListener("keydown", (e) => {
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
      const key = allocateUTF8(e.key);
      Module._pathlet_key(key);
      _free(key);
    });
    document.addEventListener("visibilitychange", () => {
      const visible = document.visibilityState === "visible";
      Module.pathletAudio.setVisible(visible);
      Module._pathlet_visibility(visible ? 1 : 0);
    });
  }
}
