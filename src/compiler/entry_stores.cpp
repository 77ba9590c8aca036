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

void richiedi_percorso(const CompileState& t, const Message& oggetto) {
  if (!t.percorso_creato || t.percorso.empty()) {
    throw CompileFailure(say("{1}: the route cells have not been created", oggetto));
  }
}

// A store never writes outside `percorso`: a cell of its own object that lies outside is a
// failure of the whole entry, raised before anything is written.
void richiedi_cella(const CompileState& t, int64_t c, const Message& oggetto) {
  if (cella_esiste(t, c)) return;
  throw CompileFailure(say(c < 0 ? N_("{1}: cell {2} is before the route cells (0 to {3})")
                                 : N_("{1}: cell {2} is beyond the route cells (0 to {3})"),
                           oggetto, c, t.percorso.size() - 1));
}

CellaPercorso& cella(CompileState& t, int64_t c) {
  return t.percorso[static_cast<size_t>(c)];
}

// Arguments stored into narrow fields keep their low bits; the unsigned detour keeps the
// wrap well defined.
int16_t basso_16(uint32_t valore) {
  return static_cast<int16_t>(static_cast<uint16_t>(valore));
}

int16_t basso_16(int32_t valore) {
  return basso_16(static_cast<uint32_t>(valore));
}

uint8_t basso_8(uint32_t valore) {
  return static_cast<uint8_t>(valore);
}

uint8_t basso_8(int32_t valore) {
  return basso_8(static_cast<uint32_t>(valore));
}

// a·k + b in 16-bit arithmetic: the low 16 bits of the 32-bit unsigned result are those of
// the exact result.
int16_t somma_16(int32_t a, uint32_t k, int32_t b) {
  return basso_16(static_cast<uint32_t>(a) * k + static_cast<uint32_t>(b));
}

int16_t valore_cartello(int32_t vd, int32_t vs, const Message& oggetto) {
  const int64_t valore = arrotonda(vd / 5.0 + vs * 20.0);
  if (valore < std::numeric_limits<int16_t>::min() ||
      valore > std::numeric_limits<int16_t>::max()) {
    throw CompileFailure(say("{1}: board value {2} does not fit 16 bits", oggetto, valore));
  }
  return static_cast<int16_t>(valore);
}

}  // namespace

void memo_montagna(CompileState& t, int32_t inizio, int32_t fine, int32_t tipo) {
  const Message oggetto = say("montagna span at {1} m", inizio);
  richiedi_percorso(t, oggetto);

  bool riempitivo = false;
  if (tipo > 10) {
    riempitivo = true;
    tipo -= 10;
  }

  // The lists hold entries 1 to 80; a further span is refused rather than written past them.
  if (t.numero_montagne >= kMaxMontagne) {
    registra_stato(t, status::too_many_montagna_spans);
    return;
  }

  const int64_t prima = arrotonda(inizio / 50.0);
  const int64_t ultima = arrotonda(fine / 50.0 - 1.0);
  if (prima <= ultima) {
    richiedi_cella(t, prima, oggetto);
    richiedi_cella(t, ultima, oggetto);
  }

  const int32_t n = ++t.numero_montagne;
  t.montagna_inizio[static_cast<size_t>(n)] = inizio;
  t.montagna_fine[static_cast<size_t>(n)] = fine;

  // Spans almost touching the one before (in the order of the text) are drawn as one climb.
  if (n > 1 && static_cast<int64_t>(inizio) - t.montagna_fine[static_cast<size_t>(n - 1)] <= 150) {
    tipo = 3;
  }

  const uint8_t montagna = basso_8(tipo);
  for (int64_t c = prima; c <= ultima; ++c) {
    CellaPercorso& cp = cella(t, c);
    cp.montagna = montagna;
    const int64_t k = c - prima + 1;
    if (riempitivo && k % 4 == 0 && cp.tipo == tipo_cella::libera) {
      cp.tipo = tipo_cella::riempitivo_montagna;
    }
  }
}

