// The train half of the compilation: general train values, speed and adhesion profiles,
// signals and slowdowns through the entry stores, abbattimento marks and the stations.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "compiler/entry_stores.h"
#include "compiler/memorizza_dati.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// What the reader does once a record has been handled.
enum class Esito {
  prosegui,    // read the next keyword field
  fine_testo,  // stop reading, then fill the tails and check the kilometre references
  interrompi,  // the text has been deleted; return at once
};

constexpr int32_t kMargineRecord = 100;
constexpr int32_t kMargineStazione = 800;
constexpr int kSeparatoriDiSeguito = 2;

// A computed station bound that does not fit the 32-bit field that receives it.
int32_t in_32_bit(int64_t valore, const char* campo) {
  if (valore < std::numeric_limits<int32_t>::min() ||
      valore > std::numeric_limits<int32_t>::max()) {
    throw CompileFailure(std::string("the station's ") + campo + " " + std::to_string(valore) +
                         " does not fit a 32-bit field");
  }
  return static_cast<int32_t>(valore);
}

class LetturaTreno {
 public:
  LetturaTreno(RouteTables& t, SourceTexts& sources, FieldReader& r, int32_t contatore_didascalie)
      : t_(t), sources_(sources), r_(r), contatore_didascalie_(contatore_didascalie) {}

  void esegui() {
    // The preamble is free text: everything up to the first "[generale]" is passed over.
    while (!r_.at_end()) {
      t_.riga = r_.read_text();
      if (contiene(t_.riga, "[generale]")) break;
    }
    while (!r_.at_end()) {
      if (!leggi_parola_chiave()) break;
      t_.sorgente_corrente = Sorgente::treno;
      t_.riga_corrente = r_.line();
      t_.colonna_corrente = r_.column();
      const Esito esito = applica(t_.riga);
      if (esito == Esito::interrompi) return;
      if (esito == Esito::fine_testo) break;
    }
    fine_del_testo();
  }

 private:
  // Reads a keyword field into `riga`, skipping up to two separators. False when the text
  // ends right after the field, which is then not interpreted.
  bool leggi_parola_chiave() {
    t_.riga = r_.read_text();
    if (r_.at_end()) return false;
    for (int i = 0; i < kSeparatoriDiSeguito && contiene(t_.riga, "-"); ++i) {
      t_.riga = r_.read_text();
      if (r_.at_end()) return false;
    }
    return true;
  }

  // Every keyword field goes through all the tests, in this order.
  Esito applica(const std::string& campo) {
    if (contiene(campo, "frenata") && contiene(campo, "massa")) {
      t_.tabella[voce::treno].inizio = r_.read_int32();
    }
    if (contiene(campo, "vetture")) t_.tabella[voce::treno].posizione = r_.read_int32();
    if (contiene(campo, "velocit")) {
      if (const Esito e = velocita(); e != Esito::prosegui) return e;
    }
    if (contiene(campo, "aderenza")) {
      if (const Esito e = aderenza(); e != Esito::prosegui) return e;
    }
    if (contiene(campo, "orologio")) {
      VoceTabella& v = t_.tabella[voce::ripetizione];
      v.numero_c = r_.read_int16();
      v.numero_d = r_.read_int16();
      v.numero_e = r_.read_int16();
    }
    if (contiene(campo, "sabbia")) t_.tabella[voce::ripetizione].numero_a = r_.read_int16();
    if (contiene(campo, "segnale")) {
      if (const Esito e = segnale(); e != Esito::prosegui) return e;
    }
    if (contiene(campo, "rallentamento")) {
      if (const Esito e = rallentamento(); e != Esito::prosegui) return e;
    }
    if (contiene(campo, "abbattimento")) {
      if (const Esito e = abbattimento(); e != Esito::prosegui) return e;
    }
    if (contiene(campo, "stazione")) return stazione();
    return Esito::prosegui;
  }

  // True when a record at p, with the given margin, lies beyond the route cells.
  bool oltre_il_percorso(int32_t p, int32_t margine) const {
    if (!t_.percorso_creato || t_.percorso.empty()) {
      throw CompileFailure("a record with a position comes before the route length");
    }
    return static_cast<int64_t>(p) + margine > int64_t{50} * t_.numero_celle;
  }

  Esito fuori_percorso(int32_t p) {
    registra_stato(t_, status::beyond_route);
    registra_posizione(t_, p);
    return Esito::fine_testo;
  }

  Esito chiudi(int32_t codice, std::optional<int32_t> posizione) {
    registra_stato(t_, codice);
    if (posizione) registra_posizione(t_, *posizione);
    sources_.elimina(Testo::treno);
    return Esito::interrompi;
  }

  // A cell that a record names directly must lie inside the table.
  CellaPercorso& cella(int64_t c, const char* oggetto) {
    if (!cella_esiste(t_, c)) {
      throw CompileFailure(std::string("the ") + oggetto + " falls on cell " + std::to_string(c) +
                           ", a cell beyond its table");
    }
    return t_.percorso[static_cast<size_t>(c)];
  }

