#include "scenario/binary_format.h"

#include <algorithm>
#include <utility>

#include "base/messages.h"

namespace compila {

namespace {

// What a refusal says, by the kind of file; "{1}" is where it breaks.
constexpr const char* kCellsFile = N_("not a route-cell file: {1}");
constexpr const char* kTableFile = N_("not a table (.sim) file: {1}");
constexpr const char* kTrackFile = N_("not a geometry (_linea.dat) file: {1}");

// Every refusal goes through here, so that a good file never builds a message.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void refuse(const char* file,
                                                         const std::string& detail) {
  throw BinaryFormatError(trf(file, detail));
}

// The first of the fields that does not fit in `rimasti` bytes: its name and offset, or a
// null name when all of them fit.
template <typename LayoutFields>
std::pair<const char*, size_t> first_cut(const LayoutFields& fields, size_t remaining) {
  const char* nome = nullptr;
  size_t offset = 0;
  const auto trial = [&](const auto& c) {
    if (nome == nullptr && c.offset + c.width > remaining) {
      nome = c.nome;
      offset = c.offset;
    }
  };
  std::apply([&](const auto&... c) { (trial(c), ...); }, fields);
  return {nome, offset};
}

[[noreturn]] [[gnu::cold]] void refuse_cut_entry(size_t entry, size_t entry_start, size_t remaining,
                                                 size_t name_end) {
  constexpr const char* kCutField = N_("entry {1} {2} at byte {3} runs past the end of the file");
  if (name_end == 0) {
    const auto [nome, offset] = first_cut(kEntryHeadFields, remaining);
    if (nome != nullptr) refuse(kTableFile, trf(kCutField, entry, nome, entry_start + offset));
    refuse(kTableFile, trf("entry {1} name count at byte {2} runs past the end of the file", entry,
                           entry_start + kNameCountOffset));
  }
  const auto [nome, offset] = first_cut(kEntryTailFields, remaining);
  refuse(kTableFile, trf(kCutField, entry, nome != nullptr ? nome : "?", name_end + offset));
}

const char* tag_name(ValueType tipo) {
  switch (tipo) {
    case ValueType::empty:
      return N_("an empty");
    case ValueType::integer:
      return N_("an int16");
    case ValueType::real:
      break;
  }
  return N_("a double");
}

}  // namespace

char* encode_entry(char* out, const VoceTabella& v) {
  std::apply([&](const auto&... field) { (field.encode(out, v), ...); }, kEntryHeadFields);
  put_le<kNameCountBytes>(out + kNameCountOffset, v.nome.size());
  std::memcpy(out + kNameOffset, v.nome.data(), v.nome.size());
  char* tail = out + kNameOffset + v.nome.size();
  std::apply([&](const auto&... field) { (field.encode(tail, v), ...); }, kEntryTailFields);
  return tail + kEntryTailBytes;
}

std::vector<CellaPercorso> decode_route(std::string_view bytes) {
  if (bytes.empty()) refuse(kCellsFile, tr("it is empty"));
  if (bytes.size() % kCellBytes != 0) {
    refuse(kCellsFile, trf("its {1} bytes are not a whole number of 15-byte cells", bytes.size()));
  }
  std::vector<CellaPercorso> cells(bytes.size() / kCellBytes);
  const char* in = bytes.data();
  for (CellaPercorso& c : cells) {
    c = decode_cell(in);
    in += kCellBytes;
  }
  return cells;
}

DecodedTable decode_table(std::string_view bytes) {
  DecodedTable tabella{};
  size_t at = 0;
  for (size_t e = 0; e < tabella.size(); ++e) {
    const size_t remaining = bytes.size() - at;
    if (remaining == 0) {
      refuse(kTableFile, trf("it ends after {1} of its 87 entries", e));
    }
    if (remaining < kNameOffset) refuse_cut_entry(e, at, remaining, 0);
    const char* entry = bytes.data() + at;
    const auto n = static_cast<size_t>(take_le<kNameCountBytes>(entry + kNameCountOffset));
    if (remaining - kNameOffset < n) {
      refuse(kTableFile,
             trf("the name of entry {1} at byte {2} holds {3} bytes, past the end of the file", e,
                 at + kNameOffset, n));
    }
    const size_t name_end = at + kNameOffset + n;
    if (remaining - kNameOffset - n < kEntryTailBytes) {
      refuse_cut_entry(e, at, remaining - kNameOffset - n, name_end);
    }
    VoceTabella& v = tabella[e];
    std::apply([&](const auto&... field) { (field.decode(entry, v), ...); }, kEntryHeadFields);
    v.nome.assign(entry + kNameOffset, n);
    const char* tail = entry + kNameOffset + n;
    std::apply([&](const auto&... field) { (field.decode(tail, v), ...); }, kEntryTailFields);
    at = name_end + kEntryTailBytes;
  }
  if (at != bytes.size()) {
    refuse(kTableFile, trf("{1} bytes follow its {2} entries", bytes.size() - at, tabella.size()));
  }
  return tabella;
}

