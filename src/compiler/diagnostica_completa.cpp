/*
 * Reads both source texts a second time in every_fault mode and merges the result with the
 * statuses of the specified compilation. The second reading fills a CompileState of its own and
 * works on a copy of the texts, so neither the caller's tables nor its sources are changed. Text
 * faults come from the new listing, the other statuses from the specified one, and a stable sort
 * puts them in order.
 */
#include "compiler/diagnostica_completa.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "compiler/compile_state.h"
#include "compiler/memorizza_dati.h"

namespace compila {

namespace {

// The texts as read once, under the names the caller gives them; deleting one here only
// drops this copy.
class SourceCopy : public SourceTexts {
 public:
  // The originals are held by reference and asked only for their names, so they must outlive this
  // copy.
  SourceCopy(const SourceTexts& originali, std::optional<std::string> linea,
             std::optional<std::string> treno)
      : originali_(originali), linea_(std::move(linea)), treno_(std::move(treno)) {}

  std::optional<std::string> leggi(Testo quale) override { return slot(quale); }
  void elimina(Testo quale) override { slot(quale).reset(); }
  std::string nome(Testo quale) const override { return originali_.nome(quale); }

 private:
  std::optional<std::string>& slot(Testo quale) { return quale == Testo::linea ? linea_ : treno_; }
  const SourceTexts& originali_;
  std::optional<std::string> linea_;
  std::optional<std::string> treno_;
};

bool di_un_testo(const Diagnostica& d) {
  return d.sorgente == Sorgente::linea || d.sorgente == Sorgente::treno;
}

// The order in which the places of a run are told.
int rango(Sorgente s) {
  switch (s) {
    case Sorgente::linea:
      return 0;
    case Sorgente::treno:
      return 1;
    case Sorgente::rifinitura:
      return 2;
    case Sorgente::timbri:
      return 3;
    case Sorgente::nessuna:
      break;
  }
  return 4;
}

}  // namespace

std::vector<Diagnostica> every_fault_listing(const RouteTables& like, SourceTexts& sources) {
  CompileState prova;
  SourceCopy copia(sources, sources.leggi(Testo::linea), sources.leggi(Testo::treno));
  // The names and crea_tracciato are the only inputs taken over from the first compilation; its
  // tables and statuses stay out of this run.
  prova.nome_linea = like.nome_linea;
  prova.nome_treno = like.nome_treno;
  prova.crea_tracciato = like.crea_tracciato;
  compila_sorgenti(prova, copia, ReadingMode::every_fault);
  return std::move(prova.diagnostiche);
}

bool listing_holds_every_fault(const std::vector<Diagnostica>& specified,
                               const std::vector<Diagnostica>& listing) {
  return std::all_of(specified.begin(), specified.end(), [&](const Diagnostica& d) {
    return !di_un_testo(d) ||
           std::any_of(listing.begin(), listing.end(), [&](const Diagnostica& l) {
             return l.codice == d.codice && l.sorgente == d.sorgente && l.riga == d.riga;
           });
  });
}

std::vector<Diagnostica> diagnostica_completa(const RouteTables& compilate,
                                              const std::vector<Diagnostica>& specified,
                                              SourceTexts& sources) {
  std::vector<Diagnostica> listing;
  try {
    listing = every_fault_listing(compilate, sources);
  } catch (const std::exception&) {
    return specified;
  }

  std::vector<Diagnostica> elenco;
  for (Diagnostica& d : listing) {
    // What the second run recorded outside the texts is dropped, since those statuses are taken
    // from `specified` below.
    if (di_un_testo(d)) elenco.push_back(std::move(d));
  }
  // The reading on never misses what the specified reading found; should it ever, the
  // specified statuses are told rather than none.
  const bool nessuno = elenco.empty();
  // nessuno was fixed before this loop, so the entries added here cannot switch the fallback off
  // halfway.
  for (const Diagnostica& d : specified) {
    if (!di_un_testo(d) || nessuno) elenco.push_back(d);
  }
  std::stable_sort(elenco.begin(), elenco.end(), [](const Diagnostica& a, const Diagnostica& b) {
    if (rango(a.sorgente) != rango(b.sorgente)) return rango(a.sorgente) < rango(b.sorgente);
    // Both have the same rank here, so testing one is enough. Outside the texts they count as
    // equal and the stable sort keeps them in recorded order.
    if (!di_un_testo(a)) return false;
    return a.riga < b.riga;
  });
  return elenco;
}

}  // namespace compila
