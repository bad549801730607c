/*
 * Asks iconv for the character of each of the 256 bytes of the page named "CP" plus its number,
 * one byte at a time as UTF-32LE; a byte that fails is left undefined. A name iconv does not know
 * throws std::invalid_argument.
 */
#include <iconv.h>

#include <stdexcept>
#include <string>

#include "platform/codepage_system.h"

namespace okn {

std::array<std::optional<char32_t>, 256> systemCodePage(int number) {
  std::string name = "CP" + std::to_string(number);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("unknown code page " + std::to_string(number));
  std::array<std::optional<char32_t>, 256> table;
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    // Resets the converter's state so no earlier byte affects the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A letter that may take a combining mark (Hebrew, Vietnamese) is held
    // back until the conversion is flushed.
    const std::size_t failed = static_cast<std::size_t>(-1);
    // outLeft == 4 means exactly one 4-byte unit was written into the 8-byte buffer; a byte that
    // gives no character or two stays undefined.
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != failed && iconv(cd, nullptr, nullptr, &outp, &outLeft) != failed &&
        outLeft == 4)
      table[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
  }
  iconv_close(cd);
  return table;
}

}  // namespace okn
