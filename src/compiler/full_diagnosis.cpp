#include "compiler/full_diagnosis.h"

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
  SourceCopy(const SourceTexts& originals, std::optional<std::string> linea,
             std::optional<std::string> treno)
      : originals_(originals), linea_(std::move(linea)), treno_(std::move(treno)) {}

  std::optional<std::string> read_file(TextRole which) override { return slot(which); }
  void remove_text(TextRole which) override { slot(which).reset(); }
  std::string nome(TextRole which) const override { return originals_.nome(which); }

 private:
  std::optional<std::string>& slot(TextRole which) {
    return which == TextRole::linea ? linea_ : treno_;
  }
  const SourceTexts& originals_;
  std::optional<std::string> linea_;
  std::optional<std::string> treno_;
};

bool of_a_text(const RecordedStatus& d) {
  return d.source == StatusSource::linea || d.source == StatusSource::treno;
}

// The order in which the places of a run are told.
int rank(StatusSource s) {
  switch (s) {
    case StatusSource::linea:
      return 0;
    case StatusSource::treno:
      return 1;
    case StatusSource::finishing:
      return 2;
    case StatusSource::stamps:
      return 3;
    case StatusSource::none:
      break;
  }
  return 4;
}

}  // namespace

std::vector<RecordedStatus> every_fault_listing(const RouteTables& like, SourceTexts& sources) {
  CompileState trial;
  SourceCopy copy(sources, sources.read_file(TextRole::linea), sources.read_file(TextRole::treno));
  trial.nome_linea = like.nome_linea;
  trial.nome_treno = like.nome_treno;
  trial.crea_tracciato = like.crea_tracciato;
  compile_sources(trial, copy, ReadingMode::every_fault);
  return std::move(trial.diagnostics);
}

bool listing_holds_every_fault(const std::vector<RecordedStatus>& specified,
                               const std::vector<RecordedStatus>& listing) {
  return std::all_of(specified.begin(), specified.end(), [&](const RecordedStatus& d) {
    return !of_a_text(d) ||
           std::any_of(listing.begin(), listing.end(), [&](const RecordedStatus& l) {
             return l.code == d.code && l.source == d.source && l.riga == d.riga;
           });
  });
}

std::vector<RecordedStatus> full_diagnosis(const RouteTables& compiled_ones,
                                           const std::vector<RecordedStatus>& specified,
                                           SourceTexts& sources) {
  std::vector<RecordedStatus> listing;
  try {
    listing = every_fault_listing(compiled_ones, sources);
  } catch (const std::exception&) {
    return specified;
  }

  std::vector<RecordedStatus> items;
  for (RecordedStatus& d : listing) {
    if (of_a_text(d)) items.push_back(std::move(d));
  }
  // The reading on never misses what the specified reading found; should it ever, the
  // specified statuses are told rather than none. Reading on can also turn a record's fault
  // into another one (captions read past a fault fill the table, and a station then meets
  // status 10 before its own status 9): a fault of the specified compilation that the listing
  // does not hold at its line is told beside the listing's.
  std::vector<RecordedStatus> missing;
  for (const RecordedStatus& d : specified) {
    if (!of_a_text(d) || !listing_holds_every_fault({d}, items)) missing.push_back(d);
  }
  items.insert(items.end(), missing.begin(), missing.end());
  std::stable_sort(items.begin(), items.end(),
                   [](const RecordedStatus& a, const RecordedStatus& b) {
                     if (rank(a.source) != rank(b.source)) return rank(a.source) < rank(b.source);
                     if (!of_a_text(a)) return false;
                     return a.riga < b.riga;
                   });
  return items;
}

}  // namespace compila
