/*
 * Builds and recognises the names of temporaries. A drawn 64-bit number becomes base-36 digits
 * between a fixed prefix and suffix, put in the target's own folder. Builder and check share one
 * alphabet and the same lengths, so a built name passes the check.
 */
#include "platform/temporary_files.h"

#include <atomic>
#include <chrono>

#include "platform/file_ops_native.h"

namespace compila {

namespace {

constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

bool is_separator(char c) {
  return c == '/' || c == native_separator();
}

}  // namespace

std::string folder_of(const std::string& path) {
  for (size_t i = path.size(); i > 0; --i) {
    // A separator at the very start is kept: "/b.sim" gives "/", since "" would mean a bare name.
    if (is_separator(path[i - 1])) return path.substr(0, i - 1 == 0 ? 1 : i - 1);
  }
  return {};
}

std::string temporary_beside(const std::string& target, uint64_t random) {
  std::string name(kTemporaryPrefix);
  // The lowest digit comes first, so 36 gives "01" and then zeros; what is left of the number
  // after ten digits is dropped.
  for (size_t i = 0; i < kTemporaryRandomChars; ++i) {
    name += kAlphabet[random % kAlphabet.size()];
    random /= kAlphabet.size();
  }
  name += kTemporarySuffix;
  size_t cut = target.size();
  while (cut > 0 && !is_separator(target[cut - 1])) --cut;
  return target.substr(0, cut) + name;
}

bool is_temporary_name(std::string_view name) {
  // The length goes first: on a shorter name the subtraction below would wrap and substr would
  // throw.
  if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomChars + kTemporarySuffix.size()) {
    return false;
  }
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return false;
  if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) return false;
  for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryRandomChars)) {
    if (kAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

uint64_t temporary_random() {
  static std::atomic<uint64_t> counter{0};
  // The system's source, read straight: a random device object would open and read a
  // device file on every draw.
  uint64_t mixed = 0;
  native_random(mixed);
  mixed ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  mixed ^= static_cast<uint64_t>(native_process_id()) << 40;
  // The atomic counter gives each call in the process its own addend, even within one clock tick.
  mixed += 0x9e3779b97f4a7c15ULL * (counter.fetch_add(1) + 1);
  // splitmix64's finaliser spreads every input bit over the whole name.
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
  return mixed ^ (mixed >> 31);
}

}  // namespace compila
