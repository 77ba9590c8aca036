#include "compiler/compilation.h"

#include <utility>

#include "base/errore.h"
#include "base/statuses.h"
#include "compiler/diagnostics_format.h"
#include "compiler/finishing_pass.h"
#include "compiler/full_diagnosis.h"
#include "compiler/identity_codes.h"
#include "compiler/memorizza_dati.h"
#include "compiler/name_limits.h"

namespace compila {

namespace {

// The texts read once and kept, so that the listing can read them again; a deletion is
// passed on to the texts themselves, as the specified compilation asks for it.
class KeptTexts : public SourceTexts {
 public:
  explicit KeptTexts(SourceTexts& texts)
      : texts_(texts),
        line_(texts.read_file(TextRole::linea)),
        train_(texts.read_file(TextRole::treno)) {}

  std::optional<std::string> read_file(TextRole which) override {
    return which == TextRole::linea ? line_ : train_;
  }
  void remove_text(TextRole which) override { texts_.remove_text(which); }
  std::string nome(TextRole which) const override { return texts_.nome(which); }

 private:
  SourceTexts& texts_;
  std::optional<std::string> line_;
  std::optional<std::string> train_;
};

// Only a copy: what it deletes is gone from the copy alone.
class TextCopy : public SourceTexts {
 public:
  TextCopy(KeptTexts& kept) : kept_(kept) {}
  std::optional<std::string> read_file(TextRole which) override { return kept_.read_file(which); }
  void remove_text(TextRole) override {}
  std::string nome(TextRole which) const override { return kept_.nome(which); }

 private:
  KeptTexts& kept_;
};

void compile_recording_the_stop(Compilation& c, CompileState& s, int32_t j, SourceTexts& texts) {
  try {
    compila_scenario(s, j, texts);
  } catch (const ErroreStop& e) {
    // No message box here: the stop is one more diagnostic, and the caller tells it.
    c.error_stop = ErrorStop{e.number(), e.what()};
    const int32_t number = std::stoi(e.number());
    s.diagnostics.push_back(RecordedStatus{number, StatusSource::stamps, 0, std::nullopt, 1});
    s.codice_errore = number;
  }
}

}  // namespace

void compila_scenario(RouteTables& t, int32_t j, SourceTexts& sources) {
  CompileState s;
  static_cast<RouteTables&>(s) = std::move(t);
  try {
    compila_scenario(s, j, sources);
  } catch (...) {
    t = std::move(s);
    throw;
  }
  t = std::move(s);
}

void compila_scenario(CompileState& t, int32_t j, SourceTexts& sources) {
  t.crea_tracciato = j;
  t.codice_errore = status::none;
  t.diagnostics.clear();  // the statuses of one compilation, as codice_errore is
  for (VoceTabella& v : t.tabella) v = VoceTabella{};
  memorizza_dati(t, sources);
  if (!t.route_created) {
    // No route length was read: there are no cells to finish, stamp or write. A line text
    // that simply lacks the record has left no status, so one is recorded here.
    if (t.codice_errore == status::none) {
      t.current_source = StatusSource::linea;
      t.current_line = 0;
      record_status(t, status::unreadable);
    }
    return;
  }
  finish_route(t);
  stamp_codes(t);
  check_names(t);
}

Compilation compile(SourceTexts& texts, const CompileOptions& options) {
  Compilation c;
  CompileState s;
  s.nome_linea = options.line_name;
  s.nome_treno = options.train_name;
  const int32_t j = options.geometry ? 1 : 0;
  std::vector<RecordedStatus> told;
  if (options.reading == ReadingMode::specified) {
    compile_recording_the_stop(c, s, j, texts);
    told = s.diagnostics;
  } else {
    KeptTexts kept(texts);
    compile_recording_the_stop(c, s, j, kept);
    // Every independent fault of both texts, in text order; the status and the tables stay
    // those of the compilation above. A compilation that recorded nothing read every record
    // of both texts without a fault: reading on after faults would take the very same path
    // and find none, so the texts are not read a second time.
    if (!s.diagnostics.empty() || s.codice_errore != status::none) {
      TextCopy again(kept);
      told = full_diagnosis(s, s.diagnostics, again);
    }
  }
  for (const RecordedStatus& d : told) c.diagnostics.push_back(as_diagnostic(d));
  c.statuses = std::move(s.diagnostics);
  c.origins = std::move(s.origins);
  c.scenario = std::move(s);
  return c;
}

}  // namespace compila
