/*
 * Places the objects of single text records into the route cells and puts the kilometre references
 * in order. A cell store first checks that the route exists and that its cells lie inside it,
 * which raises a CompileFailure, and then that they are free, which records a status and returns.
 * Writing comes after those checks, and mark_origin notes the record so that a later clash can
 * name it. Montagna spans differ: they lie over occupied cells and mark no origin.
 */
#include "compiler/entry_stores.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compile_failure.h"

namespace compila {

namespace {

// Must run before request_cell, whose message takes percorso.size() - 1 and would wrap on an empty
// table.
void request_route(const CompileState& t, const Message& object) {
  if (!t.route_created || t.percorso.empty()) {
    throw CompileFailure(say("{1}: the route cells have not been created", object));
  }
}

// A store never writes outside `percorso`: a cell of its own object that lies outside is a
// failure of the whole entry, raised before anything is written.
void request_cell(const CompileState& t, int64_t c, const Message& object) {
  if (cell_exists(t, c)) return;
  throw CompileFailure(say(c < 0 ? N_("{1}: cell {2} is before the route cells (0 to {3})")
                                 : N_("{1}: cell {2} is beyond the route cells (0 to {3})"),
                           object, c, t.percorso.size() - 1));
}

// Does no range check of its own: c must already have passed request_cell or cell_exists.
CellaPercorso& cell(CompileState& t, int64_t c) {
  return t.percorso[static_cast<size_t>(c)];
}

// Arguments stored into narrow fields keep their low bits; the unsigned detour keeps the
// wrap well defined.
int16_t low_16(uint32_t value) {
  // For example 70000 keeps 70000 - 65536 = 4464.
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

int16_t low_16(int32_t value) {
  return low_16(static_cast<uint32_t>(value));
}

uint8_t low_8(uint32_t value) {
  // For example 300 keeps 300 - 256 = 44.
  return static_cast<uint8_t>(value);
}

uint8_t low_8(int32_t value) {
  return low_8(static_cast<uint32_t>(value));
}

// a·k + b in 16-bit arithmetic: the low 16 bits of the 32-bit unsigned result are those of
// the exact result.
int16_t sum_16(int32_t a, uint32_t k, int32_t b) {
  // For example 7000 * 10 + 5 = 70005 is stored as 4469, with no signed overflow on the way.
  return low_16(static_cast<uint32_t>(a) * k + static_cast<uint32_t>(b));
}

int16_t cartello_value(int32_t vd, int32_t vs, const Message& object) {
  // For example vd 150 and vs 80 give 30 + 1600 = 1630. Unlike the low_16 fields, a value that
  // does not fit is refused, not cut.
  const int64_t value = round_to(vd / 5.0 + vs * 20.0);
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw CompileFailure(say("{1}: board value {2} does not fit 16 bits", object, value));
  }
  return static_cast<int16_t>(value);
}

}  // namespace

void memo_montagna(CompileState& t, int32_t inizio, int32_t fine, int32_t tipo) {
  const Message object = say("montagna span at {1} m", inizio);
  request_route(t, object);

  bool filler = false;
  // A tipo above 10 carries a flag besides the type: 13 means type 3 with filler cells.
  if (tipo > 10) {
    filler = true;
    tipo -= 10;
  }

  // The lists hold entries 1 to 80; a further span is refused rather than written past them.
  if (t.numero_montagne >= kMaxMontagne) {
    record_status(t, status::too_many_montagna_spans);
    return;
  }

  // The end is exclusive: a span from 1000 to 1400 m covers cells 20 to 27. When fine equals
  // inizio, last falls below before and no cell is checked or written, though the span still takes
  // an entry.
  const int64_t before = round_to(inizio / 50.0);
  const int64_t last = round_to(fine / 50.0 - 1.0);
  if (before <= last) {
    request_cell(t, before, object);
    request_cell(t, last, object);
  }

  // Counted only after the cell checks, so a failure leaves the lists as they were. Entry 0 stays
  // unused.
  const int32_t n = ++t.numero_montagne;
  t.montagna_inizio[static_cast<size_t>(n)] = inizio;
  t.montagna_fine[static_cast<size_t>(n)] = fine;

  // Spans almost touching the one before (in the order of the text) are drawn as one climb.
  if (n > 1 && static_cast<int64_t>(inizio) - t.montagna_fine[static_cast<size_t>(n - 1)] <= 150) {
    // After a span ending at 2000 m, one starting at 2150 m gets type 3 and one at 2151 m keeps
    // its own. An overlap gives a negative gap and also counts as touching.
    tipo = 3;
  }

  const uint8_t montagna = low_8(tipo);
  for (int64_t c = before; c <= last; ++c) {
    CellaPercorso& cp = cell(t, c);
    cp.montagna = montagna;
    const int64_t k = c - before + 1;
    // Every fourth cell from the start of the span, so cells 23 and 27 for a span over 20 to 27.
    // An occupied cell keeps its object and only gains the montagna value.
    if (filler && k % 4 == 0 && cp.tipo == cell_kind::free) {
      cp.tipo = cell_kind::montagna_filler;
    }
  }
}

void memo_indicatori_v_max(CompileState& t, int32_t posizione, int32_t vas, int32_t vbs,
                           int32_t vcs, int32_t strisces, int32_t vad, int32_t vbd, int32_t vcd,
                           int32_t strisced) {
  const Message object = say("speed-limit board at {1} m", posizione);
  request_route(t, object);
  const int64_t c = cell_of(posizione);
  request_cell(t, c, object);
  if (!free_cell(t, c)) {
    record_taken_cell(t, status::speed_board_cell_taken, c);
    return;
  }

  // All three values are worked out before the cell is touched, because cartello_value may throw
  // and would otherwise leave a half-filled board.
  const int16_t v1 = cartello_value(vad, vas, object);
  const int16_t v2 = cartello_value(vbd, vbs, object);
  const int16_t v3 = cartello_value(vcd, vcs, object);

  CellaPercorso& cp = cell(t, c);
  cp.tipo = cell_kind::indicatore_v_max;
  mark_origin(t, c);
  cp.valore_1 = v1;
  cp.valore_2 = v2;
  cp.valore_3 = v3;
  // Both stripe values share one field: strisces 2 and strisced 1 give 21.
  cp.valore_4 = sum_16(strisces, 10, strisced);
}

void memo_segnale(CompileState& t, int32_t posizione, int32_t sx, int32_t s1, int32_t s2,
                  int32_t s3, int32_t rapp, int32_t dx, int32_t d1, int32_t d2, int32_t d3,
                  int32_t tempo) {
  const Message object = say("signal at {1} m", posizione);
  request_route(t, object);
  const int64_t c = cell_of(posizione);
  request_cell(t, c, object);
  if (!free_cell(t, c)) {
    record_taken_cell(t, status::signal_cell_taken, c);
    return;
  }

  // Both sides in one number: sx 2 and dx 1 give 7, and with rapp 1 valore_4 becomes 17.
  const uint32_t aspetto = static_cast<uint32_t>(sx) * 3u + static_cast<uint32_t>(dx);
  CellaPercorso& cp = cell(t, c);
  cp.tipo = cell_kind::segnale;
  mark_origin(t, c);
  cp.valore_4 = low_16(static_cast<uint32_t>(rapp) * 10u + aspetto);
  cp.valore_1 = sum_16(s1, 10, d1);
  cp.valore_2 = sum_16(s2, 10, d2);
  cp.valore_3 = sum_16(s3, 10, d3);

  // Values from 1 to 100 are raised to 101; 0 is left alone. The result is kept only when sx is 2,
  // and then only its low 8 bits.
  if (tempo >= 1 && tempo <= 100) tempo = 101;
  cp.tempo = sx == 2 ? low_8(tempo) : uint8_t{0};

  // Approach marks every other cell before the signal; near the start of the route some of
  // them would fall before cell 0 and are left out.
  for (uint32_t b = 1; b <= 4; ++b) {
    // A signal in cell 10 marks cells 8, 6, 4 and 2, with 71 to 74 when aspetto is 7. In cell 5
    // only cells 3 and 1 are marked. The marks go into preavviso whatever object the cell holds.
    const int64_t m = static_cast<int64_t>(c) - 2 * static_cast<int64_t>(b);
    if (cell_exists(t, m)) cell(t, m).preavviso = low_8(aspetto * 10u + b);
  }
}

void memo_rallentamento(CompileState& t, int32_t x, int32_t v, int32_t l, int32_t f_tt,
                        int32_t f_ta, int32_t d_v) {
  const Message object = say("slowdown at {1} m", x);
  request_route(t, object);

  const int64_t s = cell_of(x);
  const int64_t e = cell_of(static_cast<int64_t>(x) + l);
  const int64_t w = cell_of(static_cast<int64_t>(x) - 1200);
  // Computed apart from w, as the last of the four approach cells: x = 2000 gives 800 / 50 = 16,
  // so cells 13 to 16 are used.
  const int64_t a = round_to((static_cast<double>(x) - 1200.0) / 50.0);

  // Too close to the start for a warning board: none, and no approach cells either.
  const bool cartello = x > 1500;
  if (!cartello) f_ta = 0;

  // The range checks come before the free checks, so a slowdown reaching outside the route fails
  // as a whole and records no clash.
  if (cartello) request_cell(t, w, object);
  request_cell(t, s, object);
  request_cell(t, e, object);
  // Inside whenever the warning board is; checked anyway since they are indexed directly.
  if (f_ta != 0) {
    for (int64_t i = 0; i <= 3; ++i) request_cell(t, a - i, object);
  }

  // The checks run warning board, start, end, and the first taken cell is the only one reported.
  // Nothing has been written yet at this point.
  if (cartello && !free_cell(t, w)) {
    record_taken_cell(t, status::warning_board_cell_taken, w);
    return;
  }
  if (!free_cell(t, s)) {
    record_taken_cell(t, status::slowdown_start_cell_taken, s);
    return;
  }
  if (!free_cell(t, e)) {
    record_taken_cell(t, status::slowdown_end_cell_taken, e);
    return;
  }

  const int16_t velocita = low_16(v);
  const int16_t delay = low_16(d_v);

  // The end is written before the start, so if both fall in the same cell it ends up as a start.
  cell(t, e).tipo = cell_kind::slowdown_end;
  mark_origin(t, e);
  if (d_v != 0) cell(t, e).valore_2 = delay;
  cell(t, s).tipo = cell_kind::slowdown_start;
  mark_origin(t, s);
  if (d_v != 0) cell(t, s).valore_2 = delay;
  if (cartello) {
    CellaPercorso& cw = cell(t, w);
    cw.tipo = cell_kind::slowdown_warning;
    mark_origin(t, w);
    if (d_v != 0) cw.valore_2 = delay;
    cw.valore_1 = velocita;
  }
  for (const int64_t c : {s, e}) {
    cell(t, c).valore_1 = velocita;
    cell(t, c).valore_3 = low_16(f_tt);
  }

  if (f_ta == 0) return;
  // A clash here drops only the approach cells; the boards written above stay. All four are tested
  // before the first is written, so the approach is never placed in part.
  for (int64_t i = 0; i <= 3; ++i) {
    if (!free_cell(t, a - i)) {
      record_taken_cell(t, status::approach_cell_taken, a - i);
      return;
    }
  }
  for (int64_t i = 0; i <= 3; ++i) {
    CellaPercorso& ca = cell(t, a - i);
    ca.tipo = cell_kind::slowdown_approach;
    mark_origin(t, a - i);
    // Numbered backwards along the route: cell a gets 1 and a - 3 gets 4.
    ca.valore_1 = static_cast<int16_t>(i + 1);
    if (d_v != 0) ca.valore_2 = static_cast<int16_t>(i + 1);
  }
}

namespace {

struct Reference {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
};

}  // namespace

// Rearranges the three references so that the largest start goes to the "tre" entry and the
// smallest to "uno". With starts 0, 5000 and 2000 in tre, due and uno, the order is {1, 2, 0} and
// the entries become 5000, 2000 and 0.
void progressive_ordina(CompileState& t) {
  constexpr std::array<int, 3> entries = {entry_role::progressiva_tre, entry_role::progressiva_due,
                                          entry_role::progressiva_uno};
  // Copied out first, since the entries are overwritten in place at the end.
  std::array<Reference, 3> read_values{};
  for (size_t i = 0; i < 3; ++i) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(entries[i])];
    read_values[i] = {v.inizio, v.fine, v.posizione};
  }
  const Reference& ra = read_values[0];
  const Reference& rb = read_values[1];
  const Reference& rc = read_values[2];

  // Indices into `letti` in their final order; -1 stands for an empty reference.
  std::array<int, 3> order = {-1, -1, -1};
  // Summed in 64 bits, as three 32-bit starts could overflow.
  const int64_t sum = static_cast<int64_t>(ra.inizio) + rb.inizio + rc.inizio;
  if (sum != 0) {
    int maximum = 0;
    for (int i = 1; i < 3; ++i) {
      if (read_values[static_cast<size_t>(i)].inizio >
          read_values[static_cast<size_t>(maximum)].inizio) {
        maximum = i;
      }
    }
    int shared = 0;
    for (const Reference& r : read_values) {
      if (r.inizio == read_values[static_cast<size_t>(maximum)].inizio) ++shared;
    }
    // When the largest start is shared, order keeps its -1 values and the three entries are
    // written back as zeros.
    if (shared == 1) {
      // The other two, lower entry first; on equal starts the higher entry leads.
      const int i = maximum == 0 ? 1 : 0;
      const int j = maximum == 2 ? 1 : 2;
      if (read_values[static_cast<size_t>(i)].inizio > read_values[static_cast<size_t>(j)].inizio) {
        order = {maximum, i, j};
      } else {
        order = {maximum, j, i};
      }
    }
  } else if (rc.fine > 0) {
    // With the starts summing to zero, the offsets decide: uno is tried first, then due, then tre,
    // and the first with a positive offset moves to the "tre" entry.
    order = {2, 1, 0};
  } else if (rb.fine > 0) {
    order = {1, 0, 2};
  } else if (ra.fine > 0) {
    order = {0, 1, 2};
  }

  std::array<Reference, 3> sorted{};
  for (size_t i = 0; i < 3; ++i) {
    if (order[i] >= 0) sorted[i] = read_values[static_cast<size_t>(order[i])];
    if (sorted[i].posizione == 1) {
      // Tested before adding, because the signed sum itself must not overflow. The table is
      // written only after this loop, so a failure leaves it unchanged.
      if (sorted[i].fine > std::numeric_limits<int32_t>::max() - 100) {
        throw CompileFailure(say("kilometre reference {1}: offset {2} + 100 does not fit 32 bits",
                                 sorted[i].inizio, sorted[i].fine));
      }
      sorted[i].fine += 100;
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    VoceTabella& v = t.tabella[static_cast<size_t>(entries[i])];
    v.inizio = sorted[i].inizio;
    v.fine = sorted[i].fine;
    v.posizione = sorted[i].posizione;
  }
}

}  // namespace compila
