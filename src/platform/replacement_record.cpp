#include "platform/replacement_record.h"

#include <cstdio>

#include "platform/file_ops.h"
#include "platform/file_ops_native.h"
#include "platform/file_system.h"

namespace compila {

namespace {

constexpr std::string_view kFirstLine = "compila_scenario replacement 1";
// A record names a few files; anything longer is no record of ours.
constexpr uint64_t kLongestRecord = 1 << 16;

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<std::string> read_record(const std::string& path) {
  NativeReadFile in = native_open_for_reading(path, kLongestRecord);
  if (in.file == nullptr) return std::nullopt;
  std::string text(static_cast<size_t>(in.size), '\0');
  const size_t got = std::fread(text.data(), 1, text.size(), in.file);
  std::fclose(in.file);
  text.resize(got);
  return text;
}

}  // namespace

std::string replacement_record_text(const std::vector<ReplacementEntry>& entries) {
  std::string text(kFirstLine);
  text += '\n';
  for (const ReplacementEntry& e : entries) {
    text += e.temporary + '\t' + e.target + '\t' + e.aside + '\t' + e.identity + '\n';
  }
  return text;
}

std::optional<std::vector<ReplacementEntry>> parse_replacement_record(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;  // cut short
  const std::vector<std::string_view> lines = split(text.substr(0, text.size() - 1), '\n');
  if (lines.size() < 2 || lines[0] != kFirstLine) return std::nullopt;
  std::vector<ReplacementEntry> entries;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> f = split(lines[i], '\t');
    if (f.size() != 4 || f[0].empty() || f[1].empty() || f[3].empty()) return std::nullopt;
    entries.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3])});
  }
  return entries;
}

std::optional<std::string> pending_replacement(const std::string& folder) {
  const std::string path = join_path(folder, std::string(kReplacementRecordName));
  if (!native_exists(path)) return std::nullopt;
  return path;
}

std::string roll_back_replacement(FileOps& ops, const std::string& folder,
                                  const std::vector<ReplacementEntry>& entries) {
  std::string first;
  const auto keep = [&](const std::string& reason) {
    if (first.empty()) first = reason;
  };
  for (const ReplacementEntry& e : entries) {
    const std::string target = join_path(folder, e.target);
    const std::string aside = join_path(folder, e.aside);
    // Only a target that was replaced is touched: one still old may be held open by another
    // program (Windows then refuses any rename over it), and it is right as it is.
    const bool replaced = ops.identity(target) == e.identity;
    if (e.aside.empty()) {
      if (replaced) keep(ops.remove(target));  // it was not there before the set came
    } else if (replaced && ops.exists(aside)) {
      keep(ops.rename_over(aside, target));
    } else {
      // A target still old keeps its file; one replaced without a second name (a file system
      // without hard links) keeps the new one, which nothing can undo.
      keep(ops.remove(aside));
    }
    keep(ops.remove(join_path(folder, e.temporary)));
  }
  return first;
}

PendingOutcome finish_pending_replacement(FileOps& ops, const std::string& folder) {
  const std::optional<std::string> record = pending_replacement(folder);
  if (!record) return PendingOutcome::none;
  const std::optional<std::string> text = read_record(*record);
  const std::optional<std::vector<ReplacementEntry>> entries =
      text ? parse_replacement_record(*text) : std::nullopt;
  if (!entries) {
    // Not a record this program writes whole: nothing in it can be trusted. The temporaries and
    // the old files' second names have the temporaries' pattern, and the cleanup takes them.
    return ops.remove(*record).empty() ? PendingOutcome::rolled_back : PendingOutcome::failed;
  }
  // Each temporary is either still there or already renamed over its target (which then has
  // its identity); anything else means a file was lost, and only the old set is whole.
  bool whole = true;
  for (const ReplacementEntry& e : *entries) {
    if (!ops.exists(join_path(folder, e.temporary)) &&
        ops.identity(join_path(folder, e.target)) != e.identity) {
      whole = false;
    }
  }
  std::string reason;
  if (whole) {
    for (const ReplacementEntry& e : *entries) {
      const std::string temporary = join_path(folder, e.temporary);
      if (ops.exists(temporary)) reason = ops.rename_over(temporary, join_path(folder, e.target));
      if (!reason.empty()) return PendingOutcome::failed;
    }
  } else {
    reason = roll_back_replacement(ops, folder, *entries);
    if (!reason.empty()) return PendingOutcome::failed;
  }
  if (!ops.remove(*record).empty()) return PendingOutcome::failed;
  for (const ReplacementEntry& e : *entries) {
    if (!e.aside.empty()) ops.remove(join_path(folder, e.aside));
  }
  return whole ? PendingOutcome::completed : PendingOutcome::rolled_back;
}

}  // namespace compila
