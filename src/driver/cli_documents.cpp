/*
 * Runs the `documents` subcommand and offers its writing step to other commands. The setup
 * function ties the options to a shared record and returns the call that does the work. That call
 * loads the scenario, picks the train text for the notes, derives the documents' data, and then
 * writes either three text files or one HTML page. Loading comes before anything is created, so a
 * scenario that cannot be used leaves no folder behind.
 */
#include "driver/cli_documents.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "documents/document_files.h"
#include "documents/documents_html.h"
#include "driver/cli_plot.h"
#include "inspect/driver_documents.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

struct DocumentsOptions {
  ScenarioInputs in;
  std::string folder = ".";
  // Set when -o is given. The default "." is the current folder and needs no making.
  bool folder_given = false;
  bool html = false;
};

// "L_T_documenti.html": the page of the three documents, beside where they would be.
std::string html_path(const FileNames& names) {
  return join_path(names.folder, names.nome_linea + "_" + names.nome_treno + "_documenti.html");
}

int write_documents(const DocumentsOptions& o, CommandContext& c) {
  OutputFolder folder(c, o.folder);
  const LoadedScenario s = load_scenario(o.in, c, N_("no documents: {1}"));
  // Stays empty for binary files, which carry no notes; the built-in train text is used when
  // neither texts nor binaries are named.
  std::string train_text;
  if (o.in.treno_txt) {
    train_text = read_input(c.fs, *o.in.treno_txt);
  } else if (!o.in.from_binaries) {
    train_text = text_in_bytes(treno_text());
  }
  const FileNames names = s.checked_names.in(o.folder);
  const DriverDocumentsData data = driver_documents_data(s.t, train_text);
  std::vector<std::string> written;
  if (o.html) {
    const std::string path = html_path(names);
    // This check comes before the folder is made and before the first write, so a refused run
    // changes nothing. The other branch keeps the same order.
    refuse_outputs_over_inputs(c.fs, {path}, s.inputs);
    if (o.folder_given) folder.make();
    const std::string page =
        driver_documents_html(data, s.checked_names.line_utf8 + " " + s.checked_names.train_utf8);
    c.fs.replace(path, [&page](ByteSink& sink) { sink.write(page); });
    written.push_back(path);
  } else {
    refuse_outputs_over_inputs(c.fs, driver_document_paths(names), s.inputs);
    if (o.folder_given) folder.make();
    write_driver_documents(c.fs, names, data);
    written = driver_document_paths(names);
  }
  for (const std::string& path : written) c.out << trf("wrote {1}", path) << '\n';
  return 0;
}

}  // namespace

std::vector<std::string> write_documents_of(FileSystem& fs, const FileNames& names,
                                            const RouteTables& t, std::string_view train_text) {
  write_driver_documents(fs, names, driver_documents_data(t, train_text));
  return driver_document_paths(names);
}

CommandRun setup_documents(CLI::App& sub) {
  // Shared because the option bindings and the returned function both use the record after this
  // function has ended.
  auto o = std::make_shared<DocumentsOptions>();
  sub.footer(
      tr("Without LINE and TRAIN or --from-binaries: the built-in scenario. The documents are "
         "drawn from the scenario's data; what the texts do not give is left blank. A scenario "
         "that records a status, or a damaged file, gives no documents."));
  add_scenario_inputs(sub, o->in);
  sub.add_option("-o,--output", o->folder,
                 tr("the folder to write into (default: the current folder); only that folder "
                    "is made"))
      ->each([o](const std::string&) { o->folder_given = true; });
  sub.add_flag("--html", o->html,
               tr("write one printable HTML page (A4) with the three documents instead"));
  return [o](CommandContext& c) { return write_documents(*o, c); };
}

}  // namespace compila