  static uint8_t passo_velocita(int32_t v) { return static_cast<uint8_t>(arrotonda(v / 5.0)); }

  Esito velocita() {
    const int32_t p = r_.read_int32();
    const int32_t v = r_.read_int32();
    if (oltre_il_percorso(p, kMargineRecord)) return fuori_percorso(p);
    const int64_t n = arrotonda(p / 50.0);
    if (n > 0) {
      do {
        if (cella_velocita_ >= t_.numero_celle || !cella_esiste(t_, cella_velocita_)) break;
        t_.percorso[static_cast<size_t>(cella_velocita_)].velocita =
            passo_velocita(velocita_corrente_);
        ++cella_velocita_;
      } while (cella_velocita_ < n);
    }
    velocita_corrente_ = v;
    return Esito::prosegui;
  }

  Esito aderenza() {
    const int32_t p = r_.read_int32();
    const int32_t a = r_.read_int32();
    if (oltre_il_percorso(p, kMargineRecord)) return fuori_percorso(p);
    const int64_t n = arrotonda(p / 50.0);
    if (n > 0) {
      do {
        cella(cella_aderenza_, "adhesion fill").aderenza = static_cast<uint8_t>(aderenza_corrente_);
        ++cella_aderenza_;
      } while (cella_aderenza_ < n);
    }
    aderenza_corrente_ = a;
    return Esito::prosegui;
  }

  // After a store, a status above 0 ends the reading, whether the store recorded it or an
  // earlier fault did; an earlier diagnostic keeps its own position.
  Esito dopo_il_deposito(size_t diagnostiche_prima, int32_t p) {
    if (t_.codice_errore <= status::none) return Esito::prosegui;
    if (t_.diagnostiche.size() > diagnostiche_prima) {
      registra_posizione(t_, p);
    } else {
      t_.posizione_errore = p;
    }
    sources_.elimina(Testo::treno);
    return Esito::interrompi;
  }

  Esito segnale() {
    int32_t v[11];
    for (int32_t& x : v) x = r_.read_int32();
    if (oltre_il_percorso(v[0], kMargineRecord)) return fuori_percorso(v[0]);
    const size_t prima = t_.diagnostiche.size();
    memo_segnale(t_, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    return dopo_il_deposito(prima, v[0]);
  }

  Esito rallentamento() {
    int32_t v[6];
    for (int32_t& x : v) x = r_.read_int32();
    if (oltre_il_percorso(v[0], kMargineRecord)) return fuori_percorso(v[0]);
    const size_t prima = t_.diagnostiche.size();
    memo_rallentamento(t_, v[0], v[1], v[2], v[3], v[4], v[5]);
    return dopo_il_deposito(prima, v[0]);
  }

  // The mark goes to cell p / 50, without the + 1 of the point objects.
  Esito abbattimento() {
    const int32_t p = r_.read_int32();
    const int32_t w = r_.read_int32();
    if (oltre_il_percorso(p, kMargineRecord)) return fuori_percorso(p);
    const int64_t c = arrotonda(p / 50.0);
    CellaPercorso& cp = cella(c, "abbattimento mark");
    if (!cella_libera(t_, c)) return chiudi(status::abbattimento_cell_taken, p);
    if (w > 0) {
      cp.tipo = tipo_cella::abbattimento;
      cp.valore_1 = static_cast<int16_t>(w);
    } else {
      cp.tipo = tipo_cella::abbattimento_senza_valore;
    }
    return Esito::prosegui;
  }

  Esito stazione() {
    const int32_t e = contatore_stazioni_;
    // An entry at or above the caption counter would overwrite a caption.
    if (e > contatore_didascalie_ || e > voce::prima_didascalia)
      return chiudi(status::too_many_stations, std::nullopt);
    // The entry is filled as far as it was read, whatever ends the record.
    VoceTabella v;
    Esito esito = Esito::prosegui;
    try {
      esito = passi_stazione(e, v);
    } catch (...) {
      t_.tabella[static_cast<size_t>(e)] = std::move(v);
      throw;
    }
    t_.tabella[static_cast<size_t>(e)] = std::move(v);
    if (esito != Esito::prosegui) return esito;
    ++contatore_stazioni_;
    if (contatore_stazioni_ >= contatore_didascalie_)
      return chiudi(status::too_many_stations, std::nullopt);
    return Esito::prosegui;
  }

  Esito passi_stazione(int32_t e, VoceTabella& v) {
    v.posizione = r_.read_int32();
    const int32_t p = v.posizione;
    if (oltre_il_percorso(p, kMargineStazione)) return fuori_percorso(p);
    if (p % 50 != 0) return chiudi(status::station_position_not_50, p);
    v.tipo = r_.read_uint8();
    const int32_t lunghezza = r_.read_int32();
    if (lunghezza % 100 != 0) return chiudi(status::station_length_not_100, p);

    v.opzione_a = r_.read_uint8();
    v.opzione_e = r_.read_uint8();
    v.opzione_d = r_.read_uint8();
    v.numero_a = r_.read_int16();
    v.numero_b = r_.read_int16();
    v.opzione_b = r_.read_uint8();
    v.numero_c = r_.read_int16();
    v.numero_d = r_.read_int16();
    v.numero_e = r_.read_int16();
    v.opzione_c = r_.read_uint8();
    const int64_t ore = r_.read_int32();
    const int64_t minuti = r_.read_int32();
    const int64_t secondi = r_.read_int32();
    // The time keeps its low 32 bits, as the 32-bit field that receives it.
    v.orario = static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<uint64_t>((ore * 60 + minuti) * 60 + secondi) & 0xFFFFFFFFu));
    v.nome = r_.read_text();

