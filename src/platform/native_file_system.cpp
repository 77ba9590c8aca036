#include "platform/native_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/file_ops_native.h"
#include "platform/interrupt_cleanup.h"
#include "platform/name_limits.h"
#include "platform/replacement_record.h"
#include "platform/temporary_files.h"

namespace compila {

namespace {

FileOps& default_ops() {
  static FileOps ops;
  return ops;
}

// Buffers writes so that a large table goes to the file in a few big writes.
class BufferedFileSink : public ByteSink {
 public:
  BufferedFileSink(FileOps& ops, std::FILE* file, const std::string& path, std::string temporary)
      : ops_(ops), file_(file), path_(path), temporary_(std::move(temporary)) {}
  void write(std::string_view bytes) override {
    // A writer that hands over large blocks already made them the size a write wants:
    // copying them into the buffer would only cost a pass over the bytes.
    if (bytes.size() >= kCapacity / 2) {
      flush();
      put(bytes.data(), bytes.size());
      return;
    }
    if (buffer_.size() + bytes.size() > kCapacity) flush();
    // Only a sink that buffers anything holds a buffer.
    if (buffer_.capacity() == 0) buffer_.reserve(kCapacity);
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void flush() {
    if (!buffer_.empty()) put(buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  bool writes_at_offsets() const override { return true; }
  void write_at(uint64_t offset, std::string_view bytes) override {
    flush();
    std::string reason = ops_.write_at(file_, offset, bytes.data(), bytes.size());
    if (!reason.empty()) throw write_error(reason);
  }

 private:
  FileError write_error(const std::string& reason) const {
    return FileError(path_, FileMessage{N_("cannot write '{1}': {2} (temporary '{3}')"),
                                        {path_, reason, temporary_}});
  }
  static constexpr size_t kCapacity = 1 << 16;
  void put(const char* data, size_t size) {
    std::string reason = ops_.write(file_, data, size);
    if (!reason.empty()) throw write_error(reason);
  }
  FileOps& ops_;
  std::FILE* file_;
  const std::string& path_;
  std::string temporary_;
  std::vector<char> buffer_;
};

// Whether a written file, and a folder's entries around a set's renames, are flushed to the
// disk before the run goes on. Off: on ext4 flushing made the default run 120 to 140 ms instead
// of 40 to 50 ms, for a loss that only a power cut brings and a second run mends (README,
// "Not durable against a power loss").
constexpr bool kSyncFiles = false;

// How many names a temporary tries before the folder is taken to be the problem.
constexpr int kTemporaryAttempts = 16;
// What an exclusive create says when the name is taken.
const std::string kNameTaken = std::strerror(EEXIST);

// The file name of a path, for the messages that name a temporary beside its target.
std::string file_name_of(const std::string& path) {
  const std::string folder = folder_of(path);
  return folder.empty() ? path : path.substr(folder.size() + 1);
}

// A part of a Windows path that is no folder to make: a drive ("C:") or the long-path
// prefix ("\\?", "\\."), which the system may not see as existing.
bool is_root_part(const std::string& parent) {
  if (native_separator() != '\\') return false;
  return parent.back() == ':' || parent == "\\\\?" || parent == "\\\\.";
}

// Makes `path` after whichever folders above it are missing. The system is asked for the
// folder itself whenever its parent exists, so that a file in the way is told in its words.
std::string make_folders(const std::string& path) {
  if (path.empty()) return std::strerror(EINVAL);
  if (native_is_folder(path)) return {};
  const size_t end = path.find_last_not_of(native_separators());
  if (end == std::string::npos) return native_make_folder(path);
  const std::string folder = path.substr(0, end + 1);
  const size_t cut = folder.find_last_of(native_separators());
  if (cut != std::string::npos && cut > 0) {
    const std::string parent = folder.substr(0, cut);
    if (!native_exists(parent) && !is_root_part(parent)) {
      std::string reason = make_folders(parent);
      if (!reason.empty()) return reason;
    }
  }
  return native_make_folder(folder);
}

}  // namespace

// A target's bytes on their way: the temporary is created exclusively under a fresh random
// name (a name left by another run is never reused), registered for removal on an
// interruption, and removed again on every failure.
class NativeFileSystem::Temporary {
 public:
  Temporary(FileOps& ops, const std::string& target) : ops_(ops), target_(target) {
    std::string reason;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
      // No look before the create: the exclusive create refuses a name that is taken, and a
      // look would only cost a system call for the rare case the create answers anyway.
      path_ = temporary_beside(target, ops_.random());
      // Registered before it exists, so that no moment passes in which an interruption
      // would leave it behind.
      pending_.emplace(path_);
      reason = ops_.create(path_, &file_);
      if (reason.empty()) break;
      pending_.reset();
      // The name is taken (a leftover, or another program's file): draw again. Any other
      // failure may have left the file made half-way, which is ours to remove.
      if (reason == kNameTaken) {
        reason.clear();
        continue;
      }
      ops_.remove(path_);
      break;
    }
    if (file_ == nullptr) {
      throw FileError(target_,
                      FileMessage{N_("cannot create '{1}': {2} (temporary '{3}')"),
                                  {target_, reason.empty() ? N_("no free temporary name") : reason,
                                   temporary()}});
    }
  }
  ~Temporary() { discard(); }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  void write(const std::function<void(ByteSink&)>& produce) {
    BufferedFileSink sink(ops_, file_, target_, temporary());
    produce(sink);
    sink.flush();
    std::string reason = kSyncFiles ? ops_.sync(file_) : std::string();
    const std::string closed = ops_.close(file_);
    if (reason.empty()) reason = closed;
    file_ = nullptr;
    if (!reason.empty()) {
      throw FileError(target_, FileMessage{N_("cannot write '{1}': {2} (temporary '{3}')"),
                                           {target_, reason, temporary()}});
    }
  }
  void rename_over_target() {
    const std::string reason = ops_.rename_over(path_, target_);
    if (!reason.empty()) {
      throw FileError(target_, FileMessage{N_("cannot replace '{1}': {2} (temporary '{3}')"),
                                           {target_, reason, temporary()}});
    }
    renamed_ = true;
    pending_.reset();
  }
  const std::string& path() const { return path_; }
  std::string temporary() const { return file_name_of(path_); }
  // From here the commit answers for the file: it is no longer removed with this object, nor
  // by an interruption.
  void hand_over() {
    renamed_ = true;
    pending_.reset();
  }

 private:
  void discard() {
    if (file_ != nullptr) ops_.close(file_);
    file_ = nullptr;
    if (!renamed_ && !path_.empty()) ops_.remove(path_);
  }
  FileOps& ops_;
  const std::string& target_;
  std::string path_;
  std::FILE* file_ = nullptr;
  bool renamed_ = false;
  std::optional<PendingTemporary> pending_;
};

NativeFileSystem::NativeFileSystem() : ops_(&default_ops()) {}

bool NativeFileSystem::exists(const std::string& path) const {
  return ops_->exists(path);
}

namespace {

// Opened first, then measured on the open file: no other file can take its place between the
// look and the read.
NativeReadFile open_input_file(const std::string& path) {
  NativeReadFile in = native_open_for_reading(path, kMaxInputBytes);
  if (in.not_regular) {
    throw FileError(path,
                    FileMessage{N_("cannot read '{1}': {2}"), {path, N_("not a regular file")}});
  }
  if (in.too_large) {
    throw FileError(
        path, FileMessage{N_("cannot read '{1}': {2} bytes is more than the {3} MiB that a "
                             "scenario file may hold"),
                          {path, std::to_string(in.size), std::to_string(kMaxInputBytes >> 20)}});
  }
  if (in.file == nullptr) {
    throw FileError(path, FileMessage{N_("cannot read '{1}': {2}"), {path, in.reason}});
  }
  return in;
}

[[noreturn]] void read_failed(const std::string& path) {
  throw FileError(path, FileMessage{N_("cannot read '{1}': {2}"), {path, N_("read error")}});
}

// The file as measured when it was opened: a read that finds fewer bytes, the file having
// shrunk meanwhile, fails.
class FileSource : public ByteSource {
 public:
  FileSource(std::string path, NativeReadFile in) : path_(std::move(path)), in_(in) {
    // Each read goes straight to the caller's window: a stream buffer would only copy it.
    std::setvbuf(in_.file, nullptr, _IONBF, 0);
  }
  ~FileSource() override { std::fclose(in_.file); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  uint64_t size() const override { return in_.size; }
  void read_at(uint64_t offset, char* out, size_t n) override {
    // Within kMaxInputBytes, so within a long even where a long has 32 bits.
    if (offset != position_ && std::fseek(in_.file, static_cast<long>(offset), SEEK_SET) != 0) {
      read_failed(path_);
    }
    if (std::fread(out, 1, n, in_.file) != n) read_failed(path_);
    position_ = offset + n;
  }

 private:
  std::string path_;
  NativeReadFile in_;
  uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> NativeFileSystem::open_input(const std::string& path) const {
  return std::make_unique<FileSource>(path, open_input_file(path));
}

std::string NativeFileSystem::read(const std::string& path) const {
  NativeReadFile in = open_input_file(path);
  std::string content;
  content.reserve(static_cast<size_t>(in.size));
  char chunk[1 << 16];
  size_t got;
  // The size is checked again while reading: the file may grow after it was measured.
  while ((got = std::fread(chunk, 1, sizeof chunk, in.file)) > 0 &&
         content.size() <= kMaxInputBytes) {
    content.append(chunk, got);
  }
  const bool failed = std::ferror(in.file) != 0;
  std::fclose(in.file);
  if (failed) read_failed(path);
  if (content.size() > kMaxInputBytes) {
    throw FileError(path, FileMessage{N_("cannot read '{1}': more than the {2} MiB that a scenario "
                                         "file may hold"),
                                      {path, std::to_string(kMaxInputBytes >> 20)}});
  }
  return content;
}

void NativeFileSystem::remove(const std::string& path) {
  if (!ops_->exists(path)) return;
  if (ops_->read_only(path)) {
    throw FileError(
        path, FileMessage{N_("cannot delete '{1}': {2}"), {path, N_("the file is read-only")}});
  }
  std::string reason = ops_->remove(path);
  if (!reason.empty()) {
    throw FileError(path, FileMessage{N_("cannot delete '{1}': {2}"), {path, reason}});
  }
}

void NativeFileSystem::replace(const std::string& path,
                               const std::function<void(ByteSink&)>& produce) {
  replace_set({Replacement{path, produce}});
}

std::optional<FileError> NativeFileSystem::unreplaceable(const std::string& path) const {
  const auto refused = [&](const std::string& reason) {
    return FileError(path, FileMessage{N_("cannot replace '{1}': {2}"), {path, reason}});
  };
  if (const std::optional<FileMessage> why = name_refusal(path)) {
    return refused(fill_placeholders(why->pattern, why->values));
  }
  if (ops_->exists(path)) {
    if (native_is_folder(path)) return refused(N_("a folder is in its place"));
    if (!native_file_info(path).regular) return refused(N_("it is not a regular file"));
    if (ops_->read_only(path)) return refused(N_("the file is read-only"));
  }
  const std::string reason = native_folder_writable(folder_of(path));
  if (!reason.empty()) return refused(reason);
  return std::nullopt;
}

void NativeFileSystem::replace_set(const std::vector<Replacement>& files) {
  // Every target is looked at before anything is written: a name too long or a folder in the
  // way of the last file must not be found after the first is replaced.
  for (const Replacement& f : files) {
    if (folder_of(f.path) != folder_of(files.front().path)) {
      throw std::logic_error("a set of files to replace lies in more than one folder: " + f.path);
    }
    if (std::optional<FileError> why = unreplaceable(f.path)) throw *why;
  }
  std::vector<std::unique_ptr<Temporary>> temporaries;
  for (const Replacement& f : files) {
    temporaries.push_back(std::make_unique<Temporary>(*ops_, f.path));
    temporaries.back()->write(f.produce);
  }
  // One rename replaces one file whole, whatever stops the run.
  if (temporaries.size() == 1) {
    temporaries.front()->rename_over_target();
    return;
  }
  commit(temporaries, files);
}

// The set's commit. Until the record is in place a stop leaves the old set (and temporaries
// that the next run removes); once it is, the next run completes the new one. The old targets
// get second names first, so that no rename frees their blocks (which on a large file takes
// milliseconds inside the rename) and so that a failed rename can put them back.
void NativeFileSystem::commit(std::vector<std::unique_ptr<Temporary>>& temporaries,
                              const std::vector<Replacement>& files) {
  const std::string folder = folder_of(files.front().path);
  std::vector<ReplacementEntry> entries;
  std::vector<bool> had_old;  // whether the target was there before the set
  for (size_t i = 0; i < files.size(); ++i) {
    ReplacementEntry e{temporaries[i]->temporary(),
                       file_name_of(files[i].path),
                       {},
                       ops_->identity(temporaries[i]->path())};
    had_old.push_back(ops_->exists(files[i].path));
    if (had_old.back()) e.aside = file_name_of(temporary_beside(files[i].path, ops_->random()));
    entries.push_back(std::move(e));
  }
  const HeldSignals held;
  const std::string record_path = join_path(folder, std::string(kReplacementRecordName));
  try {
    Temporary record(*ops_, record_path);
    record.write([&](ByteSink& sink) { sink.write(replacement_record_text(entries)); });
    record.rename_over_target();
  } catch (FileError& e) {
    throw FileError(files.front().path,
                    FileMessage{N_("cannot replace '{1}': {2}"),
                                {files.front().path,
                                 fill_placeholders(e.message().pattern, e.message().values)}});
  }
  for (const std::unique_ptr<Temporary>& t : temporaries) t->hand_over();
  if (kSyncFiles) ops_->sync_folder(folder);
  for (ReplacementEntry& e : entries) {
    // A file system without hard links (FAT) replaces without them: the rename then frees the
    // old blocks itself, and a failed rename cannot put that old file back.
    if (!e.aside.empty() &&
        !ops_->link(join_path(folder, e.target), join_path(folder, e.aside)).empty()) {
      e.aside.clear();
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string reason =
        ops_->rename_over(temporaries[i]->path(), join_path(folder, entries[i].target));
    if (reason.empty()) continue;
    FileError failure(files[i].path, FileMessage{N_("cannot replace '{1}': {2} (temporary '{3}')"),
                                                 {files[i].path, reason, entries[i].temporary}});
    // The old set goes back when every old file already replaced has its second name; should
    // that not be so, or fail, the record stays and the next run finishes the new set.
    bool restorable = true;
    for (size_t k = 0; k < i; ++k)
      restorable = restorable && (!had_old[k] || !entries[k].aside.empty());
    if (restorable && roll_back_replacement(*ops_, folder, entries).empty() &&
        ops_->remove(record_path).empty()) {
      for (const ReplacementEntry& e : entries) {
        if (!e.aside.empty()) ops_->remove(join_path(folder, e.aside));
      }
    } else {
      std::vector<std::string> replaced;
      for (size_t k = 0; k < i; ++k) replaced.push_back(files[k].path);
      failure.set_replaced(replaced);
    }
    throw failure;
  }
  if (kSyncFiles) ops_->sync_folder(folder);
  // The new set is whole: the record goes, then the old files' second names.
  ops_->remove(record_path);
  for (const ReplacementEntry& e : entries) {
    if (!e.aside.empty()) ops_->remove(join_path(folder, e.aside));
  }
}

std::unique_ptr<FolderLock> NativeFileSystem::lock_folder(const std::string& folder,
                                                          std::chrono::milliseconds timeout,
                                                          const std::function<void()>& on_wait) {
  std::unique_ptr<FolderLock> lock = lock_native_folder(folder, timeout, on_wait);
  // With the lock held no other run writes here: a replacement recorded is one a stopped run
  // left unfinished, which is finished first, and a temporary of our pattern is a leftover.
  if (finish_pending_replacement(*ops_, folder) == PendingOutcome::failed) {
    const std::string shown = folder.empty() ? "." : folder;
    throw FileError(shown, FileMessage{N_("cannot finish the replacement of files that a stopped "
                                          "run left in '{1}' (see '{2}')"),
                                       {shown, std::string(kReplacementRecordName)}});
  }
  std::vector<std::string> names;
  native_list_folder(folder.empty() ? "." : folder, names);  // unreadable: nothing to clean
  for (const std::string& name : names) {
    if (is_temporary_name(name)) ops_->remove_leftover(join_path(folder, name));
  }
  return lock;
}

std::optional<std::string> NativeFileSystem::pending_replacement(const std::string& folder) const {
  return compila::pending_replacement(folder);
}

void NativeFileSystem::make_folder(const std::string& path) {
  const std::string reason = make_folders(path);
  if (!reason.empty()) {
    throw FileError(path, FileMessage{N_("cannot create the folder '{1}': {2}"), {path, reason}},
                    reason);
  }
}

bool NativeFileSystem::is_folder(const std::string& path) const {
  return native_is_folder(path);
}

std::vector<std::string> NativeFileSystem::list_folder(const std::string& path) const {
  std::vector<std::string> names;
  const std::string reason = native_list_folder(path, names);
  if (!reason.empty()) {
    throw FileError(path, FileMessage{N_("cannot list the folder '{1}': {2}"), {path, reason}},
                    reason);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool NativeFileSystem::same_file(const std::string& a, const std::string& b) const {
  return native_same_file(a, b);
}

NativeFileSystem& native_file_system() {
  static NativeFileSystem fs;
  return fs;
}

}  // namespace compila