void memo_indicatori_v_max(CompileState& t, int32_t posizione, int32_t vas, int32_t vbs,
                           int32_t vcs, int32_t strisces, int32_t vad, int32_t vbd, int32_t vcd,
                           int32_t strisced) {
  const Message oggetto = say("speed-limit board at {1} m", posizione);
  richiedi_percorso(t, oggetto);
  const int64_t c = cella_di(posizione);
  richiedi_cella(t, c, oggetto);
  if (!cella_libera(t, c)) {
    registra_cella_presa(t, status::speed_board_cell_taken, c);
    return;
  }

  const int16_t v1 = valore_cartello(vad, vas, oggetto);
  const int16_t v2 = valore_cartello(vbd, vbs, oggetto);
  const int16_t v3 = valore_cartello(vcd, vcs, oggetto);

  CellaPercorso& cp = cella(t, c);
  cp.tipo = tipo_cella::indicatore_v_max;
  segna_origine(t, c);
  cp.valore_1 = v1;
  cp.valore_2 = v2;
  cp.valore_3 = v3;
  cp.valore_4 = somma_16(strisces, 10, strisced);
}

void memo_segnale(CompileState& t, int32_t posizione, int32_t sx, int32_t s1, int32_t s2,
                  int32_t s3, int32_t rapp, int32_t dx, int32_t d1, int32_t d2, int32_t d3,
                  int32_t tempo) {
  const Message oggetto = say("signal at {1} m", posizione);
  richiedi_percorso(t, oggetto);
  const int64_t c = cella_di(posizione);
  richiedi_cella(t, c, oggetto);
  if (!cella_libera(t, c)) {
    registra_cella_presa(t, status::signal_cell_taken, c);
    return;
  }

  const uint32_t aspetto = static_cast<uint32_t>(sx) * 3u + static_cast<uint32_t>(dx);
  CellaPercorso& cp = cella(t, c);
  cp.tipo = tipo_cella::segnale;
  segna_origine(t, c);
  cp.valore_4 = basso_16(static_cast<uint32_t>(rapp) * 10u + aspetto);
  cp.valore_1 = somma_16(s1, 10, d1);
  cp.valore_2 = somma_16(s2, 10, d2);
  cp.valore_3 = somma_16(s3, 10, d3);

  if (tempo >= 1 && tempo <= 100) tempo = 101;
  cp.tempo = sx == 2 ? basso_8(tempo) : uint8_t{0};

  // Approach marks every other cell before the signal; near the start of the route some of
  // them would fall before cell 0 and are left out.
  for (uint32_t b = 1; b <= 4; ++b) {
    const int64_t m = static_cast<int64_t>(c) - 2 * static_cast<int64_t>(b);
    if (cella_esiste(t, m)) cella(t, m).preavviso = basso_8(aspetto * 10u + b);
  }
}

void memo_rallentamento(CompileState& t, int32_t x, int32_t v, int32_t l, int32_t f_tt,
                        int32_t f_ta, int32_t d_v) {
  const Message oggetto = say("slowdown at {1} m", x);
  richiedi_percorso(t, oggetto);

  const int64_t s = cella_di(x);
  const int64_t e = cella_di(static_cast<int64_t>(x) + l);
  const int64_t w = cella_di(static_cast<int64_t>(x) - 1200);
  const int64_t a = arrotonda((static_cast<double>(x) - 1200.0) / 50.0);

  // Too close to the start for a warning board: none, and no approach cells either.
  const bool cartello = x > 1500;
  if (!cartello) f_ta = 0;

  if (cartello) richiedi_cella(t, w, oggetto);
  richiedi_cella(t, s, oggetto);
  richiedi_cella(t, e, oggetto);
  // Inside whenever the warning board is; checked anyway since they are indexed directly.
  if (f_ta != 0) {
    for (int64_t i = 0; i <= 3; ++i) richiedi_cella(t, a - i, oggetto);
  }

  if (cartello && !cella_libera(t, w)) {
    registra_cella_presa(t, status::warning_board_cell_taken, w);
    return;
  }
  if (!cella_libera(t, s)) {
    registra_cella_presa(t, status::slowdown_start_cell_taken, s);
    return;
  }
  if (!cella_libera(t, e)) {
    registra_cella_presa(t, status::slowdown_end_cell_taken, e);
    return;
  }

  const int16_t velocita = basso_16(v);
  const int16_t ritardo = basso_16(d_v);

  cella(t, e).tipo = tipo_cella::fine_rallentamento;
  segna_origine(t, e);
  if (d_v != 0) cella(t, e).valore_2 = ritardo;
  cella(t, s).tipo = tipo_cella::inizio_rallentamento;
  segna_origine(t, s);
  if (d_v != 0) cella(t, s).valore_2 = ritardo;
  if (cartello) {
    CellaPercorso& cw = cella(t, w);
    cw.tipo = tipo_cella::avviso_rallentamento;
    segna_origine(t, w);
    if (d_v != 0) cw.valore_2 = ritardo;
    cw.valore_1 = velocita;
  }
  for (const int64_t c : {s, e}) {
    cella(t, c).valore_1 = velocita;
    cella(t, c).valore_3 = basso_16(f_tt);
  }

  if (f_ta == 0) return;
  for (int64_t i = 0; i <= 3; ++i) {
    if (!cella_libera(t, a - i)) {
      registra_cella_presa(t, status::approach_cell_taken, a - i);
      return;
    }
  }
  for (int64_t i = 0; i <= 3; ++i) {
    CellaPercorso& ca = cella(t, a - i);
    ca.tipo = tipo_cella::approccio_rallentamento;
    segna_origine(t, a - i);
    ca.valore_1 = static_cast<int16_t>(i + 1);
    if (d_v != 0) ca.valore_2 = static_cast<int16_t>(i + 1);
  }
}

