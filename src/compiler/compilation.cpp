#include "compiler/compilation.h"

#include <utility>

#include "base/errore.h"
#include "base/statuses.h"
#include "compiler/diagnostica_completa.h"
#include "compiler/diagnostics_format.h"
#include "compiler/finishing_pass.h"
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
      : texts_(texts), line_(texts.leggi(Testo::linea)), train_(texts.leggi(Testo::treno)) {}

  std::optional<std::string> leggi(Testo which) override {
    return which == Testo::linea ? line_ : train_;
  }
  void elimina(Testo which) override { texts_.elimina(which); }
  std::string nome(Testo which) const override { return texts_.nome(which); }

 private:
  SourceTexts& texts_;
  std::optional<std::string> line_;
  std::optional<std::string> train_;
};

// Only a copy: what it deletes is gone from the copy alone.
class TextCopy : public SourceTexts {
 public:
  TextCopy(KeptTexts& kept) : kept_(kept) {}
  std::optional<std::string> leggi(Testo which) override { return kept_.leggi(which); }
  void elimina(Testo) override {}
  std::string nome(Testo which) const override { return kept_.nome(which); }

 private:
  KeptTexts& kept_;
};

void compile_recording_the_stop(Compilation& c, int32_t j, SourceTexts& texts) {
  try {
    compila_scenario(c.scenario, j, texts);
  } catch (const ErroreStop& e) {
    // No message box here: the stop is one more diagnostic, and the caller tells it.
    c.error_stop = ErrorStop{e.numero(), e.what()};
    const int32_t number = std::stoi(e.numero());
    c.scenario.diagnostiche.push_back(Diagnostica{number, Sorgente::timbri, 0, std::nullopt, 1});
    c.scenario.codice_errore = number;
  }
}

}  // namespace

void compila_scenario(RouteTables& t, int32_t j, SourceTexts& sources) {
  t.crea_tracciato = j;
  t.codice_errore = status::none;
  t.diagnostiche.clear();  // the statuses of one compilation, as codice_errore is
  for (VoceTabella& v : t.tabella) v = VoceTabella{};
  memorizza_dati(t, sources);
  if (!t.percorso_creato) {
    // No route length was read: there are no cells to finish, stamp or write. A line text
    // that simply lacks the record has left no status, so one is recorded here.
    if (t.codice_errore == status::none) {
      t.sorgente_corrente = Sorgente::linea;
      t.riga_corrente = 0;
      registra_stato(t, status::unreadable);
    }
    return;
  }
  rifinisci_percorso(t);
  timbra_codici(t);
  check_names(t);
}

Compilation compile(SourceTexts& texts, const CompileOptions& options) {
  Compilation c;
  c.scenario.nome_linea = options.line_name;
  c.scenario.nome_treno = options.train_name;
  const int32_t j = options.geometry ? 1 : 0;
  std::vector<Diagnostica> statuses;
  if (options.reading == ReadingMode::specified) {
    compile_recording_the_stop(c, j, texts);
    statuses = c.scenario.diagnostiche;
  } else {
    KeptTexts kept(texts);
    compile_recording_the_stop(c, j, kept);
    // Every independent fault of both texts, in text order; the status and the tables stay
    // those of the compilation above. A compilation that recorded nothing read every record
    // of both texts without a fault: reading on after faults would take the very same path
    // and find none, so the texts are not read a second time.
    if (!c.scenario.diagnostiche.empty() || c.scenario.codice_errore != status::none) {
      TextCopy again(kept);
      statuses = diagnostica_completa(c.scenario, again);
    }
  }
  for (const Diagnostica& d : statuses) c.diagnostics.push_back(as_diagnostic(d));
  return c;
}

}  // namespace compila
