#include "driver/run.h"

#include <exception>

#include "base/file_names.h"
#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compilation.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "compiler/status_messages.h"
#include "documents/note.h"
#include "documents/rallentamenti.h"
#include "documents/scheda_treno.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

// A recorded status must not pass for success: the files are written as the tables stand,
// and the last status is reported.
std::string status_report(const Compilation& c) {
  const RouteTables& t = c.scenario;
  RecordedStatus last{t.codice_errore, StatusSource::none, 0, t.posizione_errore, {}};
  if (!c.statuses.empty() && c.statuses.back().code == t.codice_errore) {
    last = c.statuses.back();
    if (!last.posizione && !last.cell) last.posizione = t.posizione_errore;
  }
  return trf("The scenario was compiled with a fault, {1}.", describe(last));
}

}  // namespace

int form_load(Platform& platform, FileSystem& fs) {
  Compilation c;
  try {
    platform.show_wait_notice();
    const FileNames names{platform.program_folder(), kNomeLinea, kNomeTreno};
    // Two runs in one folder share the source texts, which each deletes as it reads them:
    // the second run waits for the first, behind the wait window it already shows.
    const auto lock = fs.lock_folder(names.folder, kFolderWait, [&] {
      platform.show_folder_wait(
          trf("Waiting for another run of compila_scenario in the folder '{1}' (at most {2} s)",
              names.folder, kFolderWait.count()));
    });
    dati_linea(fs, names);
    dati_treno(fs, names);
    dati_note(fs, names);
    dati_rallentamenti(fs, names);
    dati_scheda(fs, names);
    FileSourceTexts sources(fs, names.linea_txt(), names.treno_txt(), true);
    c = compile(sources, {kNomeLinea, kNomeTreno, true, ReadingMode::specified});
    if (c.error_stop) {
      platform.show_message(c.error_stop->message);
      return 1;
    }
    // A scenario compiled with a fault would replace a good set with a half-filled one: the
    // old files stay, and the message below says why nothing new was written.
    const RouteTables& t = c.scenario;
    if (t.route_created && t.codice_errore == status::none) write_binary_files(fs, names, t);
  } catch (const std::exception& e) {
    platform.show_message(tr_failure(e));
    return 1;
  }
  if (c.scenario.codice_errore != status::none) {
    platform.show_message(status_report(c));
    return 1;
  }
  return 0;
}

}  // namespace compila