namespace {

struct Riferimento {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t posizione = 0;
};

}  // namespace

void progressive_ordina(CompileState& t) {
  constexpr std::array<int, 3> voci = {voce::progressiva_tre, voce::progressiva_due,
                                       voce::progressiva_uno};
  std::array<Riferimento, 3> letti{};
  for (size_t i = 0; i < 3; ++i) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(voci[i])];
    letti[i] = {v.inizio, v.fine, v.posizione};
  }
  const Riferimento& ra = letti[0];
  const Riferimento& rb = letti[1];
  const Riferimento& rc = letti[2];

  // Indices into `letti` in their final order; -1 stands for an empty reference.
  std::array<int, 3> ordine = {-1, -1, -1};
  const int64_t somma = static_cast<int64_t>(ra.inizio) + rb.inizio + rc.inizio;
  if (somma != 0) {
    int massimo = 0;
    for (int i = 1; i < 3; ++i) {
      if (letti[static_cast<size_t>(i)].inizio > letti[static_cast<size_t>(massimo)].inizio) {
        massimo = i;
      }
    }
    int condivisi = 0;
    for (const Riferimento& r : letti) {
      if (r.inizio == letti[static_cast<size_t>(massimo)].inizio) ++condivisi;
    }
    if (condivisi == 1) {
      // The other two, lower entry first; on equal starts the higher entry leads.
      const int i = massimo == 0 ? 1 : 0;
      const int j = massimo == 2 ? 1 : 2;
      if (letti[static_cast<size_t>(i)].inizio > letti[static_cast<size_t>(j)].inizio) {
        ordine = {massimo, i, j};
      } else {
        ordine = {massimo, j, i};
      }
    }
  } else if (rc.fine > 0) {
    ordine = {2, 1, 0};
  } else if (rb.fine > 0) {
    ordine = {1, 0, 2};
  } else if (ra.fine > 0) {
    ordine = {0, 1, 2};
  }

  std::array<Riferimento, 3> ordinati{};
  for (size_t i = 0; i < 3; ++i) {
    if (ordine[i] >= 0) ordinati[i] = letti[static_cast<size_t>(ordine[i])];
    if (ordinati[i].posizione == 1) {
      if (ordinati[i].fine > std::numeric_limits<int32_t>::max() - 100) {
        throw CompileFailure(say("kilometre reference {1}: offset {2} + 100 does not fit 32 bits",
                                 ordinati[i].inizio, ordinati[i].fine));
      }
      ordinati[i].fine += 100;
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    VoceTabella& v = t.tabella[static_cast<size_t>(voci[i])];
    v.inizio = ordinati[i].inizio;
    v.fine = ordinati[i].fine;
    v.posizione = ordinati[i].posizione;
  }
}

}  // namespace compila
