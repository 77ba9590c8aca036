/*
 * Turns the decoded files of a scenario back into a line text and a train text, then compiles
 * those texts to find what they fail to reproduce. The readers fill a line model, a train model
 * and a shared Report. Their order matters: the stations need the cells that slowdowns cover, and
 * the boards and signals need what the stations found. Problems do not end the run; they gather in
 * the Report, which is returned beside both texts.
 */
#include "inspect/recover.h"

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "base/errore.h"
#include "base/messages.h"
#include "compiler/compilation.h"
#include "compiler/diagnostics_format.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "inspect/recover_compare.h"
#include "inspect/recover_curves.h"
#include "inspect/recover_general.h"
#include "inspect/recover_points.h"
#include "inspect/recover_signals.h"
#include "inspect/recover_signs.h"
#include "inspect/recover_slowdowns.h"
#include "inspect/recover_spans.h"
#include "inspect/recover_stations.h"
#include "inspect/recover_text.h"

namespace compila {

namespace {

// The same lines head both texts. `sources` is joined in as raw bytes, so it must already be in
// Windows-1252.
std::vector<std::string> preambolo(const std::string& sources, bool with_geometry) {
  std::vector<std::string> out = {
      "",
      "Testi ricuperati da compila_scenario recover dai file compilati " + sources,
      // Windows-1252, as the texts are: \xF9 is "ù", \xE8 "è", \xEC "ì".
      "Dove pi\xF9 valori danno gli stessi byte si \xE8 scelto il pi\xF9 semplice: i campi "
      "possono differire da quelli del testo originale, e i record stare in un altro ordine",
      "Sono s\xEC altri testi, ma compilano negli stessi file, byte per byte",
  };
  if (!with_geometry) {
    out.push_back("Il file della geometria mancava: la linea non ha curve");
  }
  out.push_back("");
  return out;
}

// An empty `errore` is what tells recover_scenario that `t` may be compared with the files;
// otherwise `t` may be partial or still empty.
struct Compilato {
  RouteTables t;
  std::vector<RecordedStatus> statuses;
  std::string errore;  // why the compilation stopped, when it did
};

// Turns both ways of failing, an error stop and a thrown exception, into words in `errore`, so
// that the caller can still return the texts with a report.
Compilato compila(const std::string& linea, const std::string& treno, const std::string& nl,
                  const std::string& nt, bool geometry) {
  Compilato c;
  MemorySourceTexts sources(linea, treno);
  try {
    Compilation compiled = compile(sources, {nl, nt, geometry, ReadingMode::specified});
    c.t = std::move(compiled.scenario);
    c.statuses = std::move(compiled.statuses);
    if (compiled.error_stop) {
      c.errore = trf("the recovered texts stop the compilation with error {1}",
                     compiled.error_stop->number);
      // The stop is the last diagnostic of the compilation; the line above tells it.
      c.statuses.pop_back();
    }
  } catch (const std::exception& e) {
    // When compile itself throws, nothing has been moved into `c` yet: its tables and statuses
    // stay empty.
    c.errore = trf("the recovered texts do not compile: {1}", tr_failure(e));
  }
  return c;
}

}  // namespace

// The first of cell, entry and point that is set names the place; a report on a whole file has
// none and gets only the file's name. Whoever sets `cell` must set `posizione` too, since it is
// read without a test.
std::string unreproducible_line(const Unreproducible& i, const std::string& file) {
  std::string s = file + ": ";
  if (i.cell) {
    s += trf("cell {1} ({2} m): ", *i.cell, *i.posizione);
  } else if (i.entry) {
    s += trf("entry {1}: ", *i.entry);
  } else if (i.point) {
    s += trf("point {1}: ", *i.point);
  }
  return s + i.message;
}

RecoveredTexts recover_scenario(const ReadFiles& f, const std::string& nome_linea,
                                const std::string& nome_treno, const std::string& sources,
                                const std::function<void(int)>& avanzamento) {
  Report r;
  RecoveredLine l;
  RecoveredTrain t;
  // The last cell's index, -1 for a file without cells; the look at cell 1 further down relies on
  // it to stay in range.
  const int64_t n = static_cast<int64_t>(f.percorso.size()) - 1;
  recover_general(f, l, t, r);
  // The names reach the compilation as arguments, not through the texts, so no text can mend a
  // difference. Reporting it on the entry also keeps compare_compiled from reporting that entry
  // again.
  for (const auto& [e, nome, which] :
       {std::tuple{entry_role::linea, &nome_linea,
                   N_("the line name \"{1}\" is not the one given, \"{2}\"")},
        std::tuple{entry_role::ripetizione, &nome_treno,
                   N_("the train name \"{1}\" is not the one given, \"{2}\"")}}) {
    if (f.tabella[static_cast<size_t>(e)].nome != *nome) {
      r.entry(e, trf(which, f.tabella[static_cast<size_t>(e)].nome, *nome));
    }
  }
  l.with_geometry = f.tracciato.has_value();
  StepsRead steps;
  if (f.tracciato) {
    // Needs the length that recover_general has set. `steps` keeps what was read of the geometry,
    // so that the final comparison can match steps instead of every point.
    const int64_t estesa = int64_t{l.length} + kRouteMargin;
    l.curve = f.track_steps ? recover_curves(*f.track_steps, estesa, n, r, &steps)
                            : recover_curves(f.tracciato->points(), estesa, n, r, &steps);
  }
  l.pendenze = recover_profile(f.percorso, Profile::pendenza);
  t.velocita = recover_profile(f.percorso, Profile::velocita);
  t.aderenze = recover_profile(f.percorso, Profile::aderenza);
  l.montagne = recover_montagne(f.percorso, r);
  // The slowdowns first: a station stop may cover a cell of one.
  std::set<int64_t> coperte;
  recover_slowdowns(f, t, r, &coperte);
  // Worked out while `coperte` holds only slowdown cells. The result is kept apart because
  // recover_signals needs it alone, while the stations need both sets joined.
  const std::set<int64_t> signals_under = signals_under_stops(f, coperte);
  coperte.insert(signals_under.begin(), signals_under.end());
  const RecoveredStations stazioni =
      recover_stations(f, first_didascalia(f.percorso), t, l, r, coperte);
  recover_boards(f, stazioni.number, stazioni.stop_cells, l, r);
  // Stable, so that records at one position keep the order in which they were recovered.
  std::stable_sort(l.indicatori.begin(), l.indicatori.end(),
                   [](const RecordIndicatore& a, const RecordIndicatore& b) {
                     return a.posizione < b.posizione;
                   });
  recover_signals(f, t, r, stazioni.number, signals_under);
  // Reported on the cell here, because the stop that the compilation then makes is reported only
  // for the file as a whole.
  if (n >= 1 && f.percorso[1].tipo == cell_kind::abbattimento) {
    r.cell(1, tr("an abbattimento point with a value in cell 1 stops the compilation (error "
                 "1250)"));
  }

  t.abbattimenti = recover_abbattimenti(f.percorso, r, avanzamento);

  const std::vector<std::string> head = preambolo(sources, l.with_geometry);
  RecoveredTexts out;
  out.linea = recovered_line_text(l, head);
  out.treno = recovered_train_text(t, head);
  const Compilato c = compila(out.linea, out.treno, nome_linea, nome_treno, l.with_geometry);
  if (!c.errore.empty()) r.file(BinaryFile::percorso, c.errore);
  // A remaining status is reported even when the bytes agree, so an empty list also means that the
  // texts compile without a diagnostic.
  for (const RecordedStatus& status : c.statuses) {
    const Diagnostic d = as_diagnostic(status);
    r.file(BinaryFile::percorso, trf("the recovered texts compile with status {1}: {2}", d.code,
                                     diagnostic_text(d) + diagnostic_place(d)));
  }
  // After a failed compilation the tables are incomplete, and their differences would only hide
  // the cause already reported.
  if (c.errore.empty()) compare_compiled(f, c.t, r, steps);
  out.unreproducible = r.items();
  return out;
}

}  // namespace compila
