#include "driver/text_compilation.h"

#include "compiler/diagnostica_completa.h"
#include "driver/cli_shared.h"
#include "driver/scenario_partners.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"

namespace compila {

namespace {

// The texts in memory, named as their files are, never deleted from.
class HeldTexts : public SourceTexts {
 public:
  explicit HeldTexts(const TextPair& texts) : texts_(texts) {}
  std::optional<std::string> leggi(Testo quale) override {
    return quale == Testo::linea ? texts_.linea : texts_.treno;
  }
  void elimina(Testo) override {}
  std::string nome(Testo quale) const override {
    return name_of(quale == Testo::linea ? texts_.linea_path : texts_.treno_path);
  }

 private:
  const TextPair& texts_;
};

class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

// The names the file names imply, otherwise the built-in ones: a text the editor shows may
// be called anything, and the names change no status of its records.
CheckedNames names_for(const TextPair& texts) {
  try {
    return names_from_texts({}, texts.linea_path, texts.treno_path);
  } catch (const Refusal&) {
    return names_or_defaults({}, kNomeLinea, kNomeTreno);
  }
}

}  // namespace

PairCompilation compile_pair(const TextPair& texts) {
  PairCompilation out;
  HeldTexts sources(texts);
  Compilation c = compile_sources(names_for(texts), sources, 0);
  HeldTexts again(texts);
  c.t.diagnostiche = diagnostica_completa(c.t, again);
  out.t = std::move(c.t);
  out.error_stop = std::move(c.error_stop);
  out.warnings = strict_reading(texts.linea, texts.treno, false);
  return out;
}

std::string compiled_bytes(const TextPair& texts) {
  HeldTexts sources(texts);
  const Compilation c = compile_sources(names_for(texts), sources, 1);
  std::string bytes;
  StringSink sink(bytes);
  try {
    if (c.t.percorso_creato) {
      scrivi_tracciato(sink, c.t);
      scrivi_tabella(sink, c.t);
      scrivi_percorso(sink, c.t);
    }
  } catch (const std::exception& e) {
    bytes += "\n(not written: ";
    bytes += e.what();
    bytes += ")";
  }
  return bytes;
}

}  // namespace compila
