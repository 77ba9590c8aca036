// Reads the PNG files that rsvg-convert writes (8-bit RGB or RGBA, not interlaced), with an
// inflater of its own, so that a test can look at the pixels.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace compila::png_test {

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<std::array<uint8_t, 3>> rgb;  // row by row; transparent pixels over white
};

namespace detail {

struct Bits {
  const std::string& in;
  size_t pos = 0;
  uint32_t buffer = 0;
  int count = 0;
  int take(int need) {
    uint32_t value = buffer;
    while (count < need) {
      if (pos >= in.size()) throw std::runtime_error("compressed data cut short");
      value |= uint32_t{static_cast<uint8_t>(in[pos++])} << count;
      count += 8;
    }
    buffer = value >> need;
    count -= need;
    return static_cast<int>(value & ((1u << need) - 1u));
  }
};

struct Huffman {
  std::array<int, 16> count{};
  std::vector<int> symbol;
  Huffman(const int* lengths, int n) : symbol(static_cast<size_t>(n)) {
    for (int i = 0; i < n; ++i) ++count[static_cast<size_t>(lengths[i])];
    std::array<int, 16> offset{};
    for (int len = 1; len < 15; ++len) offset[len + 1] = offset[len] + count[len];
    for (int i = 0; i < n; ++i) {
      if (lengths[i] != 0) symbol[static_cast<size_t>(offset[lengths[i]]++)] = i;
    }
  }
  int decode(Bits& bits) const {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= bits.take(1);
      const int n = count[static_cast<size_t>(len)];
      if (code - n < first) return symbol[static_cast<size_t>(index + code - first)];
      index += n;
      first = (first + n) << 1;
      code <<= 1;
    }
    throw std::runtime_error("bad Huffman code");
  }
};

inline void codes(Bits& bits, std::string& out, const Huffman& lit, const Huffman& dist) {
  static const int kLenBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  for (;;) {
    int symbol = lit.decode(bits);
    if (symbol < 256) {
      out.push_back(static_cast<char>(symbol));
    } else if (symbol == 256) {
      return;
    } else {
      symbol -= 257;
      if (symbol >= 29) throw std::runtime_error("bad length code");
      const int len = kLenBase[symbol] + bits.take(kLenExtra[symbol]);
      const int d = dist.decode(bits);
      if (d >= 30) throw std::runtime_error("bad distance code");
      const size_t back = static_cast<size_t>(kDistBase[d] + bits.take(kDistExtra[d]));
      if (back > out.size()) throw std::runtime_error("distance too far back");
      for (int i = 0; i < len; ++i) out.push_back(out[out.size() - back]);
    }
  }
}

// The data of a zlib stream (header and checksum skipped).
inline std::string inflate(const std::string& zlib) {
  if (zlib.size() < 2) throw std::runtime_error("no zlib header");
  const std::string body = zlib.substr(2);
  Bits bits{body};
  std::string out;
  for (int last = 0; !last;) {
    last = bits.take(1);
    const int type = bits.take(2);
    if (type == 0) {
      bits.buffer = 0;
      bits.count = 0;
      if (bits.pos + 4 > body.size()) throw std::runtime_error("stored block cut short");
      const size_t len = static_cast<uint8_t>(body[bits.pos]) |
                         (size_t{static_cast<uint8_t>(body[bits.pos + 1])} << 8);
      bits.pos += 4;
      if (bits.pos + len > body.size()) throw std::runtime_error("stored block cut short");
      out.append(body, bits.pos, len);
      bits.pos += len;
    } else if (type == 1) {
      int lengths[288 + 30];
      for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      for (int i = 0; i < 30; ++i) lengths[288 + i] = 5;
      codes(bits, out, Huffman(lengths, 288), Huffman(lengths + 288, 30));
    } else if (type == 2) {
      const int nlen = bits.take(5) + 257, ndist = bits.take(5) + 1, ncode = bits.take(4) + 4;
      static const int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                     11, 4,  12, 3, 13, 2, 14, 1, 15};
      int lengths[320] = {};
      for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = bits.take(3);
      const Huffman lencode(lengths, 19);
      for (int i = 0; i < nlen + ndist;) {
        int symbol = lencode.decode(bits);
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        int value = 0, repeat = 0;
        if (symbol == 16) {
          if (i == 0) throw std::runtime_error("repeat with no length");
          value = lengths[i - 1];
          repeat = 3 + bits.take(2);
        } else if (symbol == 17) {
          repeat = 3 + bits.take(3);
        } else {
          repeat = 11 + bits.take(7);
        }
        if (i + repeat > nlen + ndist) throw std::runtime_error("too many lengths");
        while (repeat-- > 0) lengths[i++] = value;
      }
      codes(bits, out, Huffman(lengths, nlen), Huffman(lengths + nlen, ndist));
    } else {
      throw std::runtime_error("bad block type");
    }
  }
  return out;
}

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
      idat.append(png, at + 8, len);
    }
    at += 12 + len;
  }
  if (channels == 0) throw std::runtime_error("no IHDR chunk");
  const std::string raw = detail::inflate(idat);
  const size_t stride = size_t{image.width} * static_cast<size_t>(channels);
  if (raw.size() < (stride + 1) * image.height) throw std::runtime_error("pixel data cut short");
  std::vector<uint8_t> prev(stride, 0), row(stride);
  image.rgb.reserve(size_t{image.width} * image.height);
  for (uint32_t y = 0; y < image.height; ++y) {
    const size_t base = y * (stride + 1);
    const int filter = static_cast<uint8_t>(raw[base]);
    for (size_t i = 0; i < stride; ++i) {
      const int x = static_cast<uint8_t>(raw[base + 1 + i]);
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
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
          break;
        }
        default:
          throw std::runtime_error("bad filter type");
      }
      row[i] = static_cast<uint8_t>((x + pred) & 0xFF);
    }
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* p = &row[x * static_cast<size_t>(channels)];
      const int alpha = channels == 4 ? p[3] : 255;
      std::array<uint8_t, 3> px{};
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>((p[k] * alpha + 255 * (255 - alpha)) / 255);
      image.rgb.push_back(px);
    }
    prev = row;
  }
  return image;
}

}  // namespace compila::png_test
