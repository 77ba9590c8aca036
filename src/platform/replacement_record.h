// The record of a set of files being replaced. Before the first of a set's temporaries is
// renamed over its target, the record is put in the targets' folder: for each file the
// temporary, the target, the second name (hard link) that keeps the old target's bytes, and the
// temporary's identity. It goes once every rename is done. A run that finds one, under the
// folder's lock, finishes what it names before anything else: it renames the temporaries still
// there, or, when one is gone that did not reach its target, puts the old files back. Readers
// refuse a folder that holds one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compila {

class FileOps;

// The record's file name; it has not the temporaries' pattern, so no cleanup takes it.
inline constexpr std::string_view kReplacementRecordName = "~compila-replacement.txt";

struct ReplacementEntry {
  std::string temporary;  // file names in the folder
  std::string target;
  std::string aside;     // empty when there was no old target
  std::string identity;  // the temporary's, which the target has once it is renamed
  bool operator==(const ReplacementEntry&) const = default;
};

// The record's text: a first line that names it, then one line per file, the four fields
// separated by tabs (no name the program writes holds a tab or a line end).
std::string replacement_record_text(const std::vector<ReplacementEntry>& entries);
// The entries of a record's text, or nothing when it is not one.
std::optional<std::vector<ReplacementEntry>> parse_replacement_record(std::string_view text);

// The record's path when `folder` ("" for the current one) holds a replacement that a stopped
// run left unfinished; nothing when it holds none. Any reader of a folder's files may ask.
std::optional<std::string> pending_replacement(const std::string& folder);

// Puts the old targets back (the ones already replaced) and removes the temporaries, with
// `ops`. Empty on success, otherwise the first reason.
std::string roll_back_replacement(FileOps& ops, const std::string& folder,
                                  const std::vector<ReplacementEntry>& entries);

enum class PendingOutcome { none, completed, rolled_back, failed };
// Finishes the replacement that `folder` records, if any, and removes the record: completes it
// when every temporary is there or already renamed over its target, otherwise rolls it back.
// The caller holds the folder's lock.
PendingOutcome finish_pending_replacement(FileOps& ops, const std::string& folder);

}  // namespace compila
