#include "compiler/finishing_pass.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "base/errore.h"
#include "base/statuses.h"

namespace compila {

namespace {

constexpr int16_t kValoreAbbattimento = 180;
constexpr int32_t kLunghezzaCella = 50;
constexpr int16_t kVelocitaLenta = 110;  // slowdowns below this get spacing points
constexpr int32_t kPassoPunti = 8;       // cells between two spacing points (400 m)
constexpr int32_t kSegnaliPrimaAvviso = 20;
constexpr int32_t kCelleDopoFine = 12;

// One walk over the cells. Every look stays inside cells 0 to n: a cell outside them is
// neither free nor of any kind.
class Rifinitura {
 public:
  // The last cell is `numero_celle`, and never one the table does not hold.
  explicit Rifinitura(CompileState& t)
      : t_(t),
        n_(static_cast<int32_t>(
            std::min<int64_t>(t.numero_celle, static_cast<int64_t>(t.percorso.size()) - 1))) {}

  void esegui() {
    for (int32_t c = 1; c <= n_ - 2; ++c) {
      const uint8_t tipo = tipo_di(c);
      if (tipo == tipo_cella::avviso_rallentamento) {
        servi_segnali_prima_avviso(c);
      } else if (tipo == tipo_cella::inizio_rallentamento) {
        punti_prima_inizio(c);
        if (cella(c).valore_1 < kVelocitaLenta) {
          const int32_t fine = punti_dentro_rallentamento(c);
          punto_prima_segnale_seguente(fine);
        }
      }
    }
  }

 private:
  bool dentro(int64_t c) const { return c >= 0 && c <= n_; }
  CellaPercorso& cella(int64_t c) { return t_.percorso[static_cast<size_t>(c)]; }
  uint8_t tipo_di(int64_t c) { return dentro(c) ? cella(c).tipo : tipo_cella::libera; }
  bool di_tipo(int64_t c, uint8_t tipo) { return dentro(c) && cella(c).tipo == tipo; }
  bool libera(int64_t c) { return dentro(c) && cella_libera(t_, c); }

  void piazza(int64_t c) {
    cella(c).tipo = tipo_cella::abbattimento;
    cella(c).valore_1 = kValoreAbbattimento;
  }

  // Places a point in the first free one of the cells; false when none is free.
  bool piazza_nella_prima_libera(std::initializer_list<int64_t> celle) {
    for (int64_t c : celle) {
      if (libera(c)) {
        piazza(c);
        return true;
      }
    }
    return false;
  }

  void segnala(int32_t codice, int32_t c) {
    t_.sorgente_corrente = Sorgente::rifinitura;
    t_.riga_corrente = 0;
    registra_stato(t_, codice);
    registra_posizione(t_, c * kLunghezzaCella);
    t_.diagnostiche.back().cella = c;
  }

  // The train must be slowed before every signal that stands shortly before a warning
  // board, so the signal gets a point just before it, or keeps one of at most 180.
  void servi_segnali_prima_avviso(int32_t c) {
    for (int32_t a = 1; a <= kSegnaliPrimaAvviso && c - a >= 3; ++a) {
      const int32_t g = c - a;
      if (!di_tipo(g, tipo_cella::segnale)) continue;
      if (piazza_nella_prima_libera({g - 1, g - 2})) continue;
      if (di_tipo(g - 1, tipo_cella::abbattimento)) {
        cella(g - 1).valore_1 = minimo(kValoreAbbattimento, cella(g - 1).valore_1);
      } else if (di_tipo(g - 2, tipo_cella::abbattimento)) {
        cella(g - 2).valore_1 = minimo(kValoreAbbattimento, cella(g - 2).valore_1);
      } else {
        segnala(status::signal_point_no_cell, g);
      }
    }
  }

  void punti_prima_inizio(int32_t c) {
    struct Finestra {
      int32_t soglia;
      int32_t prima;
    };
    static constexpr Finestra kFinestre[] = {{7, 5}, {13, 11}, {20, 18}};
    for (const Finestra& f : kFinestre) {
      if (c <= f.soglia) continue;
      if (!piazza_nella_prima_libera({c - f.prima, c - f.prima - 1, c - f.prima - 2})) {
        segnala(status::slowdown_start_point_no_cell, c);
      }
    }
  }

  // Walks from the start to the end cell, placing a point every 8 cells counted from the
  // point actually placed. A start with no end cell after it stops at cell n. Returns the
  // cell where the walk stopped.
  int32_t punti_dentro_rallentamento(int32_t c) {
    int32_t i = c;
    int32_t conta_celle = 0;
    do {
      ++i;
      ++conta_celle;
      if (conta_celle == kPassoPunti) {
        if (libera(i)) {
          piazza(i);
          conta_celle = 0;
        } else if (libera(i - 1)) {
          piazza(i - 1);
          conta_celle = 1;
        } else if (libera(i + 1)) {
          piazza(i + 1);
          conta_celle = -1;
        } else {
          segnala(status::slowdown_point_no_cell, i);
        }
      }
    } while (!di_tipo(i, tipo_cella::fine_rallentamento) && i < n_);
    return i;
  }

  void punto_prima_segnale_seguente(int32_t e) {
    for (int32_t k = e; k <= e + kCelleDopoFine; ++k) {
      if (!di_tipo(k, tipo_cella::segnale)) continue;
      if (!piazza_nella_prima_libera({k - 1, k - 2})) segnala(status::slowdown_point_no_cell, e);
      return;
    }
  }

  CompileState& t_;
  const int32_t n_;  // cells 0 to n_ all exist
};

}  // namespace

void rifinisci_percorso(CompileState& t) {
  if (!t.percorso_creato) return;
  Rifinitura(t).esegui();
}

}  // namespace compila
