// The route viewer: the plan view and the profile of one compiled scenario, linked for pan
// and zoom (d3-zoom), with the stations, a search, a kilometre field and the route cell under
// the pointer. Everything it shows comes from the JSON blocks of the page: the drawing data,
// the route cells and the table exactly as `dump --json` decodes them, and, when the page was
// made from texts, where each record was written. A served page ("live") takes new blocks
// from its server whenever a text is saved (see the live part at the end).
(function () {
  "use strict";

  const started = performance.now();
  const json = (id) => JSON.parse(document.getElementById(id).textContent);
  const LIVE = json("route-live");
  // The scenario shown; `adopt` replaces it whole, and what is derived from it.
  let D, CELLS, TABLE, SOURCES, L, CELL;
  let SECTIONS, TM, TX, TY, TN, FULL_BOX;

  const COLOURS = {
    track: "#000000", context: "#B8B8B8", station: "#0072B2", signal: "#CC79A7",
    heightFill: "#D9D9D9", heightLine: "#555555", speed: "#E69F00", slowdown: "#D55E00",
    montagna: "#009E73", grid: "#E2E2E2", cursor: "#D00000", text: "#222222",
    caption: "#56B4E9", curveLeft: "#9ecae1", curveRight: "#fdae6b",
  };

  // ---- kilometric progressive ------------------------------------------------------------

  // The reference in force at p is the first whose start is at or before p.
  function progressive(p) {
    for (const [start, offset] of D.references) if (start <= p) return p + offset;
    return p;
  }

  function progressiveText(prog) {
    const negative = prog < 0;
    const m = Math.abs(Math.round(prog));
    const text = Math.floor(m / 1000) + "+" + String(m % 1000).padStart(3, "0");
    return negative ? "-" + text : text;
  }

  // Sections of the route: from 0 and from each reference start inside it, each with the
  // offset that turns a position into its progressive.
  const sectionsOf = () => {
    const starts = [0];
    for (const [start] of D.references) if (start > 0 && start < L) starts.push(start);
    const unique = [...new Set(starts)].sort((a, b) => a - b);
    return unique.map((a, i) => ({
      start: a,
      end: i + 1 < unique.length ? unique[i + 1] : L,
      offset: progressive(a) - a,
    }));
  };

  // Every position whose progressive is `prog`, in route order.
  function positionsOfProgressive(prog) {
    const found = [];
    SECTIONS.forEach((s, i) => {
      const p = prog - s.offset;
      const last = i + 1 === SECTIONS.length;
      if (p >= s.start && (p < s.end || (last && p <= s.end))) found.push(p);
    });
    return found;
  }

  // "117+800" and "117.8 km" are progressives; "26800 m" and "26800" are positions.
  function parsePlace(text) {
    const t = text.trim().replace(/\s+/g, " ");
    let m = /^(-?\d+) ?\+ ?(\d{1,3})$/.exec(t);
    if (m) {
      const km = Number(m[1]);
      const prog = (Math.abs(km) * 1000 + Number(m[2])) * (m[1].startsWith("-") ? -1 : 1);
      return { progressive: prog };
    }
    m = /^(-?\d+(?:[.,]\d+)?) ?km$/i.exec(t);
    if (m) return { progressive: Math.round(Number(m[1].replace(",", ".")) * 1000) };
    m = /^(\d+) ?m?$/i.exec(t);
    if (m) return { position: Number(m[1]) };
    return null;
  }

  // ---- route cells -----------------------------------------------------------------------

  // The cell of a position: p / 50 + 1, rounded, an exact half going to the even neighbour.
  function cellOf(p) {
    const q = Math.floor(p / CELL);
    const r = p - q * CELL;
    let c = q;
    if (r * 2 > CELL || (r * 2 === CELL && q % 2 !== 0)) c = q + 1;
    return c + 1;
  }

  const cellStart = (c) => (c - 1) * CELL;

  // ---- track -----------------------------------------------------------------------------


  // The index of the last kept point at or before metre m.
  function segmentAt(m) {
    let lo = 0, hi = TN - 1;
    while (hi - lo > 1) {
      const mid = (lo + hi) >> 1;
      if (TM[mid] <= m) lo = mid; else hi = mid;
    }
    return lo;
  }

  function trackPoint(m) {
    const p = Math.max(0, Math.min(L, m));
    const i = segmentAt(p);
    if (i + 1 >= TN || TM[i + 1] === TM[i]) return [TX[i], TY[i]];
    const f = (p - TM[i]) / (TM[i + 1] - TM[i]);
    return [TX[i] + f * (TX[i + 1] - TX[i]), TY[i] + f * (TY[i + 1] - TY[i])];
  }

  function trackBox(a, b) {
    const [x0, y0] = trackPoint(a);
    const [x1, y1] = trackPoint(b);
    const box = [Math.min(x0, x1), Math.min(y0, y1), Math.max(x0, x1), Math.max(y0, y1)];
    for (let i = segmentAt(a) + 1; i < TN && TM[i] < b; ++i) {
      box[0] = Math.min(box[0], TX[i]); box[1] = Math.min(box[1], TY[i]);
      box[2] = Math.max(box[2], TX[i]); box[3] = Math.max(box[3], TY[i]);
    }
    return box;
  }

  // Takes a scenario: the four blocks as the page or its server gives them.
  function adopt(blocks) {
    D = blocks.data;
    CELLS = blocks.cells.cells;
    TABLE = blocks.table.entries;
    SOURCES = blocks.sources;
    L = D.length;
    CELL = D.cell_metres;
    SECTIONS = sectionsOf();
    TM = D.track.m; TX = D.track.x; TY = D.track.y;
    TN = TM.length;
    FULL_BOX = trackBox(0, L);
  }
  adopt({ data: json("route-data"), cells: json("route-cells"), table: json("route-table"), sources: json("route-sources") });

  // ---- the two canvases ------------------------------------------------------------------

  const planCanvas = document.getElementById("plan");
  const profileCanvas = document.getElementById("profile");
  const planCtx = planCanvas.getContext("2d");
  const profileCtx = profileCanvas.getContext("2d");
  let dpr = 1;
  let planW = 0, planH = 0, profW = 0, profH = 0;

  // Profile: the route from metre a to metre b across [X0, X0 + PW].
  const X0 = 84;
  const RIGHT = 14;
  let PW = 100;
  const MIN_SPAN = 200;
  const baseX = (m) => X0 + (m / L) * PW;
  let profileT = d3.zoomIdentity;
  const windowOf = (t) => [
    ((t.invertX(X0) - X0) / PW) * L,
    ((t.invertX(X0 + PW) - X0) / PW) * L,
  ];
  const profileX = (m) => profileT.applyX(baseX(m));
  const profileMetre = (x) => ((profileT.invertX(x) - X0) / PW) * L;

  // Plan: the whole track fitted, then the zoom transform.
  let planBase = { s: 1, cx: 0, cy: 0 };
  let planT = d3.zoomIdentity;
  const planPoint = (x, y) => [
    planT.applyX(planW / 2 + planBase.s * (x - planBase.cx)),
    planT.applyY(planMidY() - planBase.s * (y - planBase.cy)),
  ];

  // The whole track fits above the scale bar's corner.
  const SCALE_ROOM = 34;
  const planMidY = () => (planH - SCALE_ROOM) / 2;
  function fitPlanBase() {
    const dx = Math.max(FULL_BOX[2] - FULL_BOX[0], 1);
    const dy = Math.max(FULL_BOX[3] - FULL_BOX[1], 1);
    planBase = {
      s: 0.92 * Math.min(planW / dx, (planH - SCALE_ROOM) / dy),
      cx: (FULL_BOX[0] + FULL_BOX[2]) / 2,
      cy: (FULL_BOX[1] + FULL_BOX[3]) / 2,
    };
  }

  // The plan transform that shows the track from a to b whole, centred.
  function planTransformFor(a, b) {
    const box = trackBox(a, b);
    const dx = Math.max((box[2] - box[0]) * planBase.s, 1e-6);
    const dy = Math.max((box[3] - box[1]) * planBase.s, 1e-6);
    const k = Math.max(1, Math.min(planMaxK(), 0.85 * Math.min(planW / dx, planH / dy)));
    const bx = planW / 2 + planBase.s * ((box[0] + box[2]) / 2 - planBase.cx);
    const by = planMidY() - planBase.s * ((box[1] + box[3]) / 2 - planBase.cy);
    return d3.zoomIdentity.translate(planW / 2 - k * bx, planH / 2 - k * by).scale(k);
  }

  // Down to about 20 pixels a metre.
  const planMaxK = () => Math.max(1, 20 / planBase.s);

  // Nearest place of the track to a point of the plan canvas: its metre and distance in pixels.
  function nearestOnTrack(px, py) {
    let best = { metre: 0, dist: Infinity };
    let [ax, ay] = planPoint(TX[0], TY[0]);
    for (let i = 1; i < TN; ++i) {
      const [bx, by] = planPoint(TX[i], TY[i]);
      const vx = bx - ax, vy = by - ay;
      const len2 = vx * vx + vy * vy;
      let f = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
      f = Math.max(0, Math.min(1, f));
      const qx = ax + f * vx - px, qy = ay + f * vy - py;
      const dist = Math.hypot(qx, qy);
      if (dist < best.dist) best = { metre: TM[i - 1] + f * (TM[i] - TM[i - 1]), dist };
      ax = bx; ay = by;
    }
    return best;
  }

  function planContains(m, margin = 0) {
    const [x, y] = planPoint(...trackPoint(m));
    return x >= -margin && x <= planW + margin && y >= -margin && y <= planH + margin;
  }

  // The stretch of route that the plan shows around the place nearest to its centre: from
  // there both ways until the track leaves the canvas.
  function planWindow() {
    const centre = nearestOnTrack(planW / 2, planH / 2);
    const span = windowOf(profileT);
    if (!planContains(centre.metre)) {
      const half = (span[1] - span[0]) / 2;
      return [centre.metre - half, centre.metre + half];
    }
    const step = Math.max(1, 2 / (planBase.s * planT.k));  // about 2 pixels of track
    const walk = (dir) => {
      let m = centre.metre;
      let stride = step;
      while (true) {
        const next = m + dir * stride;
        if (next < 0 || next > L) return dir < 0 ? 0 : L;
        if (!planContains(next)) {
          if (stride <= step) return m;
          stride /= 2;
          continue;
        }
        m = next;
        stride *= 2;
      }
    };
    return [walk(-1), walk(1)];
  }

  // ---- zoom and the link between the views -------------------------------------------------

  const profileZoom = d3.zoom().scaleExtent([1, Math.max(1, L / MIN_SPAN)]).on("zoom", (event) => {
    profileT = event.transform;
    if (event.sourceEvent) planSelection.call(planZoom.transform, planTransformFor(...windowOf(profileT)));
    schedule();
  });
  const planZoom = d3.zoom().on("zoom", (event) => {
    planT = event.transform;
    if (event.sourceEvent) setWindow(...planWindow(), false);
    schedule();
  });
  const profileSelection = d3.select(profileCanvas);
  const planSelection = d3.select(planCanvas);

  function profileTransformFor(a, b) {
    const span = Math.max(MIN_SPAN, Math.min(L, b - a));
    const start = Math.max(0, Math.min(L - span, (a + b) / 2 - span / 2));
    const k = L / span;
    return d3.zoomIdentity.translate(X0 - k * baseX(start), 0).scale(k);
  }

  // Shows the route from a to b in the profile and, when `plan`, fits the plan to it too.
  function setWindow(a, b, plan = true) {
    profileSelection.call(profileZoom.transform, profileTransformFor(a, b));
    if (plan) planSelection.call(planZoom.transform, planTransformFor(...windowOf(profileT)));
    schedule();
  }

  function jumpTo(p, span) {
    const [a, b] = windowOf(profileT);
    const s = span || Math.min(b - a, 4000);
    setWindow(p - s / 2, p + s / 2);
    showCell(p, false);
  }

  // ---- labels that never overlap -----------------------------------------------------------

  let placedLabels = [];
  class LabelSpace {
    constructor(view) { this.view = view; this.boxes = []; }
    // Takes the box when it is free; the caller then draws there.
    take(x, y, w, h) {
      for (const b of this.boxes) {
        if (x < b.x + b.w && b.x < x + w && y < b.y + b.h && b.y < y + h) return false;
      }
      this.boxes.push({ x, y, w, h });
      return true;
    }
    // Draws `text` at x (its middle) unless it would cover a label already drawn; a label
    // that would stick out of [lo, hi] is moved inside.
    text(ctx, text, x, y, lo = -Infinity, hi = Infinity, pad = 2) {
      const w = ctx.measureText(text).width;
      const left = Math.max(lo, Math.min(hi - w, x - w / 2));
      const h = 12;
      if (!this.take(left - pad, y - 10, w + 2 * pad, h)) return false;
      ctx.textAlign = "left";
      ctx.fillText(text, left, y);
      placedLabels.push({ view: this.view, text, x: left, y: y - 10, w, h });
      return true;
    }
  }

  function halo(ctx, text, x, y) {
    ctx.save();
    ctx.strokeStyle = "#FFFFFF";
    ctx.lineWidth = 3;
    ctx.lineJoin = "round";
    ctx.strokeText(text, x, y);
    ctx.restore();
    ctx.fillText(text, x, y);
  }

  // ---- drawing: plan -------------------------------------------------------------------------

  function drawPlan(labels) {
    const ctx = planCtx;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.clearRect(0, 0, planW, planH);
    const [a, b] = windowOf(profileT);

    const path = (from, to) => {
      ctx.beginPath();
      const [sx, sy] = planPoint(...trackPoint(from));
      ctx.moveTo(sx, sy);
      for (let i = segmentAt(from) + 1; i < TN && TM[i] < to; ++i) ctx.lineTo(...planPoint(TX[i], TY[i]));
      ctx.lineTo(...planPoint(...trackPoint(to)));
    };
    ctx.lineJoin = "round";
    ctx.lineCap = "round";
    ctx.strokeStyle = COLOURS.context;
    ctx.lineWidth = 1.5;
    path(0, L);
    ctx.stroke();
    ctx.strokeStyle = COLOURS.track;
    ctx.lineWidth = 2.5;
    path(a, b);
    ctx.stroke();

    // Station squares, then the signals over them, then the names where there is room.
    ctx.fillStyle = COLOURS.station;
    const stationAt = D.stations.map((s) => planPoint(...trackPoint(s.position)));
    for (const [x, y] of stationAt) ctx.fillRect(x - 3.5, y - 3.5, 7, 7);
    ctx.strokeStyle = COLOURS.signal;
    ctx.fillStyle = "#FFFFFF";
    ctx.lineWidth = 1.6;
    for (const p of D.signals) {
      if (p < a - (b - a) || p > b + (b - a)) continue;
      const [x, y] = planPoint(...trackPoint(p));
      if (x < -5 || y < -5 || x > planW + 5 || y > planH + 5) continue;
      ctx.beginPath();
      ctx.arc(x, y, 3, 0, 2 * Math.PI);
      ctx.fill();
      ctx.stroke();
    }
    ctx.font = "11px system-ui, sans-serif";
    ctx.fillStyle = COLOURS.text;
    // Stations in the shown stretch first, so that their names win the room.
    const order = D.stations.map((s, i) => i).sort((i, j) => {
      const inside = (s) => (s.position >= a && s.position <= b ? 0 : 1);
      return inside(D.stations[i]) - inside(D.stations[j]) || i - j;
    });
    for (const [x, y] of stationAt) labels.take(x - 4, y - 4, 8, 8);
    for (const i of order) {
      const [x, y] = stationAt[i];
      if (x < 0 || y < 0 || x > planW || y > planH) continue;
      const name = D.stations[i].name;
      const w = ctx.measureText(name).width;
      // Right of the square, else left, else above, else below.
      const tries = [[x + 7, y + 4, "left"], [x - 7, y + 4, "right"], [x, y - 8, "center"], [x, y + 16, "center"]];
      for (const [tx, ty, align] of tries) {
        const left = align === "left" ? tx : align === "right" ? tx - w : tx - w / 2;
        if (!labels.take(left - 2, ty - 10, w + 4, 13)) continue;
        ctx.textAlign = align === "left" ? "left" : align;
        halo(ctx, name, tx, ty);
        placedLabels.push({ view: "plan", text: name, x: left, y: ty - 10, w, h: 13 });
        break;
      }
    }

    // Sign captions as written, padding kept, only in the stretch shown and where free.
    ctx.font = "10px ui-monospace, monospace";
    for (const c of D.captions) {
      if (c.position < a || c.position > b) continue;
      const [x, y] = planPoint(...trackPoint(c.position));
      if (x < 0 || y < 0 || x > planW || y > planH) continue;
      ctx.fillStyle = COLOURS.caption;
      ctx.fillRect(x - 2.5, y - 2.5, 5, 5);
      const w = ctx.measureText(c.name).width;
      if (!labels.take(x + 5, y + 4, w + 4, 12)) continue;
      ctx.fillStyle = COLOURS.text;
      ctx.textAlign = "left";
      halo(ctx, c.name, x + 7, y + 14);
      placedLabels.push({ view: "plan", text: c.name, x: x + 7, y: y + 4, w, h: 12 });
    }

    if (hover !== null) {
      const [x, y] = planPoint(...trackPoint(hover));
      ctx.strokeStyle = COLOURS.cursor;
      ctx.lineWidth = 2;
      ctx.beginPath();
      ctx.arc(x, y, 7, 0, 2 * Math.PI);
      ctx.stroke();
    }
    drawScaleBar(ctx, labels);
  }

  function niceStep(raw) {
    const power = Math.pow(10, Math.floor(Math.log10(raw)));
    for (const m of [1, 2, 5, 10]) if (m * power >= raw) return m * power;
    return 10 * power;
  }

  function metresText(m) {
    return m < 1000 ? m + " m" : m / 1000 + " km";
  }

  // In the bottom left corner, on a white ground, so that the track never runs through it.
  function drawScaleBar(ctx) {
    const perMetre = planBase.s * planT.k;
    const metres = niceStep(120 / perMetre);
    const px = metres * perMetre;
    const x = 14, y = planH - 14;
    ctx.fillStyle = "rgba(255,255,255,0.9)";
    ctx.fillRect(x - 8, y - 24, px + 40, 30);
    ctx.fillStyle = "#000000";
    ctx.fillRect(x, y - 5, px / 2, 5);
    ctx.strokeStyle = "#000000";
    ctx.lineWidth = 1;
    ctx.strokeRect(x + px / 2, y - 5, px / 2, 5);
    ctx.font = "11px system-ui, sans-serif";
    ctx.textAlign = "left";
    ctx.fillText("0", x, y - 9);
    ctx.textAlign = "center";
    ctx.fillText(metresText(metres), x + px, y - 9);
  }

  // ---- drawing: profile ----------------------------------------------------------------------

  const ROWS = {
    heights: [20, 96], gradients: [120, 14], speeds: [146, 96], slowdowns: [146, 96],
    signals: [250, 14], captions: [266, 14], curves: [284, 14], montagna: [302, 12],
    stops: [318, 12], axis: [338, 0], names: [378, 0],
  };

  let hatch = null;
  function hatchPattern(ctx) {
    if (hatch) return hatch;
    const c = document.createElement("canvas");
    c.width = c.height = 8;
    const g = c.getContext("2d");
    g.fillStyle = "#FBE3D3";
    g.fillRect(0, 0, 8, 8);
    g.strokeStyle = COLOURS.slowdown;
    g.lineWidth = 1.5;
    g.beginPath();
    g.moveTo(0, 8); g.lineTo(8, 0);
    g.moveTo(-2, 2); g.lineTo(2, -2);
    g.moveTo(6, 10); g.lineTo(10, 6);
    g.stroke();
    hatch = ctx.createPattern(c, "repeat");
    return hatch;
  }

  const overlaps = (r, a, b) => r[1] >= a && r[0] <= b;

  function rowName(ctx, text, y) {
    ctx.font = "11px system-ui, sans-serif";
    ctx.fillStyle = "#555555";
    ctx.textAlign = "right";
    ctx.fillText(text, X0 - 8, y);
  }

  function drawProfile(labels) {
    const ctx = profileCtx;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.clearRect(0, 0, profW, profH);
    const [a, b] = windowOf(profileT);
    const X = profileX;
    ctx.save();
    ctx.beginPath();
    ctx.rect(X0, 0, PW, profH);
    ctx.clip();

    // Height from the gradients, scaled to what is shown.
    const k0 = Math.max(0, Math.floor(a / CELL)), k1 = Math.min(D.heights.length - 1, Math.ceil(b / CELL));
    let lo = Infinity, hi = -Infinity;
    for (let k = k0; k <= k1; ++k) { lo = Math.min(lo, D.heights[k]); hi = Math.max(hi, D.heights[k]); }
    if (hi - lo < 10) { const mid = (hi + lo) / 2; lo = mid - 5; hi = mid + 5; }
    const hStep = niceStep((hi - lo) / 3);
    lo = Math.floor(lo / hStep) * hStep; hi = Math.ceil(hi / hStep) * hStep;
    const [hTop, hH] = ROWS.heights;
    const hy = (v) => hTop + (hH * (hi - v)) / (hi - lo);
    ctx.strokeStyle = COLOURS.grid; ctx.lineWidth = 1;
    for (let v = lo; v <= hi + hStep / 2; v += hStep) {
      ctx.beginPath(); ctx.moveTo(X0, hy(v)); ctx.lineTo(X0 + PW, hy(v)); ctx.stroke();
    }
    ctx.beginPath();
    ctx.moveTo(X(k0 * CELL), hTop + hH);
    for (let k = k0; k <= k1; ++k) ctx.lineTo(X(Math.min(k * CELL, L)), hy(D.heights[k]));
    ctx.lineTo(X(Math.min(k1 * CELL, L)), hTop + hH);
    ctx.closePath();
    ctx.fillStyle = COLOURS.heightFill; ctx.fill();
    ctx.beginPath();
    for (let k = k0; k <= k1; ++k) ctx.lineTo(X(Math.min(k * CELL, L)), hy(D.heights[k]));
    ctx.strokeStyle = COLOURS.heightLine; ctx.lineWidth = 1.4; ctx.stroke();

    // Gradients, per mille, where there is room for the value.
    const [gTop, gH] = ROWS.gradients;
    ctx.font = "10px system-ui, sans-serif";
    ctx.fillStyle = COLOURS.heightLine;
    ctx.strokeStyle = COLOURS.heightLine;
    for (const r of D.gradients) {
      if (!overlaps(r, a, b)) continue;
      const x1 = X(r[0]), x2 = X(r[1]);
      ctx.beginPath(); ctx.moveTo(x1, gTop); ctx.lineTo(x1, gTop + gH); ctx.stroke();
      const text = (r[2] > 0 ? "+" : "") + r[2];
      const xm = (Math.max(x1, X0) + Math.min(x2, X0 + PW)) / 2;
      if (Math.min(x2, X0 + PW) - Math.max(x1, X0) > ctx.measureText(text).width + 6) {
        labels.text(ctx, text, xm, gTop + gH - 3);
      }
    }

    // Speed limit steps, slowdowns and boards.
    const [sTop, sH] = ROWS.speeds;
    let fastest = 20;
    for (const r of D.speeds) fastest = Math.max(fastest, r[2]);
    for (const r of D.slowdowns) fastest = Math.max(fastest, r[2]);
    const sStep = niceStep(fastest / 4);
    const topSpeed = Math.ceil(fastest / sStep) * sStep;
    const sy = (v) => sTop + 12 + ((sH - 12) * (topSpeed - v)) / topSpeed;
    ctx.strokeStyle = COLOURS.grid; ctx.lineWidth = 1;
    for (let v = 0; v <= topSpeed; v += sStep) {
      ctx.beginPath(); ctx.moveTo(X0, sy(v)); ctx.lineTo(X0 + PW, sy(v)); ctx.stroke();
    }
    for (const r of D.slowdowns) {
      if (!overlaps(r, a, b)) continue;
      const x1 = X(r[0]), x2 = Math.max(X(r[1]), x1 + 3);
      ctx.fillStyle = hatchPattern(ctx);
      ctx.fillRect(x1, sy(r[2]), x2 - x1, sy(0) - sy(r[2]));
      ctx.strokeStyle = COLOURS.slowdown; ctx.lineWidth = 1;
      ctx.strokeRect(x1, sy(r[2]), x2 - x1, sy(0) - sy(r[2]));
    }
    ctx.beginPath();
    for (const r of D.speeds) {
      if (!overlaps(r, a - (b - a), b + (b - a))) continue;
      ctx.lineTo(X(r[0]), sy(r[2])); ctx.lineTo(X(r[1]), sy(r[2]));
    }
    ctx.strokeStyle = COLOURS.speed; ctx.lineWidth = 2; ctx.stroke();
    ctx.font = "bold 10px system-ui, sans-serif";
    ctx.fillStyle = COLOURS.slowdown;
    for (const r of D.slowdowns) {
      if (!overlaps(r, a, b)) continue;
      const x1 = X(r[0]), x2 = Math.max(X(r[1]), x1 + 3);
      const text = r[2] + " km/h";
      // Above the hatching, never on it.
      const w = ctx.measureText(text).width;
      const y = sy(r[2]) - 4;
      if (labels.take((x1 + x2) / 2 - w / 2 - 2, y - 10, w + 4, 12)) {
        ctx.textAlign = "center";
        halo(ctx, text, (x1 + x2) / 2, y);
        placedLabels.push({ view: "profile", text, x: (x1 + x2) / 2 - w / 2, y: y - 10, w, h: 12 });
      }
    }
    ctx.fillStyle = COLOURS.speed; ctx.strokeStyle = "#000000"; ctx.lineWidth = 0.7;
    for (const [p] of D.boards) {
      if (p < a || p > b) continue;
      const x = X(p);
      ctx.beginPath();
      ctx.moveTo(x - 4.5, sTop); ctx.lineTo(x + 4.5, sTop); ctx.lineTo(x, sTop + 9);
      ctx.closePath(); ctx.fill(); ctx.stroke();
    }
    drawRailway(ctx, X, sy, a, b, sTop + sH);

    // Signals, montagna spans and stops, each in a row of its own.
    const [gsTop, gsH] = ROWS.signals;
    ctx.strokeStyle = COLOURS.signal; ctx.fillStyle = "#FFFFFF"; ctx.lineWidth = 1.6;
    for (const p of D.signals) {
      if (p < a || p > b) continue;
      ctx.beginPath(); ctx.arc(X(p), gsTop + gsH / 2, 3.5, 0, 2 * Math.PI); ctx.fill(); ctx.stroke();
    }
    const [mTop, mH] = ROWS.montagna;
    ctx.fillStyle = COLOURS.montagna;
    for (const r of D.montagna) {
      if (!overlaps(r, a, b)) continue;
      const x1 = X(r[0]);
      ctx.fillRect(x1, mTop, Math.max(X(r[1]) - x1, 1), mH);
    }
    const [stTop, stH] = ROWS.stops;
    ctx.fillStyle = COLOURS.station;
    for (const [p] of D.stops) {
      if (p < a || p > b) continue;
      ctx.fillRect(X(p) - 3.5, stTop + stH / 2 - 3.5, 7, 7);
    }
    drawCaptionRow(ctx, labels, a, b);
    drawCurveRow(ctx, labels, a, b);
    drawKmAxis(ctx, labels, a, b);
    drawStationNames(ctx, labels, a, b);

    if (hover !== null) {
      ctx.strokeStyle = COLOURS.cursor; ctx.lineWidth = 1.2;
      ctx.beginPath(); ctx.moveTo(X(hover), 4); ctx.lineTo(X(hover), ROWS.axis[0]); ctx.stroke();
    }
    ctx.restore();

    // Row names and scale values, outside the clip.
    ctx.fillStyle = "#FFFFFF";
    ctx.fillRect(0, 0, X0 - 1, profH);
    rowName(ctx, hi.toFixed(0) + " m", hTop + 4);
    rowName(ctx, lo.toFixed(0) + " m", hTop + hH);
    rowName(ctx, "gradient \u2030", gTop + gH - 3);
    rowName(ctx, topSpeed + " km/h", sy(topSpeed) + 4);
    rowName(ctx, "0 km/h", sy(0));
    rowName(ctx, "signals", gsTop + gsH / 2 + 4);
    rowName(ctx, "signs", ROWS.captions[0] + ROWS.captions[1] / 2 + 4);
    rowName(ctx, "curves", ROWS.curves[0] + ROWS.curves[1] / 2 + 4);
    rowName(ctx, "montagna", mTop + mH / 2 + 4);
    rowName(ctx, "stops", stTop + stH / 2 + 4);
    rowName(ctx, "km", ROWS.axis[0] + 4);
    rowName(ctx, "stations", ROWS.names[0] - 2);
  }

  // The sign captions as written, padding kept, where there is room for them.
  function drawCaptionRow(ctx, labels, a, b) {
    const [top, h] = ROWS.captions;
    ctx.font = "10px ui-monospace, monospace";
    for (const c of D.captions) {
      if (c.position < a || c.position > b) continue;
      const x = profileX(c.position);
      ctx.fillStyle = COLOURS.caption;
      ctx.fillRect(x - 1, top + 2, 2, h - 4);
      ctx.fillStyle = COLOURS.text;
      labels.text(ctx, c.name, x + ctx.measureText(c.name).width / 2 + 4, top + h - 3, X0, X0 + PW);
    }
  }

  // The curves: left ones above the row's middle, right ones below, with side, class and radius.
  function drawCurveRow(ctx, labels, a, b) {
    const [top, h] = ROWS.curves;
    ctx.strokeStyle = COLOURS.grid; ctx.lineWidth = 1;
    ctx.beginPath(); ctx.moveTo(X0, top + h / 2); ctx.lineTo(X0 + PW, top + h / 2); ctx.stroke();
    if (!SOURCES) return;
    ctx.font = "10px system-ui, sans-serif";
    for (const [start, length, side, klass, radius] of SOURCES.curves) {
      if (start + length < a || start > b) continue;
      const x1 = profileX(start), x2 = Math.max(profileX(start + length), x1 + 2);
      ctx.fillStyle = side === "left" ? COLOURS.curveLeft : COLOURS.curveRight;
      ctx.fillRect(x1, side === "left" ? top + 1 : top + h / 2, x2 - x1, h / 2 - 1);
      const text = (side === "left" ? "L" : "R") + klass + " r " + radius + " m";
      if (x2 - x1 > ctx.measureText(text).width + 6) {
        ctx.fillStyle = COLOURS.text;
        labels.text(ctx, text, (Math.max(x1, X0) + Math.min(x2, X0 + PW)) / 2, top + h - 2, X0, X0 + PW);
      }
    }
  }

  function drawKmAxis(ctx, labels, a, b) {
    const y = ROWS.axis[0];
    const X = profileX;
    ctx.strokeStyle = "#000000"; ctx.lineWidth = 1;
    ctx.beginPath(); ctx.moveTo(X0, y); ctx.lineTo(X0 + PW, y); ctx.stroke();
    const metresPerPixel = (b - a) / PW;
    const step = niceStep(metresPerPixel * 70);
    ctx.font = "10px system-ui, sans-serif";
    ctx.fillStyle = "#000000";
    const label = (prog) => (step >= 1000 ? String(Math.round(prog / 1000)) : progressiveText(prog));
    for (const s of SECTIONS) {
      if (s.end < a || s.start > b) continue;
      const xs = X(s.start);
      if (s.start > 0) {
        ctx.save();
        ctx.setLineDash([4, 3]);
        ctx.lineWidth = 0.8;
        ctx.beginPath(); ctx.moveTo(xs, ROWS.heights[0]); ctx.lineTo(xs, y); ctx.stroke();
        ctx.restore();
      }
      if (s.start >= a) {
        // Where the progressive restarts, in bold.
        ctx.lineWidth = 1.4;
        ctx.beginPath(); ctx.moveTo(xs, y); ctx.lineTo(xs, y + 9); ctx.stroke();
        ctx.font = "bold 10px system-ui, sans-serif";
        labels.text(ctx, progressiveText(s.start + s.offset), xs, y + 21, X0, X0 + PW);
      }
      ctx.font = "10px system-ui, sans-serif";
      ctx.lineWidth = 0.8;
      const first = Math.floor((Math.max(a, s.start) + s.offset) / step) + 1;
      for (let k = first; ; ++k) {
        const p = k * step - s.offset;
        if (p >= s.end || p > b) break;
        const x = X(p);
        ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x, y + 5); ctx.stroke();
        labels.text(ctx, label(k * step), x, y + 21, X0, X0 + PW);
      }
    }
  }

  function drawStationNames(ctx, labels, a, b) {
    const y = ROWS.names[0];
    ctx.font = "11px system-ui, sans-serif";
    ctx.fillStyle = COLOURS.station;
    ctx.strokeStyle = COLOURS.station;
    ctx.lineWidth = 0.6;
    D.stations.forEach((s) => {
      if (s.position < a || s.position > b) return;
      const x = profileX(s.position);
      ctx.beginPath(); ctx.moveTo(x, ROWS.stops[0] + ROWS.stops[1]); ctx.lineTo(x, ROWS.axis[0]); ctx.stroke();
      for (const dy of [0, 16]) {
        if (labels.text(ctx, s.name, x, y + dy, X0, X0 + PW)) {
          ctx.beginPath(); ctx.moveTo(x, ROWS.axis[0] + 24); ctx.lineTo(x, y + dy - 11); ctx.stroke();
          break;
        }
      }
    });
  }

  // ---- render loop ---------------------------------------------------------------------------

  let pending = false;
  let rendered = 0;
  function render() {
    pending = false;
    placedLabels = [];
    drawPlan(new LabelSpace("plan"));
    drawProfile(new LabelSpace("profile"));
    const [a, b] = windowOf(profileT);
    document.getElementById("window-text").textContent =
      "Shown: " + Math.round(a) + " to " + Math.round(b) + " m (" + progressiveText(progressive(a)) +
      " to " + progressiveText(progressive(b)) + ")";
    rendered += 1;
  }
  function schedule() {
    if (!pending) { pending = true; requestAnimationFrame(render); }
  }

  function resize() {
    dpr = window.devicePixelRatio || 1;
    const [a, b] = planW ? windowOf(profileT) : [0, L];
    for (const c of [planCanvas, profileCanvas]) {
      c.width = Math.round(c.clientWidth * dpr);
      c.height = Math.round(c.clientHeight * dpr);
    }
    planW = planCanvas.clientWidth; planH = planCanvas.clientHeight;
    profW = profileCanvas.clientWidth; profH = profileCanvas.clientHeight;
    PW = Math.max(50, profW - X0 - RIGHT);
    fitPlanBase();
    const extent = [[X0, 0], [X0 + PW, profH]];
    profileZoom.extent(extent).translateExtent(extent);
    planZoom.scaleExtent([1, planMaxK()]);
    setWindow(a, b);
  }

  // ---- the cell under the pointer --------------------------------------------------------

  let hover = null;
  let pinned = false;

  // ---- what the values mean ------------------------------------------------------------------

  // Every decoding of a stored value into what the author wrote, with its unit, in this one
  // place (`dump --json` may carry the same decoded values; then this reads them from there).
  const CELL_KINDS = {
    0: "free", 1: "signal", 2: "end of slowdown", 3: "start of slowdown", 4: "slowdown warning",
    5: "slowdown approach", 6: "speed-limit board", 10: "station stop", 11: "montagna filler",
    12: "abbattimento", 13: "abbattimento without value", 14: "sign",
  };
  const DECODE = {
    cell: {
      tipo: (v) => CELL_KINDS[v] || "kind " + v,
      velocita: (v) => v * 5 + " km/h",
      pendenza: (v) => { const g = v - 100; return (g > 0 ? "+" : "") + g + " \u2030"; },
      position: (v) => v + " m",
      tempo: (v) => v + " (stop, s)",
    },
    entry: {
      posizione: (v) => v + " m",
      lunghezza: (v) => v + " m",
      orario: (v) => (v ? clockText(v) : "no time"),
    },
  };
  function clockText(seconds) {
    const two = (n) => String(n).padStart(2, "0");
    return two(Math.floor(seconds / 3600)) + ":" + two(Math.floor(seconds / 60) % 60) + ":" + two(seconds % 60);
  }
  // `what` is "cell" or "entry".
  function decoded(what, field, value, record) {
    if (record && record.decoded && record.decoded[field] !== undefined) return String(record.decoded[field]);
    const f = DECODE[what][field];
    return f && typeof value === "number" ? f(value) : "";
  }

  // ---- where each cell was written ------------------------------------------------------------

  // A link that an editor opens at the line, shown as FILE:LINE, which a terminal opens too.
  function sourceLink(file, line, column) {
    const f = SOURCES.files[file];
    const text = f.name + ":" + line;
    const target = f.path ? "vscode://file" + encodeURI(f.path.startsWith("/") ? f.path : "/" + f.path) + ":" + line + (column ? ":" + column : "") : "#";
    return "<a class=\"source-link\" data-target=\"" + escapeHtml(target) + "\" data-file=\"" + escapeHtml(f.path || f.name) +
      "\" data-line=\"" + line + "\">" + escapeHtml(text) + "</a>";
  }

  // The lines that made cell c: the record that placed its object, and the records whose
  // stretch it lies in (the gradient, speed limit, adhesion, curve, span in force).
  function sourceLines(c) {
    if (!SOURCES) return [];
    const from = cellStart(c), to = from + CELL;
    const found = new Map();
    for (const [cell, file, line] of SOURCES.origins) {
      if (cell === c) found.set(file + ":" + line, { file, line, kind: "object" });
    }
    for (const [file, line, kind, a, b] of SOURCES.records) {
      const inside = a === b ? cellOf(a) === c : a < to && b > from;
      if (inside) {
        const key = file + ":" + line;
        if (!found.has(key) || found.get(key).kind === "object") found.set(key, { file, line, kind });
      }
    }
    return [...found.values()].sort((p, q) => p.file - q.file || p.line - q.line);
  }

  // The links get their targets once they are in the page.
  function linkSources(root) {
    for (const a of root.querySelectorAll("a.source-link")) a.setAttribute("href", a.dataset.target);
  }

  function sourceLinesHtml(c) {
    if (!SOURCES) return "";
    const lines = sourceLines(c);
    let html = "<div id=\"cell-sources\"><h3>Written at</h3><ul>";
    for (const l of lines) html += "<li>" + sourceLink(l.file, l.line) + " <span class=\"what\">" + escapeHtml(l.kind) + "</span></li>";
    return html + (lines.length ? "" : "<li>no record of the texts</li>") + "</ul></div>";
  }

  function entryTable(caption, entry) {
    const rows = Object.entries(entry).map(([k, v]) => "<tr data-field=\"" + k + "\"><th>" + k + "</th><td>" +
      escapeHtml(String(v)) + "</td><td class=\"decoded\">" + escapeHtml(decoded("entry", k, v, entry)) + "</td></tr>").join("");
    return "<table class=\"entry\"><caption>" + escapeHtml(caption) + "</caption>" + rows + "</table>";
  }

  function escapeHtml(s) {
    return s.replace(/[&<>"]/g, (ch) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;" })[ch]);
  }

  // Shows the cell of position p with every field as `dump --json` gives it, and the table
  // entry that the cell names (a station stop or a sign) or a station placed in the cell.
  function showCell(p, pin) {
    const m = Math.max(0, Math.min(CELLS.length > 0 ? cellStart(CELLS.length - 1) : 0, Math.round(p)));
    const c = Math.min(cellOf(m), CELLS.length - 1);
    const cell = CELLS[c];
    hover = m;
    if (pin !== undefined) pinned = pin;
    let html = "<p id=\"cell-place\">Position <b data-value=\"position\">" + m + " m</b>, progressive <b data-value=\"progressive\">" +
      progressiveText(progressive(m)) + "</b>" + (pinned ? " <span class=\"pinned\">(kept; click again to release)</span>" : "") + "</p>";
    // The record values that the cell's four values hold, read back as `dump` reads them.
    if (cell.decoded) html += "<p id=\"cell-decoded\">" + escapeHtml(cell.decoded) + "</p>";
    html += "<table id=\"cell-fields\"><caption>cell " + c + " (from " + cellStart(c) + " m)</caption>";
    for (const [k, v] of Object.entries(cell)) {
      const meaning = decoded("cell", k, v, cell);
      html += "<tr data-field=\"" + k + "\"><th>" + k + "</th><td>" + escapeHtml(String(v)) + "</td>" +
        "<td class=\"decoded\">" + escapeHtml(meaning) + "</td></tr>";
    }
    html += "</table>";
    html += sourceLinesHtml(c);
    const entries = new Set();
    if ((cell.tipo === 10 || cell.tipo === 14) && cell.valore_1 > 0 && cell.valore_1 < TABLE.length) entries.add(cell.valore_1);
    for (const s of D.stations) if (cellOf(s.position) === c) entries.add(s.entry);
    for (const e of entries) {
      const entry = TABLE[e];
      html += entryTable("table entry " + e + " (" + entry.role + ")", entry);
    }
    document.getElementById("cell-info").innerHTML = html;
    linkSources(document.getElementById("cell-info"));
    schedule();
  }

  function onHover(metre) {
    if (pinned) return;
    if (metre === null) { hover = null; schedule(); return; }
    showCell(metre);
  }

  profileCanvas.addEventListener("mousemove", (e) => {
    const x = e.offsetX;
    if (x < X0 || x > X0 + PW) return onHover(null);
    onHover(profileMetre(x));
  });
  profileCanvas.addEventListener("click", (e) => {
    if (e.offsetX < X0) return;
    const p = profileMetre(e.offsetX);
    pinned = !pinned || Math.abs(p - hover) > (windowOf(profileT)[1] - windowOf(profileT)[0]) / PW * 6;
    showCell(p, pinned);
  });
  planCanvas.addEventListener("mousemove", (e) => {
    const near = nearestOnTrack(e.offsetX, e.offsetY);
    onHover(near.dist <= 24 ? near.metre : null);
  });
  planCanvas.addEventListener("click", (e) => {
    const near = nearestOnTrack(e.offsetX, e.offsetY);
    if (near.dist > 24) { pinned = false; return; }
    showCell(near.metre, true);
  });
  for (const c of [planCanvas, profileCanvas]) c.addEventListener("mouseleave", () => onHover(null));

  // ---- station list, kilometre field and search ----------------------------------------------

  const list = document.getElementById("station-list");
  function buildStationList() {
    list.innerHTML = "";
    D.stations.forEach((s, i) => {
      const li = document.createElement("li");
      li.dataset.index = i;
      li.innerHTML = "<span class=\"name\"></span><span class=\"progressive\"></span><span class=\"time\"></span>";
      li.querySelector(".name").textContent = s.name;
      li.querySelector(".progressive").textContent = progressiveText(progressive(s.position));
      li.querySelector(".time").textContent = s.time.slice(0, 5);
      li.title = s.position + " m, table entry " + s.entry + (s.time ? ", " + s.time : ", no time");
      li.addEventListener("click", () => {
        for (const other of list.querySelectorAll(".current")) other.classList.remove("current");
        li.classList.add("current");
        jumpTo(s.position, 3000);
      });
      list.appendChild(li);
    });
  }
  buildStationList();

  const kmMessage = document.getElementById("km-message");
  function jumpToText(text) {
    const place = parsePlace(text);
    if (!place) { kmMessage.textContent = "write 117+800, 117.8 km or 26800 m"; return false; }
    let p = place.position;
    if (place.progressive !== undefined) {
      const found = positionsOfProgressive(place.progressive);
      if (found.length === 0) { kmMessage.textContent = progressiveText(place.progressive) + " is not on this route"; return false; }
      p = found[0];
      kmMessage.textContent = found.length > 1 ? "also at " + found.slice(1).map((q) => q + " m").join(", ") : "";
    } else if (p > L) {
      kmMessage.textContent = "the route is " + L + " m long"; return false;
    } else {
      kmMessage.textContent = "";
    }
    jumpTo(p, 2000);
    return true;
  }
  document.getElementById("jump").addEventListener("submit", (e) => {
    e.preventDefault();
    jumpToText(document.getElementById("km").value);
  });

  const placesOf = () => [
    ...D.stations.map((s) => ({ what: "station", name: s.name, position: s.position })),
    ...D.captions.map((c) => ({ what: "caption", name: c.name, position: c.position })),
  ];
  let places = placesOf();
  const fold = (s) => s.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  const search = document.getElementById("search");
  const results = document.getElementById("search-results");
  function showResults() {
    const q = fold(search.value.trim());
    results.innerHTML = "";
    if (!q) { results.hidden = true; return; }
    const found = places.filter((p) => fold(p.name).includes(q)).slice(0, 40);
    for (const p of found) {
      const li = document.createElement("li");
      const name = document.createElement("span");
      name.className = "written";
      name.textContent = p.name;
      li.appendChild(name);
      const what = document.createElement("span");
      what.className = "what";
      what.textContent = p.what + ", " + progressiveText(progressive(p.position));
      li.appendChild(what);
      li.addEventListener("mousedown", (e) => {
        e.preventDefault();
        results.hidden = true;
        jumpTo(p.position, 3000);
      });
      results.appendChild(li);
    }
    results.hidden = found.length === 0;
  }
  search.addEventListener("input", showResults);
  search.addEventListener("keydown", (e) => {
    if (e.key === "Enter") {
      const first = results.querySelector("li");
      if (first) first.dispatchEvent(new MouseEvent("mousedown"));
    } else if (e.key === "Escape") {
      results.hidden = true;
    }
  });
  search.addEventListener("blur", () => { results.hidden = true; });

  // The libraries' licences are in the page source, in front of each library.
  document.getElementById("licences").textContent =
    "Route viewer of compila_scenario. Pan and zoom: d3-zoom and the d3 modules it needs, " +
    "Copyright Mike Bostock, ISC licence (d3-ease also Copyright 2001 Robert Penner, BSD " +
    "licence); each licence is in full in this page's source, before its library.";

  profileSelection.call(profileZoom);
  planSelection.call(planZoom);
  window.addEventListener("resize", () => { hatch = null; resize(); });
  resize();
  render();

  // ---- railway model: the fastest run over the limits, the findings and their list -------------

  function drawRailway(ctx, X, sy, a, b, bottom) {
    ctx.beginPath();
    for (const [m, v] of D.fastest) {
      if (m < a - (b - a) || m > b + (b - a)) continue;
      ctx.lineTo(X(m), sy(v));
    }
    ctx.strokeStyle = "#56B4E9"; ctx.lineWidth = 1.2; ctx.stroke();
    ctx.fillStyle = COLOURS.cursor;
    for (const f of D.findings) {
      if (f.position < a || f.position > b) continue;
      const x = X(f.position);
      ctx.beginPath();
      ctx.moveTo(x, bottom - 12); ctx.lineTo(x - 5, bottom); ctx.lineTo(x + 5, bottom);
      ctx.closePath(); ctx.fill();
    }
  }

  const findingList = document.getElementById("finding-list");
  // Built again for every compilation a served page loads.
  function buildFindingList() {
    findingList.innerHTML = "";
    for (const f of D.findings) {
      const li = document.createElement("li");
      li.textContent = f.code + " at " + progressiveText(progressive(f.position));
      li.title = f.position + " m: " + f.message;
      li.addEventListener("click", () => jumpTo(f.position, 3000));
      findingList.appendChild(li);
    }
    if (D.findings.length === 0) findingList.innerHTML = "<li class=\"none\">none</li>";
  }
  buildFindingList();

  // ---- live: a served page follows the texts ---------------------------------------------------

  // The server tells of each compilation ("scenario": its version and its errors) and of
  // places to show ("show"); the page then loads the new scenario and keeps what the author
  // looks at: the stretch shown, the kept cell.
  const errorsBox = document.getElementById("live-errors");
  let version = 0;
  let loads = 0;

  function showErrors(errors) {
    if (!errors.length) { errorsBox.hidden = true; errorsBox.innerHTML = ""; return; }
    let html = "<h2>The texts do not compile; the drawing is the last good one</h2><ul>";
    for (const e of errors) {
      const where = e.line > 0 && e.file ? "<a class=\"source-link\" data-target=\"" +
        escapeHtml("vscode://file" + encodeURI(e.path.startsWith("/") ? e.path : "/" + e.path) + ":" + e.line + (e.column ? ":" + e.column : "")) +
        "\" data-file=\"" + escapeHtml(e.path) + "\" data-line=\"" + e.line + "\">" + escapeHtml(e.file + ":" + e.line) + "</a> " : "";
      html += "<li>" + where + "<span class=\"written\">" + escapeHtml(e.text) + "</span></li>";
    }
    errorsBox.innerHTML = html + "</ul>";
    linkSources(errorsBox);
    errorsBox.hidden = false;
  }

  function takeScenario(blocks) {
    const [a, b] = windowOf(profileT);
    const kept = pinned ? hover : null;
    adopt(blocks);
    places = placesOf();
    buildStationList();
    buildFindingList();
    profileZoom.scaleExtent([1, Math.max(1, L / MIN_SPAN)]);
    fitPlanBase();
    planZoom.scaleExtent([1, planMaxK()]);
    setWindow(a, b);
    if (kept !== null) showCell(kept, true);
    loads += 1;
    schedule();
  }

  if (LIVE) {
    const events = new EventSource("events");
    events.addEventListener("scenario", async (e) => {
      const status = JSON.parse(e.data);
      if (status.version <= version) return;
      version = status.version;
      showErrors(status.errors);
      if (!status.ok) return;
      const answer = await fetch("scenario.json", { cache: "no-store" });
      takeScenario(await answer.json());
    });
    events.addEventListener("show", (e) => {
      const place = JSON.parse(e.data);
      jumpTo(place.position);
      showCell(place.position, true);
    });
  }

  // What the browser tests and a curious author can ask the page.
  window.routeViewer = {
    live: () => ({ version, loads, errors: !errorsBox.hidden }),
    sourceLines: (c) => sourceLines(c),
    curves: () => (SOURCES ? SOURCES.curves.slice() : []),
    stations: () => D.stations.map((s) => ({ name: s.name, position: s.position })),
    openedMs: performance.now() - started,
    window: () => windowOf(profileT),
    planWindow,
    planContains,
    profileX,
    profileRows: () => ROWS,
    planScreen: (m) => planPoint(...trackPoint(m)),
    jump: jumpToText,
    labels: () => placedLabels.slice(),
    rendered: () => rendered,
    cellOf,
  };
  document.body.dataset.ready = "true";
})();
