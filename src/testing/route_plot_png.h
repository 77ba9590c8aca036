// Reads the PNG files that rsvg-convert writes (8-bit RGB or RGBA, not interlaced), so that a
// test can look at the pixels. The pixel data is inflated by zlib, which the test build has
// only where COMPILA_PNG_READER is defined (not in the Windows cross build).
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace compila::png_test {

// Turns the bytes of a PNG into rows of plain RGB values. decode walks the chunks, takes the size
// and layout from IHDR and joins the IDAT data, which detail::inflate expands into filtered rows.
// It then undoes each row's filter using the row before it, so rows must be handled from top to
// bottom, and blends alpha over white. Input it cannot handle ends in a std::runtime_error.
struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<std::array<uint8_t, 3>> rgb;  // row by row; transparent pixels over white
};

namespace detail {

// The data of a zlib stream, through zlib itself; throws on a damaged or cut-short stream.
inline std::string inflate(const std::string& compressed) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::runtime_error("zlib could not start");
  // next_in may be a pointer to non-const, depending on how zlib is built; zlib only reads the
  // input.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string out;
  std::array<char, 1 << 16> chunk{};
  int status = Z_OK;
  // Each pass yields at most 64 KiB. The loop leaves on Z_STREAM_END or on an error; input that
  // runs out early makes a call with no progress, which returns Z_BUF_ERROR.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    // The leading :: is needed, since the plain name would find this function instead of zlib's.
    status = ::inflate(&stream, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - stream.avail_out);
  }
  // Copied before inflateEnd, which releases the stream's state; the throws come after it so that
  // they leak nothing.
  const std::string message = stream.msg != nullptr ? stream.msg : "";
  inflateEnd(&stream);
  if (status == Z_BUF_ERROR) throw std::runtime_error("compressed data cut short");
  if (status != Z_STREAM_END) throw std::runtime_error("damaged compressed data: " + message);
  return out;
}

// Big-endian, as PNG stores its numbers: 00 00 01 2C gives 300. The cast to uint8_t keeps a byte
// of 0x80 or more from being sign-extended. The caller ensures four bytes at `at`.
inline uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t{static_cast<uint8_t>(s[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(s[at + 3])};
}

}  // namespace detail

inline Image decode(const std::string& png) {
  using detail::be32;
  if (png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) throw std::runtime_error("not a PNG file");
  Image image;
  int channels = 0;
  std::string idat;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes surround the
  // `len` bytes of data, which start at `at + 8`.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t len = be32(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (at + 12 + len > png.size()) throw std::runtime_error("chunk cut short");
    if (type == "IHDR") {
      image.width = be32(png, at + 8);
      image.height = be32(png, at + 12);
      const int depth = static_cast<uint8_t>(png[at + 16]);
      const int colour = static_cast<uint8_t>(png[at + 17]);
      const int interlace = static_cast<uint8_t>(png[at + 20]);
      if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) {
        throw std::runtime_error("a PNG layout this reader does not know");
      }
      channels = colour == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      idat.append(png, at + 8, len);
    }
    at += 12 + len;
  }
  if (channels == 0) throw std::runtime_error("no IHDR chunk");
  const std::string raw = detail::inflate(idat);
  // A filter byte precedes each row: an RGBA image 2 pixels wide has a stride of 8, and row 1
  // starts at byte 9.
  const size_t stride = size_t{image.width} * static_cast<size_t>(channels);
  if (raw.size() < (stride + 1) * image.height) throw std::runtime_error("pixel data cut short");
  // Above the first row the format counts every byte as zero.
  std::vector<uint8_t> prev(stride, 0), row(stride);
  image.rgb.reserve(size_t{image.width} * image.height);
  for (uint32_t y = 0; y < image.height; ++y) {
    const size_t base = y * (stride + 1);
    const int filter = static_cast<uint8_t>(raw[base]);
    for (size_t i = 0; i < stride; ++i) {
      const int x = static_cast<uint8_t>(raw[base + 1 + i]);
      // a, b and c are the already restored bytes to the left, above and above left, in the same
      // channel; left of the first pixel they count as 0.
      const int a = i >= static_cast<size_t>(channels) ? row[i - static_cast<size_t>(channels)] : 0;
      const int b = prev[i];
      const int c =
          i >= static_cast<size_t>(channels) ? prev[i - static_cast<size_t>(channels)] : 0;
      int pred = 0;
      switch (filter) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = b;
          break;
        case 3:
          pred = (a + b) / 2;
          break;
        case 4: {
          // Paeth: the neighbour nearest to a + b - c wins, ties going to a, then b. With a 50, b
          // 60, c 55 the estimate is 55, so c is taken.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
          break;
        }
        default:
          throw std::runtime_error("bad filter type");
      }
      // Filter sums wrap modulo 256: 250 + 10 gives 4.
      row[i] = static_cast<uint8_t>((x + pred) & 0xFF);
    }
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* p = &row[x * static_cast<size_t>(channels)];
      const int alpha = channels == 4 ? p[3] : 255;
      std::array<uint8_t, 3> px{};
      // Black at alpha 128 becomes 127, and alpha 0 gives 255 whatever the colour.
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>((p[k] * alpha + 255 * (255 - alpha)) / 255);
      image.rgb.push_back(px);
    }
    prev = row;
  }
  return image;
}

}  // namespace compila::png_test
