/*
 * Passes bytes on to another sink, either with '<' escaped or gathered from a stream into a fixed
 * buffer. SinkStream's buffer empties itself when full and at flush(); its destructor does not
 * flush, so the writer must.
 */
#include "inspect/page_sinks.h"

namespace compila {

void ScriptTextSink::write(std::string_view bytes) {
  // An escape depends on one byte alone, so nothing has to be kept between two pieces.
  for (size_t lt = bytes.find('<'); lt != std::string_view::npos; lt = bytes.find('<')) {
    to_.write(bytes.substr(0, lt));
    to_.write("\\u003c");
    bytes.remove_prefix(lt + 1);
  }
  if (!bytes.empty()) to_.write(bytes);
}

SinkStream::Buffer::Buffer(ByteSink& to) : to_(to) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

int SinkStream::Buffer::sync() {
  to_.write(std::string_view(pbase(), static_cast<size_t>(pptr() - pbase())));
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  return 0;
}

SinkStream::Buffer::int_type SinkStream::Buffer::overflow(int_type ch) {
  // Emptying first makes room for `ch`, which then opens the fresh buffer; with end-of-file there
  // is just the emptying.
  sync();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

// The base is built before `buffer_`, so it starts with no buffer, which sets badbit. rdbuf()
// clears that, and so has to come before exceptions(), which would throw at once.
SinkStream::SinkStream(ByteSink& to) : std::ostream(nullptr), buffer_(to) {
  rdbuf(&buffer_);
  // A sink that fails throws; the stream passes that on rather than setting a bit.
  exceptions(std::ios::badbit);
}

SinkStream::~SinkStream() = default;

}  // namespace compila