    const int64_t posizione = p;
    const int64_t len = lunghezza;
    if (v.tipo == 5 || v.tipo == 6) {
      v.inizio = in_32_bit(posizione - len, "start");
      v.fine = in_32_bit(posizione + 150, "end");
      v.opzione_d = 0;
    } else if (v.tipo == 7 || v.tipo == 8) {
      v.inizio = in_32_bit(posizione - len, "start");
      v.fine = in_32_bit(posizione + len, "end");
      v.opzione_d = 0;
    } else {
      v.inizio = in_32_bit(posizione - len / 2, "start");
      v.fine = in_32_bit(posizione + len / 2 + (v.opzione_d != 0 ? 50 : 0), "end");
    }
    if (lunghezza < 600) v.opzione_e = 0;
    if (e == 1) {
      v.opzione_d = 0;
      v.opzione_e = 0;
    }

    // The stop is the last cell of the area; the four cells before it carry 81 to 84.
    const int64_t fine = v.fine;
    const int64_t cella_fine = arrotonda(static_cast<double>(fine) / 50.0);
    if (v.tipo < 25 && v.tipo != 5 && v.tipo != 6) {
      for (int k = 1; k <= 4; ++k) {
        if (fine > int64_t{50} * (k + 2)) {
          cella(cella_fine - k - 1, "station approach mark").preavviso =
              static_cast<uint8_t>(80 + k);
        }
      }
    }
    if (v.tipo < 25) {
      if (fine <= 100) return chiudi(status::stop_cell_too_early, std::nullopt);
      CellaPercorso& fermata = cella(cella_fine - 1, "station stop");
      fermata.tipo = tipo_cella::fermata;
      fermata.valore_1 = static_cast<int16_t>(e);
    }

    if (e > 1 &&
        static_cast<int64_t>(v.inizio) - 350 < t_.tabella[static_cast<size_t>(e - 1)].fine) {
      return chiudi(status::stations_too_close, p);
    }
    return Esito::prosegui;
  }

  // The end of the text, or a record beyond the route: the tails run up to N - 3 and the
  // kilometre references of the line text are checked.
  void fine_del_testo() {
    sources_.elimina(Testo::treno);
    const int64_t ultima = int64_t{t_.numero_celle} - 2;
    do {
      if (!cella_esiste(t_, cella_velocita_)) break;
      t_.percorso[static_cast<size_t>(cella_velocita_)].velocita =
          passo_velocita(velocita_corrente_);
      ++cella_velocita_;
    } while (cella_velocita_ < ultima);
    // Unlike the speeds, the adhesion fills do not stop at the last cell: records crowding the
    // end can leave the tail only cells beyond the table.
    do {
      cella(cella_aderenza_, "adhesion fill").aderenza = static_cast<uint8_t>(aderenza_corrente_);
      ++cella_aderenza_;
    } while (cella_aderenza_ < ultima);

    for (int v = voce::progressiva_tre; v <= voce::progressiva_uno; ++v) {
      const VoceTabella& ref = t_.tabella[static_cast<size_t>(v)];
      if (ref.inizio % 50 != 0 || ref.fine % 50 != 0) {
        // The fault lies in the line text's general part, not at a line of the train text.
        t_.sorgente_corrente = Sorgente::linea;
        t_.riga_corrente = 0;
        registra_stato(t_, status::kilometre_reference_not_50);
        break;
      }
    }
  }

  RouteTables& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  const int32_t contatore_didascalie_;
  int64_t cella_velocita_ = 0;
  int64_t cella_aderenza_ = 0;
  // Before a first record at a position above 0 the route holds speed 0 and adhesion 0.
  int32_t velocita_corrente_ = 0;
  int32_t aderenza_corrente_ = 0;
  int32_t contatore_stazioni_ = 1;
};

}  // namespace

void memorizza_treno(RouteTables& t, SourceTexts& sources, int32_t contatore_didascalie) {
  std::optional<std::string> testo = sources.leggi(Testo::treno);
  if (!testo) throw CompileFailure("the train text " + sources.nome(Testo::treno) + " is missing");
  FieldReader reader(std::move(*testo));
  LetturaTreno(t, sources, reader, contatore_didascalie).esegui();
}

}  // namespace compila