TrackValue decode_track_value(std::string_view bytes, size_t& at, size_t index, uint64_t base) {
  const size_t inizio = at;
  if (bytes.size() - at < kByteTag) {
    refuse(kTrackFile,
           trf("element {1} tag at byte {2} runs past the end of the file", index, base + at));
  }
  const auto tag = static_cast<uint16_t>(take_le<kByteTag>(bytes.data() + at));
  at += kByteTag;
  TrackValue v;
  switch (tag) {
    case static_cast<uint16_t>(ValueType::empty):
      v.tipo = ValueType::empty;
      return v;
    case static_cast<uint16_t>(ValueType::integer):
      v.tipo = ValueType::integer;
      break;
    case static_cast<uint16_t>(ValueType::real):
      v.tipo = ValueType::real;
      break;
    default:
      refuse(kTrackFile, trf("element {1} at byte {2} has the tag {3} (only 0, 2 and 5 occur)",
                             index, base + inizio, tag));
  }
  const size_t n = bytes_after_tag(v.tipo);
  if (bytes.size() - at < n) {
    refuse(kTrackFile,
           trf("element {1} value at byte {2} runs past the end of the file", index, base + at));
  }
  if (v.tipo == ValueType::integer) {
    v.integer = static_cast<int16_t>(static_cast<uint16_t>(take_le<2>(bytes.data() + at)));
  } else {
    v.real = std::bit_cast<double>(take_le<8>(bytes.data() + at));
  }
  at += n;
  return v;
}

void refuse_empty_track() {
  refuse(kTrackFile, tr("it is empty"));
}

void check_value_count(size_t values) {
  if (values % 2 != 0) {
    refuse(kTrackFile, trf("it holds {1} values, not an x and a y for every point", values));
  }
}

// Both coordinates of a point are of one kind; where they are not, a cut or padded file has
// shifted the y half against the x half.
void check_point(size_t m, ValueType x, ValueType y) {
  if (x != y) [[unlikely]] {
    refuse(kTrackFile, trf("point {1} has {2} x but {3} y, so its two halves do not line up", m,
                           tr(tag_name(x)), tr(tag_name(y))));
  }
}

DecodedTrack decode_track(std::string_view bytes) {
  if (bytes.empty()) refuse_empty_track();
  std::vector<TrackValue> values;
  // Nearly every element of a compiled geometry is a float.
  values.reserve(bytes.size() / kMaxValueBytes + 2);
  size_t at = 0;
  while (at < bytes.size()) values.push_back(decode_track_value(bytes, at, values.size()));
  check_value_count(values.size());
  DecodedTrack t;
  const auto half = static_cast<std::ptrdiff_t>(values.size() / 2);
  t.y.assign(values.begin() + half, values.end());
  values.resize(static_cast<size_t>(half));
  t.x = std::move(values);
  for (size_t m = 0; m < t.x.size(); ++m) check_point(m, t.x[m].tipo, t.y[m].tipo);
  return t;
}

std::vector<TrackPoint> track_points(const DecodedTrack& t) {
  const auto number = [](const TrackValue& v) {
    return v.tipo == ValueType::integer ? static_cast<double>(v.integer) : v.real;
  };
  std::vector<TrackPoint> points(std::min(t.x.size(), t.y.size()));
  for (size_t m = 0; m < points.size(); ++m) {
    const bool empty = t.x[m].tipo == ValueType::empty || t.y[m].tipo == ValueType::empty;
    points[m] = {number(t.x[m]), number(t.y[m]), empty ? ValueType::empty : t.x[m].tipo};
  }
  return points;
}

}  // namespace compila
